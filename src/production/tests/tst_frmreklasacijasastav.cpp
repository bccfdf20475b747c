// The composition picker driven as a user drives it, headless, on both
// databases: the composite found by its id, the components' prices from the
// typed purchase price, the quantities typed into the grid, the sums and
// their colours, and nothing written.
#include "testsupport/TestMain.h"
#include "ProizvodnjaFixture.h"

#include "core/registry/Forme.h"
#include "costing/documents/frmKalkMp.h"
#include "db/Vrednosti.h"
#include "platform/ado/Recordset.h"
#include "platform/grid/DataGrid.h"
#include "production/forms/frmReklasacijaSastav.h"

#include <QtCore/QTimer>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>

using namespace vrk;
using namespace vrk::production;

// Drives the modal picker from a zero-delay timer that is queued before the window opens and fires
// inside its event loop. The timer's code only types, clicks and copies what it sees into locals.
// The comparisons wait until the opening call has returned, because a failing QCOMPARE inside the
// lambda would leave just the lambda. Fresh books are made before each test and dropped after it,
// so no test sees another's rows.
class TstFrmReklasacijaSastav : public QObject
{
    Q_OBJECT
    std::unique_ptr<test::ProizvodnjaFixture> f;

    // Types into whichever widget has the focus, then leaves it with Tab, which runs the box's own
    // checks and moves on. Consecutive calls therefore fill consecutive boxes, and their order
    // must follow the tab order. With no focused widget nothing is typed, and the later
    // comparisons fail.
    static void kucaj(const QString& tekst)
    {
        QWidget* w = QApplication::focusWidget();
        if (!w)
            return;
        QTest::keyClicks(w, tekst);
        QTest::keyClick(w, Qt::Key_Tab);
    }
    // Joins text and background into one value, for example "99,98 #ff0000", so a single
    // comparison covers both the sum and its warning colour.
    static QString boja(QLineEdit* t)
    {
        return t->text() + u' ' + t->palette().color(QPalette::Base).name();
    }
    // Gives "id price" pairs with four decimals, as in "10 3.5000|11 3.3000". The walk leaves the
    // recordset past its last row, so a caller that needs a row must move to one first.
    static QString cene(ado::Recordset* rs)
    {
        QStringList out;
        for (rs->moveFirst(); !rs->eof(); rs->moveNext())
            out << rs->value(QStringLiteral("Sifra")).toString() + u' '
                       + MojModul::ZaokruziIznos(rs->value(QStringLiteral("NabCena")), 4).toString(4);
        return out.join(u'|');
    }

private slots:
    void initTestCase_data() { test::addDialectRows(); }
    void init()
    {
        QFETCH_GLOBAL(int, dialect);
        bool nema = false;
        // The flag tells an unconfigured database, which is skipped, from books that could not be
        // made, which is a failure.
        if (!(f = test::napraviProizvodnju(dialect, &nema))) {
            if (nema)
                QSKIP("VRK_TEST_PG is not set, PostgreSQL case skipped");
            QFAIL("the books were not made");
        }
        // The stored quantities and prices are all 1, unlike anything the picker computes here, so
        // a write back to the table would show. The 0 coefficient gives the picker a line to leave
        // out.
        QVERIFY(f->izvrsi({test::ProizvodnjaFixture::artikal(30, "S", "Paket"),
                           test::ProizvodnjaFixture::artikal(12, "C", "Traka"),
                           QStringLiteral("INSERT INTO Sastav (Sifra, Opis) VALUES (30, 'Paket')"),
                           QStringLiteral("INSERT INTO SastavSt (Sifra, SifraSastav, Koeficijent, Kolicina, NabCena) "
                                          "VALUES (30, 10, 0.35, 1, 1), (30, 11, 0.33, 1, 1), (30, 12, 0, 1, 1)")}));
        production::registrujForme();
    }
    void cleanup() { f.reset(); }

