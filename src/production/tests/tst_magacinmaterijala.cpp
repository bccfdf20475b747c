// The warehouse a material line issues from, typed by keys and the mouse on
// both databases: a line typed in the norm editor starts with the window's
// "Magacin Materijala" (the setting, or what the box was changed to), a
// warehouse typed on the line wins, a box naming no location leaves the line
// to the order's warehouse; a work order exploded from the norm issues each
// material from its line's warehouse.  A line naming a warehouse the book
// has no location for is refused in words at its write, in the norm editor
// and in the collective order's material lines, and stored once mended.
#include "testsupport/TestMain.h"
#include "ProizvodnjaFixture.h"

#include "core/registry/Forme.h"
#include "core/settings/IniVrednost.h"
#include "core/settings/Konfiguracija.h"
#include "db/Vrednosti.h"
#include "platform/grid/DataGrid.h"
#include "platform/navigator/RecordNavigator.h"
#include "production/engine/RadniNalog.h"
#include "production/forms/frmSastav.h"

#include <QtCore/QPointer>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QTableView>
#include <QtWidgets/QToolButton>

using namespace vrk;

class TstMagacinMaterijala : public QObject
{
    Q_OBJECT
    std::unique_ptr<test::ProizvodnjaFixture> f;
    QPointer<QWidget> w;

