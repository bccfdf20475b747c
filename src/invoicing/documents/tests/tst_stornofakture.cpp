// The storno of a posted goods invoice chosen from the form's menu with the
// mouse, on both databases: afterwards the form stands on the new document
// with its lines, not posted, so that the next command acts on it.
#include "testsupport/TestMain.h"
#include "invoicing/documents/frmFaktura.h"
#include "invoicing/tests/InvoicingFixture.h"

#include "core/registry/Forme.h"
#include "core/session/AppState.h"
#include "core/session/PravaKorisnika.h"
#include "core/settings/Opcije.h"
#include "invoicing/engine/Faktura.h"
#include "platform/ado/Recordset.h"
#include "platform/grid/DataGrid.h"
#include "platform/navigator/RecordNavigator.h"

#include <QtCore/QPointer>
#include <QtGui/QAction>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLabel>
#include <QtWidgets/QMenu>
#include <QtWidgets/QMenuBar>

using namespace vrk;
using invoicing::frmFaktura;

namespace {
// Compared with the whole panel text, so any change in the wording the form writes there fails the
// test.
const QString kFiskalizovan = QStringLiteral("DOKUMENT JE FISKALIZOVAN I ZAKLJUCEN I NISU DOZVOLJENE IZMJENE");
}

// Each test method runs once per row from initTestCase_data. init builds a new fixture with the
// same two invoices every time, so the numbers checked in one test don't depend on what another
// has inserted.
class TstStornoFakture : public QObject
{
    Q_OBJECT
    std::unique_ptr<test::InvoicingFixture> f;
    // QPointer turns null when a form is destroyed elsewhere, so cleanup can skip it instead of
    // deleting it twice.
    QList<QPointer<frmFaktura>> forme;

    // Opens the form by its registered name, which works only after initTestCase has called
    // registruj. Returns null when the result is not a frmFaktura, so callers check it before use.
    frmFaktura* otvori()
    {
        const app::Ishod i = app::otvoriFormu(QStringLiteral("frmFaktura.Prikaz"), {225});
        auto* forma = qobject_cast<frmFaktura*>(i.forma);
        if (!forma)
            return nullptr;
        forme << forma;
        // A timeout only warns and the form is still returned; the caller's own checks then decide
        // whether the test fails.
        if (!QTest::qWaitFor([forma] { return forma->bUcitano; }, 5000))
            qWarning("lista nije stigla");
        return forma;
    }

private slots:
    void initTestCase_data() { test::addDialectRows(); }
    void initTestCase() { frmFaktura::registruj(); }
    void init()
    {
        // The dialect comes from the global data table, so it is fetched here and not in the
        // tests.
        QFETCH_GLOBAL(int, dialect);
        f = std::make_unique<test::InvoicingFixture>();
        if (!f->openWorking(dialect)) {
            f.reset();
            QSKIP("VRK_TEST_PG is not set, PostgreSQL case skipped");
        }
        QVERIFY(f->pripremiSve());
        // Invoice 1 is posted, with one line of 5 x 2 = 10; invoice 2 is not posted, with one line
        // of 2 x 2 = 4. The tests rely on these numbers: a new document must have Broj above 2, a
        // copy makes three heads, and the storno line shows -5.
        QVERIFY(f->izvrsi({
            QStringLiteral("INSERT INTO VrstePromena (Promena, OpisPromene, VrstaNaloga, UI, KnjigaTK, Zalihe, Interni, "
                           "KnjigaPDV, KFinansijsko, Duzina, Broj) VALUES (225, 'Faktura', 20, 'I', 0, 1, 0, 0, 0, 6, 0)"),
            QStringLiteral("INSERT INTO Objekat (Objekat, Naziv, Tip, TipCene) VALUES ('01', 'Magacin', 2, 0)"),
            QStringLiteral("INSERT INTO Racun0 (Broj, Dokument, Promena, Datum, Objekat, Partner, Knjizeno, Dana, Iznos) "
                           "VALUES (1, 'F0001', 225, '2024-05-10', '01', '0001', 1, 0, 10)"),
            QStringLiteral("INSERT INTO Racun0 (Broj, Dokument, Promena, Datum, Objekat, Partner, Knjizeno, Dana, Iznos) "
                           "VALUES (2, 'F0002', 225, '2024-05-11', '01', '0001', 0, 0, 4)"),
            QStringLiteral("INSERT INTO Racun (Broj, RedBroj, Sifra, Kolicina, Cena, Rabat, Stopa, Porez, Iznos, Tarifa) "
                           "VALUES (1, 1, 10, 5, 2, 0, 21, 1, 10, 'P1')"),
            QStringLiteral("INSERT INTO Racun (Broj, RedBroj, Sifra, Kolicina, Cena, Rabat, Stopa, Porez, Iznos, Tarifa) "
                           "VALUES (2, 1, 11, 2, 2, 0, 21, 1, 4, 'P1')"),
        }));
        // Rights and options are global to the process, so they are set again before each test.
        app::prava() = app::PravaKorisnika{};
        app::prava().PravoSuperuser = true;
        app::opcije().OpcijaOmra = false;
        app::appState().Godina = QStringLiteral("2024");
    }
    void cleanup()
    {
        for (auto& p : forme)
            if (p) {
                // With delete-on-close switched off, close() leaves the object alive and the
                // explicit delete below is the only one.
                p->setAttribute(Qt::WA_DeleteOnClose, false);
                // A test that stops early can leave the form in lines mode, so it goes back to
                // browsing before it is closed.
                p->Navigator->setFormMode(RecordNavigator::BrowseMode);
                p->close();
                delete p;
            }
        forme.clear();
        app::prava() = app::PravaKorisnika{};
        // The fixture goes last, after the forms that work on its database.
        f.reset();
    }

