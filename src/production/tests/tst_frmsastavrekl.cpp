// The composition editor driven as a user drives it, headless, on both
// databases: the coefficient column an older book gets once, the price
// calculation for one composite or all at the location typed, its
// refusals, and the check of a component code.
#include "testsupport/TestMain.h"
#include "ProizvodnjaFixture.h"

#include "core/registry/Forme.h"
#include "core/session/PravaKorisnika.h"
#include "db/ExistenceTests.h"
#include "db/Vrednosti.h"
#include "platform/grid/DataGrid.h"
#include "production/forms/frmSastavRekl.h"

#include <QtCore/QPointer>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTableView>

using namespace vrk;
using namespace vrk::production;

class TstFrmSastavRekl : public QObject
{
    Q_OBJECT
    std::unique_ptr<test::ProizvodnjaFixture> f;
    QPointer<frmSastavRekl> w;

    Money iznos(const QString& sql) { return MojModul::ZaokruziIznos(f->con().scalar(sql), 4); }
    frmSastavRekl* otvori()
    {
        w = qobject_cast<frmSastavRekl*>(app::otvoriFormu(QStringLiteral("frmSastavRekl")).forma);
        if (w) {
            w->show();
            w->activateWindow();
            // the offscreen platform may not report the window active; the test drives it either way
            (void)QTest::qWaitForWindowActive(w);
        }
        return w;
    }
    void izracunaj(int odgovor)
    {
        f->messages.answer(odgovor);
        QTest::mouseClick(w->cmdOk[2], Qt::LeftButton);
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
        QVERIFY(f->ulaz(QStringLiteral("03"), 10, 10, 5.00, QDate(2025, 3, 1)));
        QVERIFY(f->izvrsi({test::ProizvodnjaFixture::artikal(30, "S", "Paket"),
                           test::ProizvodnjaFixture::artikal(31, "T", "Mali paket"),
                           QStringLiteral("UPDATE Artikli SET Cena = 8 WHERE Sifra = 10"),
                           QStringLiteral("UPDATE Artikli SET Cena = 3 WHERE Sifra = 11"),
                           QStringLiteral("INSERT INTO Sastav (Sifra, Opis) VALUES (30, 'Paket')"),
                           QStringLiteral("INSERT INTO Sastav (Sifra, Opis) VALUES (31, 'Mali')"),
                           QStringLiteral("INSERT INTO SastavSt (Sifra, SifraSastav, Koeficijent, Kolicina) "
                                          "VALUES (30, 10, 0.5, 2), (30, 11, 0.5, 1), (31, 10, 1, 1)")}));
        app::konfiguracija().PodrazumevaniObjekat = QStringLiteral("03");
        production::registrujForme();
    }
    void cleanup()
    {
        delete w.data();
        f.reset();
    }

    // A user with only "Sifarnici" at level 1 opens it from the menu's
    // registry entry: the window with its composites, nothing refused.
    void opensForAUserWithOnlyTheCodeListsRight()
    {
        app::postaviProveruPrava([](const QString& k, int n) { return k == u"Sifarnici" && n == 1; });
        frmSastavRekl* s = otvori();
        app::postaviProveruPrava(nullptr);
        QVERIFY(s);
        QVERIFY(s->isVisible());
        QCOMPARE(s->windowTitle(), QStringLiteral("Sastavnica proizvoda / Normativ materijala"));
        QVERIFY(s->grdPro->model() && s->grdPro->model()->rowCount() >= 2);
        QVERIFY(f->messages.texts().isEmpty());
    }

    // An older book's lines without the coefficient get the column once.
    void coefficientAddedOnce()
    {
        QVERIFY(f->con().execute(QStringLiteral("ALTER TABLE SastavSt DROP COLUMN Koeficijent")));
        QVERIFY(otvori());
        QVERIFY(w->cmdOk[2]->isVisible());
        QCOMPARE(w->grid->model()->rowCount(), 2);
        QVERIFY(MojModul::PostojiPolje(db::catalogColumns(f->con(), QStringLiteral("SastavSt")),
                                       QStringLiteral("Koeficijent")));
        delete w.data();
        QVERIFY(otvori());
        QCOMPARE(w->grid->model()->rowCount(), 2);
        QCOMPARE(f->izvestajaOGresci(), 0);
    }

