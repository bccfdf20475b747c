// The stock-based item picker headless on both databases: which items a
// location lists, quantities by packages, the search and group filters, the
// second tab, Esc, the category sub-list of a group and the registered name.
#include "testsupport/TestMain.h"
#include "../../tests/PostingFixture.h"

#include "core/registry/Forme.h"
#include "db/Vrednosti.h"
#include "goods/views/frmPrenosArt.h"
#include "platform/ado/Recordset.h"
#include "platform/grid/DataGrid.h"

#include <QtTest/QTest>
#include <QtCore/QTimer>
#include <QtWidgets/QApplication>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTabBar>

using namespace vrk;
using goods::frmPrenosArt;

class TstFrmPrenosArt : public QObject
{
    Q_OBJECT
    std::unique_ptr<test::PostingFixture> f;
    std::unique_ptr<frmPrenosArt> w;
    int m_protokol = 100;

    // A document of the items at the location, a piece each at `cena` (the
    // location's selling price, as its stock row has it).
    bool dokument(int promena, const QString& objekat, const QList<int>& sifre, double cena = 1)
    {
        const int p = ++m_protokol;
        if (!f->con().execute(QStringLiteral("INSERT INTO Robno (Protokol, Broj, Promena, Objekat, Datum, Dokument, Partner) "
                                             "VALUES (?, ?, ?, ?, ?, ?, '000001')"),
                              {p, p, promena, objekat, QDate(2024, 3, 1), QStringLiteral("D-%1").arg(p)}))
            return false;
        int rb = 0;
        for (int s : sifre)
            if (!f->con().execute(QStringLiteral("INSERT INTO RobnoStavke (Protokol, RedBroj, Objekat, Sifra, Ulaz, Izlaz, "
                                                 "IznosUlaz, IznosIzlaz, Cena, ProdCena, NabCena) "
                                                 "VALUES (?, ?, ?, ?, 1, 0, 0, 0, ?, ?, 1)"),
                                  {p, ++rb, objekat, s, cena, cena}))
                return false;
        return true;
    }
    QStringList sifre() const
    {
        QStringList out;
        for (qint64 i = 0, n = w->grid->rowCount(); i < n; ++i)
            out << w->grid->model()->index(int(i), 0).data(Qt::EditRole).toString();
        return out;
    }

private slots:
    void initTestCase_data() { test::addDialectRows(); }
    void init()
    {
        QFETCH_GLOBAL(int, dialect);
        f = std::make_unique<test::PostingFixture>();
        m_protokol = 100;
        if (!f->pripremi(dialect)) {
            const bool pg = dialect == 3;
            f.reset();
            if (pg && test::postgresServerSpec().isEmpty())
                QSKIP("VRK_TEST_PG is not set, PostgreSQL case skipped");
            QFAIL("fixture");
        }
        QStringList sql{test::PostingFixture::vrsta(120, 'U', 1), test::PostingFixture::vrsta(105, 'U', 1),
                        QStringLiteral("UPDATE Artikli SET Pakovanje = 12, Grupa = 12, Kategorija = 1201 WHERE Sifra = 1")};
        const struct
        {
            int sifra;
            const char *naziv, *barkod;
        } artikli[] = {{12, "Dvanaest", "5551"}, {20, "Roba 0012x", "5552"}, {21, "Treca", "0012"}, {22, "Ostalo", "5553"}};
        for (const auto& a : artikli)
            sql << QStringLiteral("INSERT INTO Artikli (Sifra, Artikal, NazivArtikla, Barkod, Tip, Tarifa, Grupa) "
                                  "VALUES (%1, 'A%1', '%2', '%3', 0, 'P1', 13)")
                       .arg(a.sifra)
                       .arg(QLatin1String(a.naziv), QLatin1String(a.barkod));
        for (int s : {1, 2, 3, 12, 20, 21, 22})
            sql << QStringLiteral("INSERT INTO Stanje (Objekat, Sifra, Zalihe, Cena) VALUES ('01', %1, 5, 2.346)").arg(s);
        sql << QStringLiteral("INSERT INTO Stanje (Objekat, Sifra, Zalihe, Cena) VALUES ('02', 2, 1, 3)");
        QVERIFY(f->izvrsi(sql));
        // Warehouse types carried items 1 (at another location), 12, 20, 21
        // and 22; the retail costing item 2; item 3 was never carried.
        QVERIFY(dokument(125, QStringLiteral("02"), {1}) && dokument(120, QStringLiteral("01"), {12, 20, 21, 22})
                && dokument(105, QStringLiteral("02"), {2}, 3));
        QVERIFY(f->nabavneVrednostiIzStavki() && f->knjigeTrgovine());
        w = std::make_unique<frmPrenosArt>();
    }
    void cleanup()
    {
        w.reset();
        f.reset();
    }

    // An empty code lists location 01 (a warehouse): the items of warehouse
    // documents anywhere with a stock row here; a shop lists the retail ones.
    void listing()
    {
        w->pripremi(QString());
        QCOMPARE(w->SifraObjekta, QStringLiteral("01"));
        QCOMPARE(w->windowTitle(), QStringLiteral("Prenos artikala - Magacin"));
        QCOMPARE(sifre(), (QStringList{"1", "12", "20", "21", "22"}));
        QCOMPARE(w->rsPrenos->fieldCount(), 12);
        w->rsPrenos->moveFirst();
        QCOMPARE(MojModul::NzIznos(w->rsPrenos->value(QStringLiteral("Cena"))), Money::fromDouble(2.35));
        QCOMPARE(w->grid->columnCount(), 8);
        QCOMPARE(w->grid2->columnCount(), 7);
        w.reset();
        w = std::make_unique<frmPrenosArt>();
        w->pripremi(QStringLiteral("02"));
        QCOMPARE(sifre(), QStringList{"2"});
    }