    void formStandsOnTheStorno()
    {
        // Set before the form opens, so that the list it loads already carries the fiscal code.
        QVERIFY(f->izvrsi({QStringLiteral("UPDATE Racun0 SET Jikr = 'JIKR-1' WHERE Broj = 1")}));
        frmFaktura* forma = otvori();
        QVERIFY(forma);
        forma->show();
        QVERIFY(QTest::qWaitForWindowExposed(forma));
        QVERIFY(forma->rs0->find(QStringLiteral("Broj = 1"), 0, ado::SearchDirection::Forward, ado::FindStart::First));
        // Lets the form react to the move in its recordset before its current number is read.
        QCoreApplication::processEvents();
        QCOMPARE(forma->lBrojRacuna, 1);
        QVERIFY(forma->lblKnjizeno->isVisible());
        // What the status bar says of the invoice stornoed (its lock, put
        // there when its lines were opened) is not the new document's.
        forma->Navigator->doAction(RecordNavigator::Lines);
        QCOMPARE(forma->Navigator->formMode(), int(RecordNavigator::LinesMode));
        QCOMPARE(f->panel.tekst, kFiskalizovan);
        // The same action leaves lines mode again, and the lock text is expected to stay, so the
        // empty panel checked at the end must come from the storno.
        forma->Navigator->doAction(RecordNavigator::Lines);
        QCOMPARE(f->panel.tekst, kFiskalizovan);

        // stavka is a zero-based index into mnuRac, so 0 is the entry numbered 1. A failed wait
        // returns only from the lambda: the failure is recorded but the test body goes on.
        auto izMenija = [forma](int stavka) {
            QTest::mouseClick(forma->meni, Qt::LeftButton, {},
                              forma->meni->actionGeometry(forma->mnuRacun->menuAction()).center());
            QTRY_VERIFY(forma->mnuRacun->isVisible());
            QTest::mouseClick(forma->mnuRacun, Qt::LeftButton, {},
                              forma->mnuRacun->actionGeometry(forma->mnuRac[size_t(stavka)]).center());
            QCoreApplication::processEvents();
        };
        // The invoice printed first ("1. Štampa"): the form keeps it as the
        // document to come back to once its list is read again.
        izMenija(0);
        QCOMPARE(forma->lBrojRacuna, 1);

        // Cleared so that the count below covers only the storno's messages; the answer has to be
        // set before the click that leads to the question.
        f->messages.clear();
        f->messages.answer(MsgYes);  // "Storno"
        izMenija(1);  // "2. Storno računa"
        QTRY_VERIFY2(f->messages.shown().size() >= 2, qPrintable(f->messages.texts().join(u'|')));
        const int novi = f->con().scalar(QStringLiteral("SELECT Broj FROM Racun0 WHERE Dokument = 'F0001Stor'")).toInt();
        // The seeded heads hold 1 and 2, so a real storno is at least 3, and a lookup that yields
        // 0 fails here too.
        QVERIFY2(novi > 2, qPrintable(f->messages.texts().join(u'|')));
        QCOMPARE(MojModul::NzTekst(forma->rs0->value(QStringLiteral("Dokument"))), QStringLiteral("F0001Stor"));
        // The recordset row and the form's own number are checked separately, because later
        // commands depend on both agreeing.
        QCOMPARE(forma->lBrojRacuna, novi);
        QVERIFY(!forma->lblKnjizeno->isVisible());
        QVERIFY2(f->panel.tekst.isEmpty(), qPrintable(f->panel.tekst));
        // Its one line, with the quantity negated, is what the lines grid shows.
        QCOMPARE(forma->grdStavke->rowCount(), 1);
        // Searches the displayed text of every column, so column order and decimals don't matter:
        // -5 and -5,00 both match, while an amount of -10 does not.
        bool minusPet = false;
        for (int k = 0; k < forma->grdStavke->viewModel()->columnCount(); ++k)
            minusPet = minusPet || forma->grdStavke->viewModel()->index(0, k).data().toString().startsWith(u"-5");
        QVERIFY(minusPet);
    }