    // One composite's prices at the location, then all; the price of the
    // lines is the sum of the lines' amounts rounded to the cent.
    void pricesOfOneAndOfAll()
    {
        QVERIFY(otvori());
        izracunaj(MsgYes);
        QVERIFY2(f->izvestajaOGresci() == 0, qPrintable(f->messages.texts().join(u'|')));
        QCOMPARE(iznos(QStringLiteral("SELECT NabCena FROM SastavSt WHERE Sifra = 30 AND SifraSastav = 10")),
                 Money::fromInt(5));
        QCOMPARE(iznos(QStringLiteral("SELECT CenaStavke FROM Sastav WHERE Sifra = 30")),
                 iznos(QStringLiteral("SELECT SUM(Kolicina * Cena) FROM SastavSt WHERE Sifra = 30")));
        QCOMPARE(iznos(QStringLiteral("SELECT NabCena FROM SastavSt WHERE Sifra = 31")), Money());
        izracunaj(MsgNo);
        QCOMPARE(iznos(QStringLiteral("SELECT NabCena FROM SastavSt WHERE Sifra = 31")), Money::fromInt(5));
        // Cancel calls nothing.
        QVERIFY(f->con().execute(QStringLiteral("UPDATE SastavSt SET NabCena = 1")));
        izracunaj(MsgCancel);
        QCOMPARE(iznos(QStringLiteral("SELECT SUM(NabCena) FROM SastavSt")), Money::fromInt(3));
    }

    // A location the books do not hold, or no current composite, is refused
    // under the operation's tag and nothing is written.
    void refusals()
    {
        QVERIFY(otvori());
        w->txtObj->setFocus();
        w->txtObj->selectAll();
        QTest::keyClicks(w->txtObj, QStringLiteral("NEMA1234"));
        izracunaj(MsgNo);
        QCOMPARE(f->izvestajaOGresci(), 1);
        QVERIFY(f->messages.last().text.contains(QStringLiteral("IzracunajCene")));
        QVERIFY(f->messages.last().text.contains(QStringLiteral("Objekat NEMA1234 ne postoji u šifarniku objekata.")));
        QCOMPARE(iznos(QStringLiteral("SELECT SUM(NabCena) FROM SastavSt")), Money());

        QVERIFY(f->izvrsi({QStringLiteral("DELETE FROM SastavSt"), QStringLiteral("DELETE FROM Sastav")}));
        delete w.data();
        QVERIFY(otvori());
        QVERIFY(w->tekuciArtikal().isEmpty());
        QVERIFY(!w->grid->isEnabled());
        izracunaj(MsgYes);
        QCOMPARE(f->izvestajaOGresci(), 2);
        QVERIFY(f->messages.last().text.contains(QStringLiteral("IzracunajCene")));
    }

    // A component typed on a new line takes its own purchase price; the
    // line above keeps its own.
    void newLineTakesItsOwnPrice()
    {
        QVERIFY(f->ulaz(QStringLiteral("03"), 11, 10, 3.00, QDate(2025, 3, 1)));
        QVERIFY(f->izvrsi({QStringLiteral("DELETE FROM SastavSt WHERE Sifra = 30 AND SifraSastav = 11")}));
        QVERIFY(otvori());
        QCOMPARE(w->grid->model()->rowCount(), 1);
        QVERIFY(test::kucajUCeliju(w->grid, 1, 0, QStringLiteral("11")));
        QVERIFY(test::kucajUCeliju(w->grid, 1, 4, QStringLiteral("2")));
        QTest::keyClick(w->grid->view(), Qt::Key_Up);
        QCoreApplication::processEvents();
        QCOMPARE(iznos(QStringLiteral("SELECT NabCena FROM SastavSt WHERE Sifra = 30 AND SifraSastav = 11")),
                 Money::fromInt(3));
        QCOMPARE(iznos(QStringLiteral("SELECT NabCena FROM SastavSt WHERE Sifra = 30 AND SifraSastav = 10")), Money());
    }

    // A component code that is not an item is refused in the cell.
    void componentCodeChecked()
    {
        QVERIFY(otvori());
        QVERIFY(test::kucajUCeliju(w->grid, 0, 0, QStringLiteral("999")));
        QCOMPARE(f->status.tekst, QStringLiteral("Neispravna šifra artikla"));
        QCOMPARE(MojModul::NzTekst(f->con().scalar(QStringLiteral("SELECT COUNT(*) FROM SastavSt WHERE SifraSastav = 999"))),
                 QStringLiteral("0"));
    }
};

VRK_TEST_MAIN(TstFrmSastavRekl)
#include "tst_frmsastavrekl.moc"
