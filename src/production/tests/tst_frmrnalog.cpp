// The single work-order window driven as a user drives it, headless, on
// both databases: the tables of an older book, a new order's number and
// defaults, the header checks, the explosion at the first save, the
// calculation and posting buttons, the print question and the removal.
#include "testsupport/Otkucaj.h"
#include "testsupport/TestMain.h"
#include "ProizvodnjaFixture.h"

#include "core/registry/Forme.h"
#include "db/Vrednosti.h"
#include "db/template/WorkingTemplate.h"
#include "ledger/Finansijsko.h"
#include "ledger/KnjizenjeNaloga.h"
#include "platform/grid/DataGrid.h"
#include "platform/grid/DataGridColumn.h"
#include "platform/grid/GridSource.h"
#include "platform/ado/Connection.h"
#include "platform/navigator/RecordNavigator.h"
#include "production/engine/KnjizenjeNaloga.h"
#include "production/engine/ProizvodnjaTabele.h"
#include "production/engine/RadniNalog.h"
#include "production/forms/frmRNalog.h"
#include "production/forms/frmRNalogDokumenti.h"
#include "production/forms/frmSastav.h"
#include "master/items/clsArtikal.h"
#include "platform/ado/Recordset.h"
#include "reports/engine/Document.h"
#include "reports/window/frmIzvestaji.h"
#include "reports/window/frmPrint.h"
#include "testsupport/books/KnjigeSeSlazu.h"

#include <QtCore/QPointer>
#include <QtCore/QTimer>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTableView>
#include <QtWidgets/QToolButton>

using namespace vrk;
using namespace vrk::production;

namespace tst_frmrnalog_detail {

void klik(RecordNavigator* nav, const char* dugme)
{
    auto* b = nav->findChild<QToolButton*>(QLatin1String(dugme));
    QVERIFY2(b && b->isEnabled(), dugme);
    QTest::mouseClick(b, Qt::LeftButton);
}

// The old text selected and replaced, then Tab.
void upisi(QLineEdit* e, const QString& tekst)
{
    e->setFocus();
    e->selectAll();
    QTest::keyClick(e, Qt::Key_Delete);
    QTest::keyClicks(e, tekst);
    QTest::keyClick(e, Qt::Key_Tab);
}

} // namespace tst_frmrnalog_detail

using namespace tst_frmrnalog_detail;

class TstFrmRNalog : public QObject
{
    Q_OBJECT
    std::unique_ptr<test::ProizvodnjaFixture> f;
    QPointer<frmRNalog> w;

    // The next report's output dialog is answered with "Ekran".
    QPointer<QTimer> m_ekran;
    void naEkran()
    {
        delete m_ekran.data();
        m_ekran = new QTimer;
        m_ekran->setInterval(5);
        QTimer* t = m_ekran;
        QObject::connect(t, &QTimer::timeout, [t] {
            if (auto* d = qobject_cast<reports::frmPrint*>(QApplication::activeModalWidget())) {
                t->stop();
                QTest::mouseClick(d->findChild<QPushButton*>(QStringLiteral("cmdStampa_1")), Qt::LeftButton);
            }
        });
        t->start();
    }
    static QList<reports::frmIzvestaji*> izvestaji()
    {
        QList<reports::frmIzvestaji*> l;
        for (QWidget* x : QApplication::topLevelWidgets())
            if (auto* r = qobject_cast<reports::frmIzvestaji*>(x))
                l << r;
        return l;
    }
    // Every text a report window drew, joined.
    static QString nacrtano(reports::frmIzvestaji* r)
    {
        QStringList t;
        if (r && r->document())
            for (const reports::Page& p : r->document()->pages)
                for (const reports::PageItem& i : p.items)
                    t << i.text;
        return t.join(u'|');
    }
    QString kolona(const QString& sql) { return MojModul::NzTekst(f->con().scalar(sql)); }
    frmRNalog* otvori()
    {
        const app::Ishod i = app::otvoriFormu(QStringLiteral("frmRNalog"));
        w = qobject_cast<frmRNalog*>(i.forma);
        if (w) {
            w->show();
            w->activateWindow();
            // the offscreen platform may not report the window active; the test drives it either way
            (void)QTest::qWaitForWindowActive(w);
        }
        return w;
    }

private slots:
    void initTestCase_data() { test::addDialectRows(); }
    void init()
    {
        QFETCH_GLOBAL(int, dialect);
        bool nema = false;
        if (!(f = test::napraviProizvodnju(dialect, &nema))) {
            if (nema)
                QSKIP("VRK_TEST_PG is not set, PostgreSQL case skipped");
            QFAIL("the books were not made");
        }
        QVERIFY(f->izvrsi({QStringLiteral("INSERT INTO Partneri (Partner, NazivFirme, Mesto) VALUES ('0000', 'Razni', 'Bar')"),
                           QStringLiteral("INSERT INTO RezTrosak (RezTrosakID, NazivRezTroska) VALUES (1, 'Rad')")}));
        production::registrujForme();
    }
    void cleanup()
    {
        delete m_ekran.data();
        for (reports::frmIzvestaji* r : izvestaji())
            delete r;
        delete w.data();
        f.reset();
    }

    // An older book: the first opening makes the tables and the seed order
    // and tells so; the next opening shows the window, and a new order is
    // the seed's successor in the working year.
    void olderBookGetsTheTables()
    {
        QVERIFY(f->izvrsi({QStringLiteral("DROP TABLE RNalogR"), QStringLiteral("DROP TABLE RNalog1"),
                           QStringLiteral("DROP TABLE RNalog")}));
        QVERIFY(!otvori());
        QCOMPARE(f->messages.texts(), QStringList{porukaKreiranihNaloga()});
        QCOMPARE(f->redovi(QStringLiteral("RNalog"), QStringLiteral("Broj, Partner, RNalog, Magacin, Objekat, Sifra"),
                           QStringLiteral("Broj")),
                 QStringLiteral("1 0000 001 03 02 0"));
        QVERIFY(otvori());
        klik(w->Navigator, "cmdNovi");
        QCOMPARE(w->txtObvez[3]->text(), QStringLiteral("0002/25"));
        QCOMPARE(w->txtObvez[5]->text(), QStringLiteral("03"));
        QCOMPARE(w->txtObvez[6]->text(), QStringLiteral("01"));
        QCOMPARE(w->txtObvez[0]->text(), QStringLiteral("0000"));
        QVERIFY(!w->cmdObracun->isEnabled());
        QVERIFY(!w->cmdKnjizi->isEnabled());
    }