    void picksPricesSumsAndWritesNothing()
    {
        // The whole table as it stood beforehand, compared again at the end.
        const QString pre = f->redovi(QStringLiteral("SastavSt"), QStringLiteral("*"), QStringLiteral("SifraSastav"));
        QString prva, druga, iznos, boja99, boja98, normalna, kolicina995, kolicina994;
        bool prikazUkljucen = false;
        QTimer::singleShot(0, [&] {
            auto* w = qobject_cast<frmReklasacijaSastav*>(QApplication::activeModalWidget());
            // Without the window the locals keep their initial values, and the checks after the
            // call fail on them.
            if (!w)
                return;
            w->activateWindow();
            if (!QTest::qWaitForWindowActive(w))
                return;
            w->txtArtikalSifra->setFocus();
            kucaj(QStringLiteral("30"));
            // Read before quantity and price are typed: finding the composite is enough to enable
            // the button.
            prikazUkljucen = w->btnPrikaz->isEnabled();
            kucaj(QStringLiteral("10"));
            kucaj(QStringLiteral("10.00"));
            QTest::mouseClick(w->btnPrikaz, Qt::LeftButton);
            prva = cene(w->rsSastav());
            // A new price shows in the amount, not in the prices shown.
            w->txtArtikal[1]->setFocus();
            // 10 × 12.3457 = 123.457, shown as 123,46. After the next click the prices are 12.3457
            // × 0.35 = 4.3210 and 12.3457 × 0.33 = 4.0741.
            kucaj(QStringLiteral("12.3457"));
            iznos = w->txtArtikal[2]->text();
            QTest::mouseClick(w->btnPrikaz, Qt::LeftButton);
            druga = cene(w->rsSastav());
            // Back to 10, so that the sums below are measured against 10 × 10 = 100.00.
            w->txtArtikal[1]->setFocus();
            kucaj(QStringLiteral("10"));
            QTest::mouseClick(w->btnPrikaz, Qt::LeftButton);
            // The first component's quantity typed into its cell: 99.99 of
            // 100.00 is within the cent, 99.98 is not.
            normalna = w->txtArtikal[2]->palette().color(QPalette::Base).name();
            // 28.5686 × 3.50 = 99.9901, shown as 99,99; 28.5657 × 3.50 = 99.97995, shown as 99,98.
            // The second component adds nothing, so its quantity does not start from the stored 1.
            test::kucajUCeliju(w->grid, 0, 4, QStringLiteral("28.5686"));
            boja99 = boja(w->txtArtikal[3]);
            test::kucajUCeliju(w->grid, 0, 4, QStringLiteral("28.5657"));
            boja98 = boja(w->txtArtikal[3]);
            // Against 10 ordered: 9.95 of the lines is within, 9.94 is not.
            test::kucajUCeliju(w->grid, 0, 4, QStringLiteral("9.95"));
            kolicina995 = boja(w->txtArtikal[4]);
            test::kucajUCeliju(w->grid, 0, 4, QStringLiteral("9.94"));
            kolicina994 = boja(w->txtArtikal[4]);
            // The quantity handed back must be this one, not the 9.94 of the colour check. OK
            // accepts it although both sums are off: red warns but does not block.
            test::kucajUCeliju(w->grid, 0, 4, QStringLiteral("28.5657"));
            QTest::mouseClick(w->OKButton, Qt::LeftButton);
        });
        // Returns once the picker is closed, which keeps the locals captured by reference alive
        // while the timer's code runs. The form object outlives its closing, so its results can be
        // read here and the test deletes it.
        const app::Ishod i = app::pokusajFormu(QStringLiteral("frmReklasacijaSastav"), {5, false}, true);
        QPointer<QObject> birac = i.forma;
        QVERIFY(birac);
        QVERIFY(prikazUkljucen);
        // The line with coefficient 0 is not shown.
        QCOMPARE(prva, QStringLiteral("10 3.5000|11 3.3000"));
        QCOMPARE(druga, QStringLiteral("10 4.3210|11 4.0741"));
        QCOMPARE(iznos, QStringLiteral("123,46"));  // the program's decimal comma
        QCOMPARE(boja99, QStringLiteral("99,99 ") + normalna);
        QCOMPARE(boja98, QStringLiteral("99,98 ") + QColor(Qt::red).name());
        QCOMPARE(kolicina995, QStringLiteral("9.95 ") + normalna);
        QCOMPARE(kolicina994, QStringLiteral("9.94 ") + QColor(Qt::red).name());
        QVERIFY(birac->property("bOk").toBool());
        QCOMPARE(birac->property("lSifraSast").toInt(), 30);
        QCOMPARE(MojModul::NzIznos(birac->property("curKolicina")), Money::fromInt(10));
        QCOMPARE(MojModul::NzIznos(birac->property("curNabCena")), Money::fromInt(10));
        auto* rs = qobject_cast<ado::Recordset*>(birac->property("rsSastav").value<QObject*>());
        QVERIFY(rs);
        QCOMPARE(rs->recordCount(), 2);
        rs->moveFirst();
        // Money units are ten-thousandths, so 285657 is 28.5657.
        QCOMPARE(MojModul::ZaokruziIznos(rs->value(QStringLiteral("Kolicina")), 4), Money::fromUnits(285657));
        QCOMPARE(master::cArtikal()->Sifra(), 30);
        // Deleted before the table is compared, so a write made while the form is destroyed would
        // be caught too.
        delete birac.data();
        QCOMPARE(f->redovi(QStringLiteral("SastavSt"), QStringLiteral("*"), QStringLiteral("SifraSastav")), pre);
    }