    static void obradi()
    {
        for (int i = 0; i < 5; ++i)
            QCoreApplication::processEvents();
    }
    static void kucaj(const QString& tekst)
    {
        for (const QChar c : tekst) {
            QTest::keyClicks(QApplication::focusWidget(), QString(c));
            QCoreApplication::processEvents();
        }
    }
    static void taster(Qt::Key k, Qt::KeyboardModifiers m = Qt::NoModifier)
    {
        QTest::keyClick(QApplication::focusWidget(), k, m);
        obradi();
    }
    static void klikCelije(DataGrid* g, int red, int kolona)
    {
        QTableView* v = g->view();
        QTest::mouseClick(v->viewport(), Qt::LeftButton, {}, v->visualRect(v->model()->index(red, kolona)).center());
        obradi();
    }
    QString magacinLinije(qint32 sifra, const QString& tabela = QStringLiteral("NormativMatSpec"),
                          const QString& polje = QStringLiteral("SifraMaterijala"))
    {
        return MojModul::NzTekst(
            f->con().scalar(QStringLiteral("SELECT Magacin FROM %1 WHERE %2 = ?").arg(tabela, polje), {sifra}));
    }
    int linija(qint32 sifra)
    {
        return f->con().scalar(QStringLiteral("SELECT COUNT(*) FROM NormativMatSpec WHERE SifraMaterijala = ?"), {sifra})
            .toInt();
    }
    QWidget* otvori(const QString& prozor)
    {
        w = qobject_cast<QWidget*>(app::otvoriFormu(prozor).forma);
        if (w) {
            w->show();
            w->activateWindow();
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
        QVERIFY(f->ulaz(QStringLiteral("03"), 10, 10, 1.50, QDate(2025, 3, 1)));
        QVERIFY(f->ulaz(QStringLiteral("04"), 11, 10, 0.50, QDate(2025, 3, 1)));
        QVERIFY(f->izvrsi({QStringLiteral("INSERT INTO Partneri (Partner, NazivFirme, Mesto) VALUES ('0000', 'Razni', 'Bar')"),
                           // The norm editor lists the products whose tariff is known.
                           QStringLiteral("DELETE FROM Tarife WHERE Tarifa = 'P1'"),
                           QStringLiteral("INSERT INTO Tarife (Tarifa, ZbirnaStopa) VALUES ('P1', 21)")}));
        QVERIFY(f->normativ(20, {{10, 1, QStringLiteral("03")}}));
        app::konfiguracija().PodrazumevaniObjekat = QStringLiteral("03");
        production::registrujForme();
    }
    void cleanup()
    {
        delete w.data();
        f.reset();
    }

    // The setting, what is typed in the box and on the line, the warehouse
    // stored; then what a work order whose materials warehouse is 04
    // issues the typed material from.
    void newLineTakesTheWindowsWarehouse_data()
    {
        QTest::addColumn<QString>("podesavanje");
        QTest::addColumn<QString>("kutija");  // typed in "Magacin Materijala", empty: left as it stands
        QTest::addColumn<QString>("naLiniji"); // typed in the line's "Magacin", empty: left as it starts
        QTest::addColumn<QString>("pocetni"); // the line's warehouse as it is begun
        QTest::addColumn<QString>("upisano");
        QTest::addColumn<QString>("izdaje");
        QTest::newRow("the setting's warehouse") << "03" << "" << "" << "03" << "03" << "03";
        QTest::newRow("the box changed for the window") << "03" << "04" << "" << "04" << "04" << "04";
        QTest::newRow("another typed on the line") << "03" << "" << "04" << "03" << "04" << "04";
        QTest::newRow("the box names no location") << "20" << "" << "" << "" << "" << "04";
    }
    void newLineTakesTheWindowsWarehouse()
    {
        QFETCH(QString, podesavanje);
        QFETCH(QString, kutija);
        QFETCH(QString, naLiniji);
        QFETCH(QString, pocetni);
        QFETCH(QString, upisano);
        QFETCH(QString, izdaje);
        MojModul::IniVrednost(QStringLiteral("WRITE"), QStringLiteral("Proizvodnja"), QStringLiteral("MagacinMaterijala"),
                              podesavanje);
        auto* s = qobject_cast<production::frmSastav*>(otvori(QStringLiteral("frmSastav")));
        QVERIFY(s);
        QCOMPARE(s->Text1->text(), podesavanje);
        if (!kutija.isEmpty()) {
            QTest::mouseDClick(s->Text1, Qt::LeftButton);
            taster(Qt::Key_A, Qt::ControlModifier);
            kucaj(kutija);
            taster(Qt::Key_Tab);
        }
        DataGrid* g = s->grid;
        const int novi = g->model()->rowCount();
        klikCelije(g, novi, 0);
        kucaj(QStringLiteral("11"));
        taster(Qt::Key_Tab);
        // Shown on the line as soon as it is begun.
        QCOMPARE(g->view()->model()->index(novi, 3).data().toString(), pocetni);
        if (!naLiniji.isEmpty()) {
            klikCelije(g, novi, 3);
            kucaj(naLiniji);
            taster(Qt::Key_Tab);
        }
        klikCelije(g, novi, 4);
        kucaj(QStringLiteral("0,5"));
        taster(Qt::Key_Up);
        QVERIFY2(f->messages.texts().isEmpty(), qPrintable(f->messages.texts().join(u'|')));
        QCOMPARE(linija(11), 1);
        QCOMPARE(magacinLinije(11).trimmed(), upisano);
        delete w.data();

        // A work order of the product, its materials warehouse 04: each
        // material from its norm line's warehouse, one with none from the
        // order's.
        QVERIFY(f->izvrsi({QStringLiteral("INSERT INTO RNalog (Broj, Partner, RNalog, Magacin, Objekat, Sifra, Naruceno, "
                                          "Kolicina) VALUES (1, '0000', '0001/25', '04', 'P1', 20, 2, 2)")}));
        production::RadniNalog n(f->con());
        QVERIFY2(n.KreirajStavkeIzNormativa(1), qPrintable(n.poruka()));
        QCOMPARE(magacinLinije(11, QStringLiteral("RNalog1"), QStringLiteral("Sifra")), izdaje);
        QCOMPARE(magacinLinije(10, QStringLiteral("RNalog1"), QStringLiteral("Sifra")), QStringLiteral("03"));
    }

    // A warehouse no location has, typed on a material line: the line is
    // refused in words at its write with the cursor on the warehouse, and
    // nothing is stored; mended, the line is stored with it.
    void unknownWarehouseRefusedAtTheWrite_data()
    {
        QTest::addColumn<QString>("prozor");
        QTest::addColumn<QString>("mreza");
        QTest::addColumn<int>("kolonaSifre");
        QTest::addColumn<int>("kolonaMagacina");
        QTest::addColumn<int>("kolonaKolicine");
        QTest::addColumn<QString>("tabela");
        QTest::newRow("norm") << "frmSastav" << "grid" << 0 << 3 << 4 << "NormativMatSpec";
        QTest::newRow("collective order") << "frmRNalogZbirni" << "grdStavke" << 1 << 0 << 4 << "RNalog1";
    }
    void unknownWarehouseRefusedAtTheWrite()
    {
        QFETCH(QString, prozor);
        QFETCH(QString, mreza);
        QFETCH(int, kolonaSifre);
        QFETCH(int, kolonaMagacina);
        QFETCH(int, kolonaKolicine);
        QFETCH(QString, tabela);
        MojModul::IniVrednost(QStringLiteral("WRITE"), QStringLiteral("Proizvodnja"), QStringLiteral("MagacinMaterijala"),
                              QStringLiteral("03"));
        QVERIFY(f->izvrsi({QStringLiteral("INSERT INTO RNalog (Broj, Partner, RNalog, Datum, Magacin, Objekat, Sifra, "
                                          "Naruceno, Kolicina) VALUES (1, '0000', '0001/25', NULL, '03', 'P1', 0, 4, 4)"),
                           QStringLiteral("INSERT INTO RNalogProizvod (RNalogId, Sifra, Naruceno, Kolicina, Cena, ProdCena) "
                                          "VALUES (1, 20, 4, 4, 0, 5)")}));
        QVERIFY(otvori(prozor));
        if (auto* nav = w->findChild<RecordNavigator*>()) {
            QTest::mouseClick(nav->findChild<QToolButton*>(QStringLiteral("cmdStavke")), Qt::LeftButton);
            QCOMPARE(nav->formMode(), int(RecordNavigator::LinesMode));
        }
        auto* g = w->findChild<DataGrid*>(mreza);
        QVERIFY(g && g->model());
        const QString pre = f->redovi(tabela, QStringLiteral("*"), QStringLiteral("Magacin"));
        const int novi = g->model()->rowCount();
        klikCelije(g, novi, kolonaSifre);
        kucaj(QStringLiteral("11"));
        taster(Qt::Key_Tab);
        klikCelije(g, novi, kolonaMagacina);
        kucaj(QStringLiteral("99"));
        taster(Qt::Key_Tab);
        klikCelije(g, novi, kolonaKolicine);
        kucaj(QStringLiteral("2"));
        f->messages.clear();
        taster(Qt::Key_Down);
        QCOMPARE(f->messages.texts(),
                 QStringList{QStringLiteral("Magacin materijala: objekat 99 ne postoji u šifarniku objekata.")});
        QCOMPARE(f->redovi(tabela, QStringLiteral("*"), QStringLiteral("Magacin")), pre);
        QCOMPARE(g->currentRow(), novi);
        QCOMPARE(g->currentColumn(), kolonaMagacina);

        // The warehouse mended where the cursor stands: stored.
        f->messages.clear();
        kucaj(QStringLiteral("04"));
        taster(Qt::Key_Tab);
        taster(Qt::Key_Down);
        QVERIFY2(f->messages.texts().isEmpty(), qPrintable(f->messages.texts().join(u'|')));
        QCOMPARE(magacinLinije(11, tabela, kolonaSifre == 0 ? QStringLiteral("SifraMaterijala") : QStringLiteral("Sifra"))
                     .trimmed(),
                 QStringLiteral("04"));
    }
};

VRK_TEST_MAIN(TstMagacinMaterijala)
#include "tst_magacinmaterijala.moc"