    // Packages × package size; 0 packages keep the quantity; the second tab
    // shows the rows with a quantity and the list comes back with them.
    void quantities()
    {
        w->pripremi(QStringLiteral("01"));
        w->show();
        w->grid->setCurrentRow(0);
        w->grid_BeforeColUpdate(6, 3);
        QApplication::processEvents();
        w->rsPrenos->moveFirst();
        QCOMPARE(MojModul::NzBroj(w->rsPrenos->value(QStringLiteral("Kolicina"))), 36.0);
        w->grid->setCurrentRow(1);
        w->rsPrenos->setAbsolutePosition(2);
        w->rsPrenos->setValue(QStringLiteral("Kolicina"), 4.0);
        QVERIFY(w->rsPrenos->update());
        w->grid_BeforeColUpdate(6, 0);
        QCOMPARE(MojModul::NzBroj(w->rsPrenos->value(QStringLiteral("Kolicina"))), 4.0);
        w->TabStrip1->setCurrentIndex(1);
        QVERIFY(w->grid2->isVisible() && !w->grid->isVisible() && !w->Picture1->isEnabled());
        QCOMPARE(w->grid2->rowCount(), 2);
        std::unique_ptr<ado::Recordset> lista = w->zavrsi();
        lista->setFilter(QStringLiteral("Kolicina > 0"));
        QCOMPARE(lista->recordCount(), 2);
    }

    // The search text: name, barcode, and the id only for a whole number;
    // the barcode ignores the group; a category outranks the group.
    void filter()
    {
        QVERIFY(f->izvrsi({QStringLiteral("INSERT INTO Kategorije (Nivo, Kategorija, Ime) VALUES (2, 12, 'Pica')")}));
        w->pripremi(QStringLiteral("01"));
        w->txtFilter->setText(QStringLiteral("0012"));
        QCOMPARE(sifre(), (QStringList{"12", "20", "21"}));
        w->txtFilter->setText(QStringLiteral("abc"));
        QVERIFY(sifre().isEmpty());
        w->txtFilter->setText(QStringLiteral("12a"));
        QVERIFY(sifre().isEmpty());
        w->cboGrupa->setCurrentIndex(w->cboGrupa->findData(12));
        QVERIFY(w->cboGrupa->currentIndex() > 0);
        w->cboGrupa_Click();
        w->txtFilter->setText(QStringLiteral("0012"));
        QCOMPARE(sifre(), (QStringList{"12", "21"}));
        w->txtFilter->clear();
        QCOMPARE(sifre(), QStringList{"1"});

        // Esc with a filter resets the panel; without one it closes.
        w->show();
        QTest::keyClick(w.get(), Qt::Key_Escape);
        QCOMPARE(w->cboGrupa->currentIndex(), 0);
        QCOMPARE(sifre().size(), 5);
        QVERIFY(w->isVisible());
        QTest::keyClick(w.get(), Qt::Key_Escape);
        QVERIFY(!w->isVisible());
    }

    // A group's categories: two digits longer and beginning with its code.
    void categoriesOfAGroup()
    {
        QVERIFY(f->izvrsi({QStringLiteral("INSERT INTO Kategorije (Nivo, Kategorija, Ime) VALUES (2, 12, 'Pica')"),
                           QStringLiteral("INSERT INTO Kategorije (Nivo, Kategorija, Ime) VALUES (4, 1201, 'Sokovi')"),
                           QStringLiteral("INSERT INTO Kategorije (Nivo, Kategorija, Ime) VALUES (4, 1202, 'Vode')"),
                           QStringLiteral("INSERT INTO Kategorije (Nivo, Kategorija, Ime) VALUES (4, 121, 'Kratka')"),
                           QStringLiteral("INSERT INTO Kategorije (Nivo, Kategorija, Ime) VALUES (4, 12001, 'Duga')")}));
        w->pripremi(QStringLiteral("01"));
        QCOMPARE(w->cboKat->count(), 5);
        QCOMPARE(w->cboGrupa->itemText(1), QStringLiteral("12 Pica"));
        w->chkLink->setChecked(true);
        w->cboGrupa->setCurrentIndex(1);
        w->cboGrupa_Click();
        QStringList k;
        for (int i = 0; i < w->cboKat->count(); ++i)
            k << w->cboKat->itemText(i);
        QCOMPARE(k, (QStringList{"Sve kategorije", "1201 Sokovi", "1202 Vode"}));
        w->cboGrupa->setCurrentIndex(0);
        w->cboGrupa_Click();
        QCOMPARE(w->cboKat->count(), 1);
    }

    // The registered name hands the caller the list after the window closes.
    void registeredName()
    {
        frmPrenosArt::registruj();
        QTimer::singleShot(0, [] {
            for (QWidget* t : QApplication::topLevelWidgets())
                if (auto* p = qobject_cast<frmPrenosArt*>(t); p && p->isVisible())
                    p->comIzlaz->click();
        });
        const app::Ishod i = app::otvoriFormu(QStringLiteral("frmPrenosArt.Prikaz"), {QStringLiteral("01")});
        std::unique_ptr<ado::Recordset> lista(qobject_cast<ado::Recordset*>(i.forma));
        QVERIFY(lista && lista->isOpen());
        QCOMPARE(lista->recordCount(), 5);
    }
};

VRK_TEST_MAIN(TstFrmPrenosArt)
#include "tst_frmprenosart.moc"