    // The copy into a new document ("Novi"), then a print: the form stands
    // on the copy, not on the source it had printed before.
    void formStandsOnTheCopyAfterAPrint()
    {
        frmFaktura* forma = otvori();
        QVERIFY(forma);
        forma->show();
        QVERIFY(QTest::qWaitForWindowExposed(forma));
        QVERIFY(forma->rs0->find(QStringLiteral("Broj = 2"), 0, ado::SearchDirection::Forward, ado::FindStart::First));
        QCoreApplication::processEvents();
        auto izMenija = [forma](int stavka) {
            QTest::mouseClick(forma->meni, Qt::LeftButton, {},
                              forma->meni->actionGeometry(forma->mnuRacun->menuAction()).center());
            QTRY_VERIFY(forma->mnuRacun->isVisible());
            QTest::mouseClick(forma->mnuRacun, Qt::LeftButton, {},
                              forma->mnuRacun->actionGeometry(forma->mnuRac[size_t(stavka)]).center());
            QCoreApplication::processEvents();
        };
        izMenija(0);  // "1. Štampa" of the source
        QCOMPARE(forma->lBrojRacuna, 2);
        f->messages.clear();
        f->messages.answer(MsgNo);  // "Novi"
        // Index 8 is the ninth menu entry.
        izMenija(8);
        // Two seeded heads plus one copy; a second copy would fail the test as well.
        QTRY_VERIFY2(f->con().scalar(QStringLiteral("SELECT COUNT(*) FROM Racun0")).toInt() == 3,
                     qPrintable(f->messages.texts().join(u'|')));
        const int novi = f->con().scalar(QStringLiteral("SELECT MAX(Broj) FROM Racun0")).toInt();
        // The copy's document number is read from the database, as the test does not assume how it
        // is assigned.
        const QString dokument =
            f->con().scalar(QStringLiteral("SELECT Dokument FROM Racun0 WHERE Broj = ?"), {novi}).toString();
        QCOMPARE(forma->lBrojRacuna, novi);
        QCOMPARE(MojModul::NzTekst(forma->rs0->value(QStringLiteral("Dokument"))), dokument);
        // Printing again is the step that would bring back invoice 2 if the form still remembered
        // it, hence the repeated checks.
        izMenija(0);  // "1. Štampa" of the copy
        QCOMPARE(forma->lBrojRacuna, novi);
        QCOMPARE(MojModul::NzTekst(forma->rs0->value(QStringLiteral("Dokument"))), dokument);
        QCOMPARE(forma->grdStavke->rowCount(), 1);
    }
};

// The .moc include that follows is needed because the Q_OBJECT class is defined in a .cpp file.
VRK_TEST_MAIN(TstStornoFakture)
#include "tst_stornofakture.moc"