    // The header checks as the fields are left; a product without a norm is
    // accepted with its warning; the first save explodes the norm.
    void headerChecksAndTheFirstSave()
    {
        QVERIFY(f->ulaz(QStringLiteral("03"), 10, 10, 5.00, QDate(2025, 3, 1)));
        QVERIFY(f->normativ(20, {{10, 0.5, QStringLiteral("03")}}, {{1, 2, 3}}));
        QVERIFY(otvori());
        klik(w->Navigator, "cmdNovi");
        upisi(w->txtObvez[6], QStringLiteral("P1"));
        QCOMPARE(f->status.tekst, QStringLiteral("Gotovi proizvodi"));
        upisi(w->txtObvez[7], QStringLiteral("11"));
        QCOMPARE(f->status.tekst, QStringLiteral("Neispravna definicija normativa za artikal 11"));
        QCOMPARE(w->lblArt[0]->text(), QStringLiteral("Kutija"));
        // The ordered quantity is required and sets the made one.
        QTest::keyClick(w->txtObvez[8], Qt::Key_Tab);
        QCOMPARE(f->status.tekst, QStringLiteral("Unesite poručenu količinu"));
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(w->txtObvez[8]));
        upisi(w->txtObvez[8], QStringLiteral("12"));
        QCOMPARE(w->txtObvez[9]->text(), QStringLiteral("12"));
        upisi(w->txtObvez[7], QStringLiteral("20"));
        upisi(w->txtObvez[9], QStringLiteral("10"));
        QCOMPARE(w->txtObvez[8]->text(), QStringLiteral("12"));
        // Passing through the ordered quantity keeps the made one typed.
        w->txtObvez[8]->setFocus();
        QTest::keyClick(w->txtObvez[8], Qt::Key_Tab);
        QCOMPARE(w->txtObvez[9]->text(), QStringLiteral("10"));
        upisi(w->txtObvez[0], QStringLiteral("999"));
        QCOMPARE(w->lblPartner[0]->text(), QStringLiteral("neispravna šifra kupca!!!"));
        QCOMPARE(w->lblPartner[1]->text(), QString(27, u'*'));
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(w->txtObvez[0]));
        upisi(w->txtObvez[0], QStringLiteral("0000"));
        QCOMPARE(w->lblPartner[0]->text(), QStringLiteral("Razni"));
        upisi(w->txtObvez[5], QStringLiteral("X9"));
        QCOMPARE(f->status.tekst, QStringLiteral("Neispravna šifra objekta"));
        upisi(w->txtObvez[5], QStringLiteral("03"));
        klik(w->Navigator, "cmdUpis");
        QCOMPARE(f->redovi(QStringLiteral("RNalog"), QStringLiteral("Broj, RNalog, Naruceno, Kolicina, Objekat"),
                           QStringLiteral("Broj")),
                 QStringLiteral("1 0001/25 12 10 P1"));
        QCOMPARE(f->redovi(QStringLiteral("RNalog1"), QStringLiteral("Sifra, Norma, Kolicina, Cena"),
                           QStringLiteral("Sifra")),
                 QStringLiteral("10 6 5 5.00"));
        QCOMPARE(w->grdStavke->model()->rowCount(), 1);
        QCOMPARE(w->grdStavke->column(6)->footerText(), QStringLiteral("25,00"));
        QCOMPARE(w->txtObvez[10]->text().isEmpty(), false);
        QVERIFY(w->cmdObracun->isEnabled());
        QVERIFY(w->cmdKnjizi->isEnabled());

        QCOMPARE(f->redovi(QStringLiteral("RNalogR"), QStringLiteral("RedBroj, Kolicina, Cena, Iznos"),
                           QStringLiteral("RedBroj")),
                 QStringLiteral("1 20 3.00 60.00"));

        // Saving again explodes nothing anew: the lines stay, at the
        // quantities of the made quantity typed (the material lines cannot
        // be typed here), with their prices; the cost price follows.
        klik(w->Navigator, "cmdIzmena");
        upisi(w->txtObvez[9], QStringLiteral("4"));
        klik(w->Navigator, "cmdUpis");
        QCOMPARE(f->redovi(QStringLiteral("RNalog1"), QStringLiteral("Sifra, Norma, Kolicina, Cena"),
                           QStringLiteral("Sifra")),
                 QStringLiteral("10 6 2 5.00"));
        QCOMPARE(f->redovi(QStringLiteral("RNalogR"), QStringLiteral("RedBroj, Kolicina, Cena, Iznos"),
                           QStringLiteral("RedBroj")),
                 QStringLiteral("1 8 3.00 24.00"));
        // (2 × 5,00 + 24,00) / 4
        QCOMPARE(f->redovi(QStringLiteral("RNalog"), QStringLiteral("Kolicina, Cena"), QStringLiteral("Broj")),
                 QStringLiteral("4 8.50"));
        QCOMPARE(w->grdStavke->column(6)->footerText(), QStringLiteral("10,00"));
    }

    // Another product typed over a saved order takes that product's norm
    // into the lines; once a requisition names the order, the save is
    // refused by name and nothing changes.
    void anotherProductTypedOverTheOrder()
    {
        QVERIFY(f->izvrsi({test::ProizvodnjaFixture::artikal(21, "Q", "Kifla")}));
        QVERIFY(f->ulaz(QStringLiteral("03"), 10, 10, 5.00, QDate(2025, 3, 1)));
        QVERIFY(f->ulaz(QStringLiteral("03"), 11, 10, 2.00, QDate(2025, 3, 1)));
        QVERIFY(f->normativ(20, {{10, 0.5, QStringLiteral("03")}}));
        QVERIFY(f->normativ(21, {{11, 0.25, QStringLiteral("03")}}));
        QVERIFY(otvori());
        klik(w->Navigator, "cmdNovi");
        upisi(w->txtObvez[6], QStringLiteral("P1"));
        upisi(w->txtObvez[7], QStringLiteral("20"));
        upisi(w->txtObvez[8], QStringLiteral("4"));
        upisi(w->txtObvez[5], QStringLiteral("03"));
        klik(w->Navigator, "cmdUpis");
        const auto linije = [this] {
            return f->redovi(QStringLiteral("RNalog1"), QStringLiteral("Sifra, Norma, Kolicina"), QStringLiteral("Sifra"));
        };
        QCOMPARE(linije(), QStringLiteral("10 2 2"));
        klik(w->Navigator, "cmdIzmena");
        upisi(w->txtObvez[7], QStringLiteral("21"));
        klik(w->Navigator, "cmdUpis");
        QCOMPARE(linije(), QStringLiteral("11 1 1"));
        QCOMPARE(w->grdStavke->model()->rowCount(), 1);
        QCOMPARE(w->grdStavke->column(6)->footerText(), QStringLiteral("2,00"));

        QVERIFY(RNalogTrebovanjeKreiraj(f->con(), QStringLiteral("0001/25")));
        f->messages.clear();
        klik(w->Navigator, "cmdIzmena");
        upisi(w->txtObvez[7], QStringLiteral("20"));
        klik(w->Navigator, "cmdUpis");
        QCOMPARE(f->messages.texts().size(), 1);
        QVERIFY2(f->messages.texts().first().contains(QStringLiteral("proizvod ne može promeniti")),
                 qPrintable(f->messages.texts().join(u'|')));
        QCOMPARE(w->Navigator->formMode(), int(RecordNavigator::EntryMode));
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(w->txtObvez[7]));
        QCOMPARE(f->redovi(QStringLiteral("RNalog"), QStringLiteral("Sifra"), QStringLiteral("Broj")), QStringLiteral("21"));
        QCOMPARE(linije(), QStringLiteral("11 1 1"));
        klik(w->Navigator, "cmdOdustani");
    }

    // A header whose required box is empty is refused in words that name
    // the box, which takes the keyboard; the rest of what was typed stays,
    // nothing is stored, and the header typed whole is saved.
    void emptyRequiredBoxRefusedByName()
    {
        QVERIFY(otvori());
        klik(w->Navigator, "cmdNovi");
        upisi(w->txtObvez[8], QStringLiteral("12"));
        // The product box left as "Novi" gives it, empty.
        klik(w->Navigator, "cmdUpis");
        QCOMPARE(f->messages.texts(), QStringList{QStringLiteral("Unesite šifru proizvoda.")});
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(w->txtObvez[7]));
        QCOMPARE(w->Navigator->formMode(), RecordNavigator::EntryMode);
        QCOMPARE(w->txtObvez[8]->text(), QStringLiteral("12"));
        QCOMPARE(kolona(QStringLiteral("SELECT COUNT(*) FROM RNalog")), QStringLiteral("0"));
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("11"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);

        // Each other box the table cannot store empty, emptied and the save
        // pressed without leaving it; a warehouse the book does not have.
        // The ordered quantity is asked for as well when it is 0.
        const struct
        {
            int polje;
            const char* upis;
            const char* poruka;
        } slucajevi[] = {{0, "", "Unesite naručioca."},
                         {5, "", "Unesite magacin materijala."},
                         {6, "", "Unesite magacin gotovih proizvoda."},
                         {8, "", "Unesite poručenu količinu."},
                         {8, "0", "Unesite poručenu količinu."},
                         {8, "0,000", "Unesite poručenu količinu."},
                         // A warehouse no location of the book has.
                         {5, "99", "Magacin materijala: objekat 99 ne postoji u šifarniku objekata."},
                         {6, "99", "Magacin gotovih proizvoda: objekat 99 ne postoji u šifarniku objekata."}};
        for (const auto& s : slucajevi) {
            QLineEdit* t = w->txtObvez[s.polje];
            const QString bilo = t->text();
            t->setFocus();
            QTest::keyClick(t, Qt::Key_A, Qt::ControlModifier);
            QTest::keyClick(t, Qt::Key_Delete);
            QTest::keyClicks(t, QString::fromUtf8(s.upis));
            f->messages.clear();
            klik(w->Navigator, "cmdUpis");
            QCOMPARE(f->messages.texts(), QStringList{QString::fromUtf8(s.poruka)});
            QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(t));
            QCOMPARE(w->txtObvez[7]->text(), QStringLiteral("11"));
            QCOMPARE(kolona(QStringLiteral("SELECT COUNT(*) FROM RNalog")), QStringLiteral("0"));
            QTest::keyClick(t, Qt::Key_A, Qt::ControlModifier);
            QTest::keyClick(t, Qt::Key_Delete);
            QTest::keyClicks(t, bilo);
        }
        f->messages.clear();
        klik(w->Navigator, "cmdUpis");
        QCOMPARE(f->messages.texts(), QStringList{});
        QCOMPARE(w->Navigator->formMode(), RecordNavigator::BrowseMode);
        QCOMPARE(f->redovi(QStringLiteral("RNalog"),
                           QStringLiteral("Broj, RNalog, Partner, Magacin, Objekat, Sifra, Naruceno"),
                           QStringLiteral("Broj")),
                 QStringLiteral("1 0001/25 0000 03 01 11 12"));
    }

    // Two materials added as new items while the program runs, after the
    // shared item list was read: the norm editor prices each line with its
    // own item's purchase price, and a new work order explodes the norm
    // with those prices, neither waiting for a restart.
    void newItemsWhileRunning()
    {
        QVERIFY(f->izvrsi({QStringLiteral("DELETE FROM Tarife WHERE Tarifa = 'P1'"),
                           QStringLiteral("INSERT INTO Tarife (Tarifa, ZbirnaStopa) VALUES ('P1', 21)")}));
        QVERIFY(f->normativ(20, {}));
        master::clsArtikal* art = master::cArtikal() ? master::cArtikal() : master::napraviCArtikal();
        QVERIFY(art && art->Recordset());
        // The list as the program read it, before the items were added.
        const auto procitanaLista = [this] {
            auto rs = std::make_unique<ado::Recordset>();
            rs->open(QStringLiteral("SELECT * FROM Artikli"), f->con(), ado::CursorType::Static, ado::LockType::Optimistic);
            return rs;
        };
        std::unique_ptr<ado::Recordset> zaNormu = procitanaLista(), zaNalog = procitanaLista();
        QVERIFY(f->izvrsi({test::ProizvodnjaFixture::artikal(30, "H", "Hljeb"),
                           test::ProizvodnjaFixture::artikal(31, "U", "Ulje")}));
        QVERIFY(f->ulaz(QStringLiteral("03"), 30, 10, 0.60, QDate(2025, 3, 1)));
        QVERIFY(f->ulaz(QStringLiteral("03"), 31, 10, 1.60, QDate(2025, 3, 1)));
        art->setRecordset(std::move(zaNormu));
        // The list as read lacks the new material.
        QVERIFY(!art->Recordset()->find(QStringLiteral("Sifra = 30"), 0, ado::SearchDirection::Forward,
                                        ado::FindStart::First));

        QPointer<frmSastav> norma = qobject_cast<frmSastav*>(app::otvoriFormu(QStringLiteral("frmSastav")).forma);
        QVERIFY(norma);
        norma->show();
        QVERIFY(norma->tekuciNormativ() != 0);
        QVERIFY(test::kucajUCeliju(norma->grid, 0, 0, QStringLiteral("30")));
        QVERIFY(test::kucajUCeliju(norma->grid, 0, 4, QStringLiteral("1")));
        QVERIFY(test::kucajUCeliju(norma->grid, 1, 0, QStringLiteral("31")));
        QVERIFY(test::kucajUCeliju(norma->grid, 1, 4, QStringLiteral("0.1")));
        QTest::keyClick(norma->grid->view(), Qt::Key_Up);
        QCoreApplication::processEvents();
        QCOMPARE(f->redovi(QStringLiteral("NormativMatSpec"), QStringLiteral("SifraMaterijala, Kolicina, Cena"),
                           QStringLiteral("SifraMaterijala")),
                 QStringLiteral("30 1 0.60|31 0.1 1.60"));
        // The total is the norm's as it is loaded again.
        delete norma.data();
        norma = qobject_cast<frmSastav*>(app::otvoriFormu(QStringLiteral("frmSastav")).forma);
        QVERIFY(norma);
        QCOMPARE(norma->lblCena->text(), QStringLiteral("0,76"));
        delete norma.data();

        // The work order on a list read before the items again.
        art->setRecordset(std::move(zaNalog));
        QVERIFY(otvori());
        QCOMPARE(w->grdRad->column(2)->caption(), QStringLiteral("Opis Troškova (energija,rad...)"));
        klik(w->Navigator, "cmdNovi");
        upisi(w->txtObvez[7], QStringLiteral("20"));
        upisi(w->txtObvez[8], QStringLiteral("10"));
        klik(w->Navigator, "cmdUpis");
        QCOMPARE(f->redovi(QStringLiteral("RNalog1"), QStringLiteral("Sifra, Kolicina, Cena"), QStringLiteral("Sifra")),
                 QStringLiteral("30 10 0.60|31 1 1.60"));
        QCOMPARE(w->grdStavke->column(6)->footerText(), QStringLiteral("7,60"));
    }

    // Obračunaj, Knjiži and the removal through the navigator.
    void calculatePostAndRemove()
    {
        // The product's receipt goes to the ledger, so the cost reaches it.
        QVERIFY(f->prijemUKnjige());
        QVERIFY(f->ulaz(QStringLiteral("03"), 10, 10, 5.00, QDate(2025, 3, 1)));
        QVERIFY(f->normativ(20, {{10, 1, QStringLiteral("03")}}, {{1, 1, 0}}));
        QVERIFY(f->nalog(1, 4, 4));
        QVERIFY(otvori());
        // Saving the order without lines explodes its norm.
        klik(w->Navigator, "cmdIzmena");
        klik(w->Navigator, "cmdUpis");
        QCOMPARE(f->redovi(QStringLiteral("RNalog1"), QStringLiteral("Sifra, Kolicina, Cena"), QStringLiteral("Sifra")),
                 QStringLiteral("10 4 5.00"));
        QCOMPARE(w->grdRad->model()->rowCount(), 1);
        // The cost's amount typed in line mode, still in its editor as the
        // lines close: it is written, and the total follows.
        klik(w->Navigator, "cmdStavke");
        QCOMPARE(w->Navigator->formMode(), int(RecordNavigator::LinesMode));
        QVERIFY(!w->cmdObracun->isEnabled());
        {
            QTableView* v = w->grdRad->view();
            const QModelIndex iznos = v->model()->index(0, 5);
            QTest::mouseClick(v->viewport(), Qt::LeftButton, {}, v->visualRect(iznos).center());
            QTest::keyClicks(v, QStringLiteral("4"));
        }
        QVERIFY(w->grdRad->isEditing());
        klik(w->Navigator, "cmdStavke");
        QCOMPARE(w->Navigator->formMode(), int(RecordNavigator::BrowseMode));
        QCOMPARE(f->redovi(QStringLiteral("RNalogR"), QStringLiteral("RedBroj, Sifra, Iznos"), QStringLiteral("RedBroj")),
                 QStringLiteral("1 1 4.00"));
        QVERIFY(w->cmdObracun->isEnabled());
        QTest::mouseClick(w->cmdObracun, Qt::LeftButton);
        QCOMPARE(MojModul::ZaokruziIznos(f->con().scalar(QStringLiteral("SELECT Cena FROM RNalog")), 4),
                 Money::fromInt(6));
        QCOMPARE(w->grdRad->column(5)->footerText(), QStringLiteral("4,00"));
        f->messages.clear();
        QTest::mouseClick(w->cmdKnjizi, Qt::LeftButton);
        QCOMPARE(f->messages.texts(), QStringList{RadniNalog::porukaKnjizenja()});
        QCOMPARE(kolona(QStringLiteral("SELECT COUNT(*) FROM Robno WHERE RNalog = '0001/25'")), QStringLiteral("2"));

        // The print question cancelled prints nothing; "Zatvoren" prints the
        // closed order's report of this order only.
        QVERIFY(f->nalog(2, 1, 1));
        f->messages.clear();
        f->messages.answer(MsgCancel);
        klik(w->Navigator, "cmdStampa");
        QCOMPARE(f->messages.texts(), QStringList{QStringLiteral("Štampa radnog naloga")});
        QVERIFY(izvestaji().isEmpty());
        naEkran();
        f->messages.answer(MsgNo);
        klik(w->Navigator, "cmdStampa");
        QTRY_COMPARE(izvestaji().size(), 1);
        reports::frmIzvestaji* r = izvestaji().first();
        QCOMPARE(r->imeIzvestaja(), QStringLiteral("RNalogZatvoren"));
        const QString t = nacrtano(r);
        QVERIFY2(t.contains(QStringLiteral("0001/25")) && !t.contains(QStringLiteral("0002/25")), qPrintable(t));
        QVERIFY2(t.contains(QStringLiteral("Brasno")), qPrintable(t));
        delete r;
        QVERIFY(f->con().execute(QStringLiteral("DELETE FROM RNalog WHERE Broj = 2")));

        // Declined, nothing goes; confirmed, the order and its documents go.
        f->messages.clear();
        f->messages.answer(MsgNo);
        klik(w->Navigator, "cmdBrisanje");
        QCOMPARE(kolona(QStringLiteral("SELECT COUNT(*) FROM RNalog")), QStringLiteral("1"));
        f->messages.answer(MsgYes);
        klik(w->Navigator, "cmdBrisanje");
        QCOMPARE(kolona(QStringLiteral("SELECT COUNT(*) FROM RNalog")), QStringLiteral("0"));
        QCOMPARE(kolona(QStringLiteral("SELECT COUNT(*) FROM Robno WHERE RNalog = '0001/25'")), QStringLiteral("0"));
        QCOMPARE(kolona(QStringLiteral("SELECT SUM(Zalihe) FROM Stanje WHERE Objekat = '03'")), QStringLiteral("10"));
    }

    // The made quantity changed after the requisition: the lines follow
    // it, the requisition keeps what it issued.  The window's amounts, its
    // "Obračunaj" and the posting all count the material issued, so the
    // cost price shown is the one posted, in stock and in the books.
    void madeQuantityChangedAfterTheRequisition()
    {
        QVERIFY(f->prijemUKnjige());
        QVERIFY(f->ulaz(QStringLiteral("03"), 10, 20, 2.50, QDate(2025, 3, 1)));
        QVERIFY(f->ulaz(QStringLiteral("03"), 11, 20, 1.00, QDate(2025, 3, 1)));
        QVERIFY(f->normativ(20, {{10, 0.5, QStringLiteral("03")}, {11, 0.25, QStringLiteral("03")}}, {{1, 0.2, 3}}));
        QVERIFY(f->nalog(1, 10, 10));
        QVERIFY(otvori());
        klik(w->Navigator, "cmdIzmena");
        klik(w->Navigator, "cmdUpis");
        QCOMPARE(f->redovi(QStringLiteral("RNalog1"), QStringLiteral("Sifra, Kolicina"), QStringLiteral("Sifra")),
                 QStringLiteral("10 5|11 2.5"));
        QVERIFY(RNalogTrebovanjeKreiraj(f->con(), QStringLiteral("0001/25")));

        // 7 made after all: the lines and the cost follow, the requisition
        // issued 5 and 2,5.
        klik(w->Navigator, "cmdIzmena");
        upisi(w->txtObvez[9], QStringLiteral("7"));
        klik(w->Navigator, "cmdUpis");
        QCOMPARE(f->redovi(QStringLiteral("RNalog1"), QStringLiteral("Sifra, Kolicina"), QStringLiteral("Sifra")),
                 QStringLiteral("10 3.5|11 1.75"));
        QCOMPARE(f->redovi(QStringLiteral("RNalogR"), QStringLiteral("Kolicina, Iznos"), QStringLiteral("RedBroj")),
                 QStringLiteral("1.4 4.20"));
        QCOMPARE(f->redovi(QStringLiteral("RobnoStavke s JOIN Robno r ON r.Protokol = s.Protokol WHERE r.Promena = 241"),
                           QStringLiteral("s.Sifra, s.Izlaz"), QStringLiteral("s.Sifra")),
                 QStringLiteral("10 5|11 2.5"));
        f->messages.clear();
        QTest::mouseClick(w->cmdObracun, Qt::LeftButton);
        QCOMPARE(f->messages.texts(), QStringList{});
        // (5 × 2,50 + 2,5 × 1,00 + 4,20) / 7 = 2,742857…
        QCOMPARE(MojModul::ZaokruziIznos(f->con().scalar(QStringLiteral("SELECT Cena FROM RNalog")), 4),
                 Money::fromDouble(2.7429));
        // More of A issued in the requisition's window: the cost price
        // follows at once.
        test::kadSeOtvori<frmRNalogTrebovanje>([](frmRNalogTrebovanje* p) {
            QVERIFY(test::kucajUCeliju(p->grdStavke, 0, 4, QStringLiteral("\b\b\b\b\b5,4")));
            QTest::mouseClick(p->cmdUpis, Qt::LeftButton);
        });
        {
            frmRNalogTrebovanje t;
            t.Prikaz(1);
        }
        QCOMPARE(f->messages.texts(), QStringList{});
        QCOMPARE(f->redovi(QStringLiteral("RobnoStavke s JOIN Robno r ON r.Protokol = s.Protokol WHERE r.Promena = 241"),
                           QStringLiteral("s.Sifra, s.Izlaz"), QStringLiteral("s.Sifra")),
                 QStringLiteral("10 5.4|11 2.5"));
        // (5,4 × 2,50 + 2,5 × 1,00 + 4,20) / 7 = 2,885714…
        const Money cena = Money::fromDouble(2.8857);
        QCOMPARE(MojModul::ZaokruziIznos(f->con().scalar(QStringLiteral("SELECT Cena FROM RNalog")), 4), cena);
        QTest::mouseClick(w->cmdObracun, Qt::LeftButton);
        QCOMPARE(MojModul::ZaokruziIznos(f->con().scalar(QStringLiteral("SELECT Cena FROM RNalog")), 4), cena);
        QCOMPARE(w->txtObvez[10]->text().remove(u'.').replace(u',', u'.').toDouble(), 2.8857);
        QCOMPARE(w->grdStavke->column(6)->footerText(), QStringLiteral("16,00"));
        QStringList iznosi;
        for (int r = 0; r < w->grdStavke->model()->rowCount(); ++r) {
            w->grdStavke->setCurrentRow(r);
            iznosi << w->grdStavke->column(6)->text();
        }
        QCOMPARE(iznosi.join(u'|'), QStringLiteral("13,50|2,50"));

        f->messages.clear();
        QTest::mouseClick(w->cmdKnjizi, Qt::LeftButton);
        QCOMPARE(f->messages.texts(), QStringList{RadniNalog::porukaKnjizenja()});
        QCOMPARE(MojModul::ZaokruziIznos(f->con().scalar(QStringLiteral("SELECT Cena FROM RNalog")), 4), cena);
        QCOMPARE(f->redovi(QStringLiteral("RobnoStavke s JOIN Robno r ON r.Protokol = s.Protokol WHERE r.Promena = 122"),
                           QStringLiteral("s.Sifra, s.Ulaz"), QStringLiteral("s.Sifra")),
                 QStringLiteral("20 7"));
        QCOMPARE(MojModul::ZaokruziIznos(f->con().scalar(QStringLiteral("SELECT s.NabCena FROM RobnoStavke s JOIN Robno r "
                                                                        "ON r.Protokol = s.Protokol WHERE r.Promena = 122")),
                                         4),
                 cena);
        // "Obračunaj" after the posting gives the same again.
        QTest::mouseClick(w->cmdObracun, Qt::LeftButton);
        QCOMPARE(MojModul::ZaokruziIznos(f->con().scalar(QStringLiteral("SELECT Cena FROM RNalog")), 4), cena);
        const QString zaliha = MojModul::ZaokruziIznos(
                                   f->con().scalar(QStringLiteral("SELECT NabavnaVrednost FROM Stanje WHERE Objekat = 'P1' "
                                                                  "AND Sifra = 20")),
                                   2)
                                   .toString(2);
        QCOMPARE(zaliha, QStringLiteral("20.20"));
        QCOMPARE(MojModul::ZaokruziIznos(f->con().scalar(QStringLiteral("SELECT SUM(Duguje - Potrazuje) FROM tPromet "
                                                                        "WHERE Konto = '1200'")),
                                         2)
                     .toString(2),
                 zaliha);
        QVERIFY(test::knjigeSeSlazu(f->con(), QStringLiteral("the order made 7 after a requisition for 10")));
    }

    // A work order with a cost, typed and posted twice by keys in books
    // whose document types are those a new firm-year starts with: the
    // receipt goes to the ledger with the order's cost, so the product's
    // stock and the finished goods' account agree to the cent after each
    // posting.  A book that already holds the receipt's type keeps it as it
    // stands when the standard rows are written again.
    void newBooksPostAnOrderWithCosts()
    {
        QString why;
        QVERIFY2(db::upisiStandardnoKnjigovodstvo(f->con(), false, &why), qPrintable(why));
        QCOMPARE(f->redovi(QStringLiteral("VrstePromena WHERE Promena = 122"),
                           QStringLiteral("VrstaNaloga, KFinansijsko"), QStringLiteral("Promena")),
                 QStringLiteral("0 0"));
        QVERIFY(f->izvrsi({QStringLiteral("DELETE FROM VrstePromena")}));
        QVERIFY2(db::upisiStandardnoKnjigovodstvo(f->con(), false, &why), qPrintable(why));
        QCOMPARE(f->redovi(QStringLiteral("VrstePromena WHERE Promena IN (122, 241)"),
                           QStringLiteral("Promena, VrstaNaloga, KFinansijsko"), QStringLiteral("Promena")),
                 QStringLiteral("122 32 1|241 32 1"));
        QVERIFY(f->ulaz(QStringLiteral("03"), 10, 20, 5.00, QDate(2025, 3, 1)));
        QVERIFY(f->normativ(20, {{10, 1, QStringLiteral("03")}}, {{1, 1, 2.5}}));
        QVERIFY(otvori());
        klik(w->Navigator, "cmdNovi");
        upisi(w->txtObvez[5], QStringLiteral("03"));
        upisi(w->txtObvez[6], QStringLiteral("P1"));
        upisi(w->txtObvez[7], QStringLiteral("20"));
        upisi(w->txtObvez[8], QStringLiteral("4"));
        klik(w->Navigator, "cmdUpis");
        QCOMPARE(f->redovi(QStringLiteral("RNalogR"), QStringLiteral("Sifra, Kolicina, Cena, Iznos"), QStringLiteral("RedBroj")),
                 QStringLiteral("1 4 2.50 10.00"));
        const auto novac = [this](const QString& sql) {
            return MojModul::ZaokruziIznos(f->con().scalar(sql), 2).toString(2);
        };
        for (int put = 1; put <= 2; ++put) {
            f->messages.clear();
            w->cmdKnjizi->setFocus();
            QTest::keyClick(w->cmdKnjizi, Qt::Key_Space);
            QVERIFY2(f->messages.texts() == QStringList{RadniNalog::porukaKnjizenja()},
                     qPrintable(QStringLiteral("%1: %2").arg(put).arg(f->messages.texts().join(u'|'))));
            // 4 at (20,00 of flour + 10,00 of cost) / 4 = 7,50 a loaf.
            QCOMPARE(f->redovi(QStringLiteral("Stanje WHERE Objekat = 'P1'"),
                               QStringLiteral("Sifra, Zalihe, NabCena, NabavnaVrednost"), QStringLiteral("Sifra")),
                     QStringLiteral("20 4 7.50 30.00"));
            QCOMPARE(novac(QStringLiteral("SELECT SUM(Duguje - Potrazuje) FROM tPromet WHERE Konto = '1200'")),
                     QStringLiteral("30.00"));
            QCOMPARE(novac(QStringLiteral("SELECT SUM(Duguje - Potrazuje) FROM tPromet WHERE Konto = '1310'")),
                     novac(QStringLiteral("SELECT SUM(NabavnaVrednost) FROM Stanje WHERE Objekat = '03'")));
            QCOMPARE(kolona(QStringLiteral("SELECT COUNT(*) FROM Robno WHERE RNalog = '0001/25'")), QStringLiteral("2"));
        }
        QVERIFY(test::knjigeSeSlazu(f->con(), QStringLiteral("the work order posted twice in new books")));
    }

    // A cost line added by hand in line mode: letters in its quantity cost
    // only that cell; without the line number the user types, the lines'
    // closing refuses it in words and keeps it; with it, it is stored.
    void costLineTypedByHand()
    {
        QVERIFY(f->ulaz(QStringLiteral("03"), 10, 10, 5.00, QDate(2025, 3, 1)));
        QVERIFY(f->normativ(20, {{10, 1, QStringLiteral("03")}}, {{1, 1, 0}}));
        QVERIFY(f->nalog(1, 4, 4));
        QVERIFY(otvori());
        klik(w->Navigator, "cmdIzmena");
        klik(w->Navigator, "cmdUpis");
        QCOMPARE(w->grdRad->model()->rowCount(), 1);
        klik(w->Navigator, "cmdStavke");
        QCOMPARE(w->Navigator->formMode(), int(RecordNavigator::LinesMode));
        QTableView* v = w->grdRad->view();
        auto celija = [&](int red, int kolona) {
            const QModelIndex i = v->model()->index(red, kolona);
            QTest::mouseClick(v->viewport(), Qt::LeftButton, {}, v->visualRect(i).center());
            QCoreApplication::processEvents();
        };
        celija(1, 1);
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("1"));
        celija(1, 3);
        f->messages.clear();
        test::otkucaj(QStringLiteral("abc"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCoreApplication::processEvents();
        QCOMPARE(f->messages.texts(), QStringList{QStringLiteral("Neispravna vrednost za ovu kolonu")});
        QVERIFY(w->grdRad->isEditing());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("2"));
        f->messages.clear();
        klik(w->Navigator, "cmdStavke");
        QCOMPARE(f->messages.texts(), QStringList{QStringLiteral("Unesite redni broj troška.")});
        QCOMPARE(w->Navigator->formMode(), int(RecordNavigator::LinesMode));
        QCOMPARE(kolona(QStringLiteral("SELECT COUNT(*) FROM RNalogR")), QStringLiteral("1"));
        // Its price typed and its amount left to the line.
        QVERIFY(test::kucajUCeliju(w->grdRad, 1, 4, QStringLiteral("1,25")));
        celija(1, 0);
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("2"));
        f->messages.clear();
        klik(w->Navigator, "cmdStavke");
        QVERIFY2(f->messages.texts().isEmpty(), qPrintable(f->messages.texts().join(u'|')));
        QCOMPARE(w->Navigator->formMode(), int(RecordNavigator::BrowseMode));
        QCOMPARE(f->redovi(QStringLiteral("RNalogR"), QStringLiteral("RedBroj, Sifra, Kolicina, Cena, Iznos"),
                           QStringLiteral("RedBroj")),
                 QStringLiteral("1 1 4 0.00 0.00|2 1 2 1.25 2.50"));
        QCOMPARE(w->grdRad->column(5)->footerText(), QStringLiteral("2,50"));
        QCOMPARE(w->grdStavke->column(6)->footerText(), QStringLiteral("20,00"));
        // The cost price counts the cost: (20.00 + 2.50) / 4.
        QTest::mouseClick(w->cmdObracun, Qt::LeftButton);
        QCOMPARE(MojModul::ZaokruziIznos(f->con().scalar(QStringLiteral("SELECT Cena FROM RNalog")), 4),
                 *Money::parse(QStringLiteral("5.625")));

        // A new order shows its own empty lines' totals, not this order's.
        klik(w->Navigator, "cmdNovi");
        QCOMPARE(w->grdStavke->column(6)->footerText(), QStringLiteral("0,00"));
        QCOMPARE(w->grdRad->column(5)->footerText(), QStringLiteral("0,00"));
        klik(w->Navigator, "cmdOdustani");
        QCOMPARE(w->grdRad->column(5)->footerText(), QStringLiteral("2,50"));
    }

    // Another workstation stores a cost line into the order and changes the
    // quantity of a material while its lines are open here: as "Stavke"
    // closes the lines, both grids show the order as stored, adding up to
    // the totals under them.
    void linesOfAnotherWorkstationShowAsTheLinesClose()
    {
        QVERIFY(f->ulaz(QStringLiteral("03"), 10, 10, 5.00, QDate(2025, 3, 1)));
        QVERIFY(f->normativ(20, {{10, 1, QStringLiteral("03")}}, {{1, 1, 0}}));
        QVERIFY(f->nalog(1, 4, 4));
        QVERIFY(otvori());
        klik(w->Navigator, "cmdIzmena");
        klik(w->Navigator, "cmdUpis");
        QCOMPARE(w->grdRad->model()->rowCount(), 1);
        QCOMPARE(w->grdStavke->column(6)->footerText(), QStringLiteral("20,00"));
        klik(w->Navigator, "cmdStavke");
        QCOMPARE(w->Navigator->formMode(), int(RecordNavigator::LinesMode));
        ado::Connection drugi;
        QVERIFY(drugi.open(f->con().spec()));
        QVERIFY(drugi.execute(QStringLiteral("INSERT INTO RNalogR (Broj, RedBroj, Sifra, Kolicina, Cena, Iznos) "
                                             "VALUES (1, 2, 1, 2, 1.25, 2.50)")));
        QVERIFY(drugi.execute(QStringLiteral("UPDATE RNalog1 SET Kolicina = 5 WHERE Broj = 1 AND Sifra = 10")));
        f->messages.clear();
        klik(w->Navigator, "cmdStavke");
        QVERIFY2(f->messages.texts().isEmpty(), qPrintable(f->messages.texts().join(u'|')));
        QCOMPARE(w->Navigator->formMode(), int(RecordNavigator::BrowseMode));
        QCOMPARE(w->grdRad->model()->rowCount(), 2);
        QCOMPARE(w->grdRad->column(5)->footerText(), QStringLiteral("2,50"));
        ado::Recordset* materijal = gridsource::recordsetOf(w->grdStavke->model());
        QVERIFY(materijal && materijal->recordCount() == 1);
        QCOMPARE(MojModul::NzBroj(materijal->value(QStringLiteral("Kolicina"))), 5.0);
        QCOMPARE(w->grdStavke->column(6)->footerText(), QStringLiteral("25,00"));
    }

    // A cost's price and quantity typed with the decimal comma or the dot
    // are the number typed, as in every money cell; the amount follows.
    void costTypedWithEitherDecimalMark_data()
    {
        QTest::addColumn<QString>("kolicina");
        QTest::addColumn<QString>("cena");
        QTest::newRow("zarez") << QStringLiteral("1,5") << QStringLiteral("1,25");
        QTest::newRow("tačka") << QStringLiteral("1.5") << QStringLiteral("1.25");
    }
    void costTypedWithEitherDecimalMark()
    {
        QFETCH(QString, kolicina);
        QFETCH(QString, cena);
        QVERIFY(f->ulaz(QStringLiteral("03"), 10, 10, 5.00, QDate(2025, 3, 1)));
        QVERIFY(f->normativ(20, {{10, 1, QStringLiteral("03")}}, {{1, 1, 0}}));
        QVERIFY(f->nalog(1, 4, 4));
        QVERIFY(otvori());
        klik(w->Navigator, "cmdIzmena");
        klik(w->Navigator, "cmdUpis");
        klik(w->Navigator, "cmdStavke");
        QCOMPARE(w->Navigator->formMode(), int(RecordNavigator::LinesMode));
        // The norm's line, its quantity and price typed over; then a line
        // of its own.
        QVERIFY(test::kucajUCeliju(w->grdRad, 0, 3, kolicina));
        QVERIFY(test::kucajUCeliju(w->grdRad, 0, 4, cena));
        QVERIFY(test::kucajUCeliju(w->grdRad, 1, 0, QStringLiteral("2")));
        QVERIFY(test::kucajUCeliju(w->grdRad, 1, 1, QStringLiteral("1")));
        QVERIFY(test::kucajUCeliju(w->grdRad, 1, 3, kolicina));
        QVERIFY(test::kucajUCeliju(w->grdRad, 1, 4, cena));
        f->messages.clear();
        klik(w->Navigator, "cmdStavke");
        QVERIFY2(f->messages.texts().isEmpty(), qPrintable(f->messages.texts().join(u'|')));
        QCOMPARE(w->Navigator->formMode(), int(RecordNavigator::BrowseMode));
        QCOMPARE(f->redovi(QStringLiteral("RNalogR"), QStringLiteral("RedBroj, Kolicina, Cena, Iznos"),
                           QStringLiteral("RedBroj")),
                 QStringLiteral("1 1.5 1.25 1.88|2 1.5 1.25 1.88"));
    }

    // A new product made in the warehouse its two materials come from,
    // which keeps its stock at selling prices, in a firm whose receipts go
    // to the ledger: the order typed and posted in the window, its
    // automatic orders booked.  The product's stock row carries its cost and
    // selling price; the materials went to the warehouse's expense at their
    // stock value, the product into its stock at its selling value with its
    // margin against the production account; the stock account is the
    // warehouse's stock, to the cent, in both books.
    void postedOrderKeepsTheBooks()
    {
        QVERIFY(f->prijemUKnjige());
        QVERIFY(f->izvrsi({test::ProizvodnjaFixture::artikal(30, "PG", "Pogaca"),
                           QStringLiteral("UPDATE Artikli SET Cena = 4 WHERE Sifra = 30")}));
        // The chart holds the warehouse's accounts.
        for (const char* konto : {"1320", "1329", "6125", "5010"})
            QVERIFY(f->con().execute(QStringLiteral("INSERT INTO KontniPlan (Konto, Opis, Analitika, Kupci, Objekti) "
                                                    "VALUES (?, 'Konto', 0, 0, 1)"),
                                     {QLatin1String(konto)}));
        QVERIFY(f->ulaz(QStringLiteral("01"), 10, 20, 2.50, QDate(2025, 3, 1), QStringLiteral("000001")));
        QVERIFY(f->ulaz(QStringLiteral("01"), 11, 10, 1.30, QDate(2025, 3, 1), QStringLiteral("000001")));
        QVERIFY(f->normativ(30, {{10, 0.8, QStringLiteral("01")}, {11, 0.5, QStringLiteral("01")}}));
        QVERIFY(otvori());
        klik(w->Navigator, "cmdNovi");
        upisi(w->txtObvez[5], QStringLiteral("01"));
        upisi(w->txtObvez[6], QStringLiteral("01"));
        upisi(w->txtObvez[7], QStringLiteral("30"));
        upisi(w->txtObvez[8], QStringLiteral("5"));
        klik(w->Navigator, "cmdUpis");
        QCOMPARE(f->redovi(QStringLiteral("RNalog1"), QStringLiteral("Sifra, Kolicina, Cena"), QStringLiteral("Sifra")),
                 QStringLiteral("10 4 2.50|11 2.5 1.30"));
        f->messages.clear();
        w->cmdKnjizi->setFocus();
        QTest::keyClick(w->cmdKnjizi, Qt::Key_Space);
        QCOMPARE(f->messages.texts(), QStringList{RadniNalog::porukaKnjizenja()});

        // 5 at 13,25 / 5 = 2,65 cost, kept at its selling price 4,00.
        QCOMPARE(f->redovi(QStringLiteral("Stanje"), QStringLiteral("Objekat, Sifra, Zalihe, Cena, NabCena, Vrednost, "
                                                                    "NabavnaVrednost"),
                           QStringLiteral("Objekat, Sifra")),
                 QStringLiteral("01 10 16 2.50 2.50 40.00 40.00|01 11 7.5 1.30 1.30 9.75 9.75|"
                                "01 30 5 4.00 2.65 20.00 13.25"));

        // Every automatic order into the general ledger, each balanced.
        QString why;
        auto fin = ledger::Finansijsko::napravi(&why, &f->con());
        QVERIFY2(fin, qPrintable(why));
        ledger::KnjizenjeNaloga kn(f->con(), *fin, QStringLiteral("tPromet"));
        const QStringList nalozi = f->redovi(QStringLiteral("tPrometBr"), QStringLiteral("Nalog"),
                                             QStringLiteral("Nalog")).split(u'|');
        for (const QString& n : nalozi) {
            kn.ZakljuciNalog(n);
            QVERIFY2(kn.KnjiziNalog(n), qPrintable(n + u' ' + f->con().lastErrorText() + u' '
                                                   + f->messages.texts().join(u'|')));
        }
        QCOMPARE(kolona(QStringLiteral("SELECT COUNT(*) FROM tPromet")), QStringLiteral("0"));
        QCOMPARE(kolona(QStringLiteral("SELECT COUNT(*) FROM Promet WHERE Konto NOT IN (SELECT Konto FROM KontniPlan)")),
                 QStringLiteral("0"));
        // The requisition: the stock credited, the expense debited; the
        // receipt: the stock debited, margin and production credited.
        QCOMPARE(f->redovi(QStringLiteral("Promet p JOIN Robno r ON r.Protokol = p.Protokol"),
                           QStringLiteral("r.Promena, p.Konto, p.Duguje, p.Potrazuje"),
                           QStringLiteral("r.Promena, p.Konto")),
                 QStringLiteral("122 1320 20.00 0.00|122 1329 0.00 6.75|122 6125 0.00 13.25|"
                                "125 1320 50.00 0.00|125 1320 13.00 0.00|125 4330 0.00 50.00|125 4330 0.00 13.00|"
                                "241 1320 0.00 13.25|241 5010 13.25 0.00"));
        const auto novac = [this](const char* sql) {
            return MojModul::ZaokruziIznos(f->con().scalar(QLatin1String(sql)), 2).toString(2);
        };
        QCOMPARE(novac("SELECT SUM(Duguje - Potrazuje) FROM Promet WHERE Konto = '1320'"), QStringLiteral("69.75"));
        QCOMPARE(novac("SELECT SUM(Vrednost) FROM Stanje WHERE Objekat = '01'"), QStringLiteral("69.75"));
        QVERIFY(test::knjigeSeSlazu(f->con(), QStringLiteral("the work order posted")));
    }
};

VRK_TEST_MAIN(TstFrmRNalog)
#include "tst_frmrnalog.moc"