    // The costing's command builds its reclassification from what the
    // picker hands back: the composite out at the typed price, the
    // components with a quantity in at theirs.
    void reclassificationFromThePicker()
    {
        // The costing document R-1 has a header but no lines, so every line found afterwards came
        // from the command.
        QVERIFY(f->izvrsi({test::ProizvodnjaFixture::objekat("S1", "Prodavnica", 3, 0, "1320", "1329", "6120", "6125",
                                                             "5010", "9000", ""),
                           QStringLiteral("INSERT INTO KalkMP0 (Broj, Promena, Dokument, Datum, Objekat, U_Objekat, "
                                          "IznosZtr) VALUES (5, 114, 'R-1', '2025-03-10', 'S1', '01', 0)")}));
        costing::frmKalkMp::registrujMaleOperacije();
        QPointer<costing::frmKalkMp> k = new costing::frmKalkMp;
        qint32 tip = 114, protokol = 0;
        QString broj = QStringLiteral("R-1");
        QVERIFY2(k->Prikaz(tip, broj, protokol), qPrintable(f->messages.texts().join(u'|')));
        QTimer::singleShot(0, [&] {
            auto* w = qobject_cast<frmReklasacijaSastav*>(QApplication::activeModalWidget());
            if (!w)
                return;
            w->activateWindow();
            if (!QTest::qWaitForWindowActive(w))
                return;
            w->txtArtikalSifra->setFocus();
            kucaj(QStringLiteral("30"));
            kucaj(QStringLiteral("2"));
            kucaj(QStringLiteral("10"));
            QTest::mouseClick(w->btnPrikaz, Qt::LeftButton);
            // Row 1 is component 11. Component 10 is left without a quantity and must not reach
            // the document.
            test::kucajUCeliju(w->grid, 1, 4, QStringLiteral("3"));
            QTest::mouseClick(w->OKButton, Qt::LeftButton);
        });
        const app::Ishod i = app::otvoriFormu(QStringLiteral("frmKalkMp.ReklasacijaIzSastavnice"),
                                              {QVariant::fromValue<QObject*>(k.data())});
        QVERIFY(i.uspeh);
        // The composite leaves as -2 at the typed 10.00; component 11 enters as 3 at 10 × 0.33 =
        // 3.30.
        QCOMPARE(f->redovi(QStringLiteral("KalkMP"), QStringLiteral("RedBroj, Sifra, Kolicina, FakCena"),
                           QStringLiteral("RedBroj")),
                 QStringLiteral("1 30 -2 10.00|2 11 3 3.30"));
        QCOMPARE(f->redovi(QStringLiteral("SastavSt"), QStringLiteral("SifraSastav, Kolicina, NabCena"),
                           QStringLiteral("SifraSastav")),
                 QStringLiteral("10 1 1.00|11 1 1.00|12 1 1.00"));
        delete k.data();
    }

    // The composite found by its id, its 13-digit barcode or its code.
    void lookupByIdBarcodeOrCode_data()
    {
        QTest::addColumn<QString>("kod");
        QTest::newRow("id") << QStringLiteral("30");
        QTest::newRow("barcode") << QStringLiteral("3860000000301");
        QTest::newRow("code") << QStringLiteral("S");
    }
    void lookupByIdBarcodeOrCode()
    {
        QFETCH(QString, kod);
        QVERIFY(f->izvrsi({QStringLiteral("UPDATE Artikli SET Barkod = '3860000000301' WHERE Sifra = 30")}));
        // Neither initial value can pass, so a window that never opened fails the test.
        int nadjen = -1;
        bool prikaz = false;
        QTimer::singleShot(0, [&] {
            auto* w = qobject_cast<frmReklasacijaSastav*>(QApplication::activeModalWidget());
            if (!w)
                return;
            w->activateWindow();
            if (!QTest::qWaitForWindowActive(w))
                return;
            w->txtArtikalSifra->setFocus();
            kucaj(kod);
            // Read while the window is still open, straight after the Tab that runs the lookup.
            nadjen = w->lSifraSast;
            prikaz = w->btnPrikaz->isEnabled();
            QTest::mouseClick(w->CancelButton, Qt::LeftButton);
        });
        const app::Ishod i = app::pokusajFormu(QStringLiteral("frmReklasacijaSastav"), {5, false}, true);
        // Freed before the comparisons, since a failing one returns from the test at once.
        delete i.forma;
        QCOMPARE(nadjen, 30);
        QVERIFY(prikaz);
    }

    // Odustani: nothing handed back.
    void cancel()
    {
        // A mouse click needs no keyboard focus, so this test does not wait for the window to
        // become active.
        QTimer::singleShot(0, [&] {
            if (auto* w = qobject_cast<frmReklasacijaSastav*>(QApplication::activeModalWidget()))
                QTest::mouseClick(w->CancelButton, Qt::LeftButton);
        });
        const app::Ishod i = app::pokusajFormu(QStringLiteral("frmReklasacijaSastav"), {5, true}, true);
        QVERIFY(i.forma);
        QVERIFY(!i.forma->property("bOk").toBool());
        delete i.forma;
    }
};

VRK_TEST_MAIN(TstFrmReklasacijaSastav)
#include "tst_frmreklasacijasastav.moc"
