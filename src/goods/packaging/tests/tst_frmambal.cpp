// The packaging documents window headless on both databases, driven
// through its navigator, boxes, grid and buttons: opening a book without
// the tables, a new document's number and type, the captions by the
// direction, a line per code, a header with lines kept, numbers taken at
// save by two windows, the print; and the report tab's criteria, balance,
// card and their titles.
#include "testsupport/TestMain.h"
#include "../../tests/GridUnos.h"
#include "AmbalazaFixture.h"

#include "core/launch/RunControls.h"
#include "goods/packaging/frmAmbal.h"
#include "platform/grid/DataGridColumn.h"
#include "platform/navigator/RecordNavigator.h"
#include "goods/packaging/AmbalazaEvidencija.h"
#include "reports/engine/DefinitionLoader.h"
#include "reports/engine/Document.h"
#include "reports/engine/Report.h"
#include "reports/engine/ReportError.h"
#include "reports/engine/ReportField.h"
#include "reports/window/frmIzvestaji.h"
#include "reports/window/frmPrint.h"
#include "testsupport/StatusPanelZaTest.h"

#include <QtCore/QPointer>
#include <QtCore/QTimer>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTabBar>
#include <QtWidgets/QTabWidget>
#include <QtWidgets/QToolButton>

using namespace vrk;
using goods::frmAmbal;

namespace tst_frmambal_detail {

// Clicks a navigator button found by its object name. A button that is missing or disabled fails
// with that name as the message. The check ends only this helper, so the calling test runs on,
// already marked as failed.
void klik(RecordNavigator* nav, const char* dugme)
{
    auto* b = nav->findChild<QToolButton*>(QLatin1String(dugme));
    QVERIFY2(b && b->isEnabled(), dugme);
    QTest::mouseClick(b, Qt::LeftButton);
}

// Replaces a box's text by keys alone. Delete is pressed on its own because an empty text sends no
// key that would overwrite the selection. The closing Tab moves the focus on, so the window's
// handling of a left field runs before the caller looks at the result.
void upisi(QLineEdit* e, const QString& tekst)
{
    e->setFocus();
    e->selectAll();
    QTest::keyClick(e, Qt::Key_Delete);
    QTest::keyClicks(e, tekst);
    QTest::keyClick(e, Qt::Key_Tab);
}

} // namespace tst_frmambal_detail

using namespace tst_frmambal_detail;

// Drives one window per test over a book that init builds anew and cleanup drops, so document
// numbers start from an empty book each time. Helper otvori opens the window and novi saves a
// header through it.
class TstFrmAmbal : public QObject
{
    Q_OBJECT
    std::unique_ptr<test::AmbalazaFixture> f;
    // Turns null when the window is destroyed, so cleanup can delete it even if the test opened
    // none.
    QPointer<frmAmbal> w;

    // Opens the window on the given connection, or on the fixture's when none is given. Only a
    // window on the fixture's connection is remembered for cleanup; one opened on another
    // connection belongs to the caller. Returns null if the book cannot be opened.
    frmAmbal* otvori(ado::Connection* con = nullptr)
    {
        auto* x = new frmAmbal(nullptr, con ? con : &f->con());
        if (!x->OtvoriDB()) {
            delete x;
            return nullptr;
        }
        x->resize(900, 640);
        x->show();
        // Typing and focus checks need an active window. One that does not become active in time
        // leaves a warning and the test goes on.
        x->activateWindow();
        if (!QTest::qWaitForWindowActive(x))
            qWarning("the window did not become active");
        if (!con)
            w = x;
        return x;
    }
    // A new header saved with the type typed; its document number.
    QString novi(frmAmbal* x, const QString& vrsta)
    {
        // The partner and the type are typed before the save, and the number is read after it,
        // since the number shown on a new document may still change when it is saved.
        klik(x->Navigator, "cmdNovi");
        upisi(x->txtZagl[1], QStringLiteral("000100"));
        upisi(x->txtZagl[7], vrsta);
        klik(x->Navigator, "cmdUpis");
        return x->txtZagl[0]->text();
    }

private slots:
    // The rows are global data, so each test below runs once for every database row added here.
    void initTestCase_data() { test::addDialectRows(); }
    void init()
    {
        QFETCH_GLOBAL(int, dialect);
        f = std::make_unique<test::AmbalazaFixture>();
        // Dialect 3 is the PostgreSQL case. It is skipped only when no server is configured; a
        // configured server that fails to prepare is a failure like that of the other database.
        // The fixture is released first because both macros return from here.
        if (!f->pripremiAmbalazu(dialect)) {
            const bool pg = dialect == 3;
            f.reset();
            if (pg && test::postgresServerSpec().isEmpty())
                QSKIP("VRK_TEST_PG is not set, PostgreSQL case skipped");
            QFAIL("fixture");
        }
    }
    void cleanup()
    {
        // The window goes before the fixture, whose connection it works on.
        delete w.data();
        f.reset();
    }

    void aBookWithoutTheTablesGetsThem()
    {
        QVERIFY(f->izvrsi({QStringLiteral("DROP TABLE Ambal"), QStringLiteral("DROP TABLE Ambalaza")}));
        // Opening still succeeds here: the missing tables are created, the user is told to leave
        // and come in again, and the code list starts with no rows.
        QVERIFY(otvori());
        QCOMPARE(f->messages.last().text, QStringLiteral("Odgovarajuce tabele za unos ambalaze kreirane, molimo vas "
                                                         "izadjite iz maske za unos i ponovo udjite."));
        QCOMPARE(f->broj(QStringLiteral("SELECT COUNT(*) FROM Ambalaza")), 0);
        QCOMPARE(w->tbsOpcije->currentIndex(), 1);
        QCOMPARE(w->windowTitle(), QStringLiteral("Evidencija Ambalaže"));
    }

    void newDocumentsNumberTypeAndCaptions()
    {
        QVERIFY(otvori());
        // An empty book gives Broj 1, written out as A-0001.
        QCOMPARE(novi(w, QStringLiteral("121")), QStringLiteral("A-0001"));
        QCOMPARE(f->redovi(QStringLiteral("SELECT Broj, Dokument, Partner, Promena FROM Ambal0")),
                 QStringList{QStringLiteral("1|A-0001|000100|121")});
        QCOMPARE(w->lblPartner->text(), QStringLiteral("Kupac Novi Sad"));
        // Columns 2 and 3 keep their places while their captions change with the direction. Type
        // 121 brings packaging in, so column 2 reads as delivered and column 3 as returned; the
        // outgoing type below swaps them.
        QCOMPARE(w->grdStavke->column(2)->caption(), QStringLiteral("Isporučeno"));
        QCOMPARE(w->grdStavke->column(3)->caption(), QStringLiteral("Vraćeno"));
        // Anything but 121 is a delivery.
        const char* const vrste[] = {"abc", "0", "5", ""};
        // Each text is tried on a new document that is then cancelled. Leaving the type box turns
        // letters, zero, another number and an empty box alike into 221. The tabs stay disabled
        // while the new document is open.
        for (const char* v : vrste) {
            klik(w->Navigator, "cmdNovi");
            QVERIFY(!w->tbsOpcije->tabBar()->isEnabled());
            upisi(w->txtZagl[7], QLatin1String(v));
            QCOMPARE(w->txtZagl[7]->text(), QStringLiteral("221"));
            klik(w->Navigator, "cmdOdustani");
        }
        QVERIFY(w->tbsOpcije->tabBar()->isEnabled());
        // The cancelled documents used up no number, so the second saved one is A-0002. Its typed
        // 9 becomes 221, which swaps the captions.
        QCOMPARE(novi(w, QStringLiteral("9")), QStringLiteral("A-0002"));
        QCOMPARE(w->grdStavke->column(2)->caption(), QStringLiteral("Vraćeno"));
        QCOMPARE(w->grdStavke->column(3)->caption(), QStringLiteral("Isporučeno"));

        // Four digits at least, never cut.
        QVERIFY(f->izvrsi({QStringLiteral("INSERT INTO Ambal0 (Broj, Dokument, Promena) VALUES (12344, 'X', 200)")}));
        // The number follows the highest Broj in the book, not the count of documents: 12344 + 1
        // gives A-12345, with all five digits kept.
        QCOMPARE(novi(w, QStringLiteral("121")), QStringLiteral("A-12345"));
    }

    void linesOnePerCodeAndTheHeaderKeepsThem()
    {
        QVERIFY(f->dokument(1, QDate(2024, 1, 10), QStringLiteral("01"), QStringLiteral("000100"), 200, {}));
        QVERIFY(otvori());
        // A type of exactly 200 receives.
        QCOMPARE(w->grdStavke->column(2)->caption(), QStringLiteral("Isporučeno"));
        DataGrid* g = w->grdStavke;
        QVERIFY(g->allowAddNew());
        // The document has no lines, so row 0 is the line for a new one. Column 0 is the code, 1
        // its name, and 2 and 3 the quantities.
        QVERIFY(test::kucajUCeliju(g, 0, 0, QStringLiteral("1")));
        QVERIFY(test::kucajUCeliju(g, 0, 2, QStringLiteral("12")));
        // Clicking into another row leaves the edited one, and that is what writes it. The events
        // are processed before the table is read.
        test::klikniCeliju(g, 1, 0);
        QCoreApplication::processEvents();
        QCOMPARE(f->redovi(QStringLiteral("SELECT Broj, Sifra, Ulaz FROM Ambal")), QStringList{QStringLiteral("1|1|12")});
        // The line just written shows its code's name, as it is stored.
        QCOMPARE(g->viewModel()->index(0, 1).data().toString(), QStringLiteral("Flasa"));
        // The same code again is refused by the key.
        QVERIFY(test::kucajUCeliju(g, 1, 0, QStringLiteral("1")));
        QVERIFY(test::kucajUCeliju(g, 1, 2, QStringLiteral("3")));
        // Leaving the row tries to write the second line with code 1. The count stays at 1, and
        // Esc then drops the refused row so that the steps below start from a clean new line.
        test::klikniCeliju(g, 0, 0);
        QCoreApplication::processEvents();
        QCOMPARE(f->broj(QStringLiteral("SELECT COUNT(*) FROM Ambal")), 1);
        QTest::keyClick(g->view(), Qt::Key_Escape);
        QCoreApplication::processEvents();

        // The code drops down from the new line (Alt+Down); Enter takes it.
        test::StatusPanelZaTest panel;
        // The global pointer now refers to a local object, so it is set back to null further down,
        // before the panel goes out of scope.
        app::statusPanel() = &panel;
        // The click lands on a quantity of the new line, yet the current cell becomes column 0,
        // because a line needs its code first. The status panel shows the hint for that column.
        test::klikniCeliju(g, g->rowCount(), 2);
        QCoreApplication::processEvents();
        QCOMPARE(g->currentColumn(), 0);
        QCOMPARE(panel.tekst, QStringLiteral("Unesite šifru ambalaže ili pritisnite Alt + StrelicaDole"));
        QTest::keyClick(g->view(), Qt::Key_Down, Qt::AltModifier);
        QVERIFY(w->DropAmbalaza->isVisible());
        // One step down and Enter take code 2, whose name Bure is checked below.
        QTest::keyClick(w->DropAmbalaza->view(), Qt::Key_Down);
        QTest::keyClick(w->DropAmbalaza->view(), Qt::Key_Return);
        QVERIFY(!w->DropAmbalaza->isVisible());
        QVERIFY(test::kucajUCeliju(g, 1, 3, QStringLiteral("4")));
        test::klikniCeliju(g, 0, 0);
        QCoreApplication::processEvents();
        app::statusPanel() = nullptr;
        // A quantity that was not typed is stored as null and reads as "-" here, unlike a typed
        // zero.
        QCOMPARE(f->redovi(QStringLiteral("SELECT Sifra, Ulaz, Izlaz FROM Ambal ORDER BY Sifra")),
                 (QStringList{QStringLiteral("1|12|-"), QStringLiteral("2|-|4")}));
        QCOMPARE(g->rowCount(), 2);
        QCOMPARE(g->viewModel()->index(1, 1).data().toString(), QStringLiteral("Bure"));

        // A header with lines is not deleted: the database says why.
        const int prije = int(f->messages.texts().size());
        // Only the arrival of another message is checked, not its words, since they come from the
        // database.
        klik(w->Navigator, "cmdBrisanje");
        QVERIFY(f->messages.texts().size() > prije);
        QCOMPARE(f->broj(QStringLiteral("SELECT COUNT(*) FROM Ambal0")), 1);
    }

    void twoWindowsAddingTakeDistinctNumbers()
    {
        QVERIFY(otvori());
        // The second workstation on its own connection to the same book.
        ado::Connection druga;
        // The connection is declared before the second window, so it is still open when that
        // window is destroyed.
        QVERIFY(druga.open(f->database->spec()));
        std::unique_ptr<frmAmbal> w2(otvori(&druga));
        QVERIFY(w2);
        klik(w->Navigator, "cmdNovi");
        klik(w2->Navigator, "cmdNovi");
        // Both windows offer A-0001, because the number shown for a new document is only a
        // proposal and reserves nothing.
        QCOMPARE(w->txtZagl[0]->text(), QStringLiteral("A-0001"));
        QCOMPARE(w2->txtZagl[0]->text(), QStringLiteral("A-0001"));
        upisi(w->txtZagl[7], QStringLiteral("121"));
        klik(w->Navigator, "cmdUpis");
        upisi(w2->txtZagl[7], QStringLiteral("221"));
        // The second save finds number 1 taken by the first window and writes Broj 2 with A-0002,
        // although A-0001 was on screen.
        klik(w2->Navigator, "cmdUpis");
        QCOMPARE(f->redovi(QStringLiteral("SELECT Broj, Dokument, Promena FROM Ambal0 ORDER BY Broj")),
                 (QStringList{QStringLiteral("1|A-0001|121"), QStringLiteral("2|A-0002|221")}));
        w2.reset();
    }

    void printOfADocument()
    {
        QVERIFY(f->dokument(1, QDate(2024, 1, 10), QStringLiteral("01"), QStringLiteral("000100"), 221, {}));
        QVERIFY(otvori());
        // A document without lines gives a message instead of a preview.
        klik(w->Navigator, "cmdStampa");
        QCOMPARE(f->messages.last().text, QStringLiteral("Nema podataka za izvestaj"));

        // With lines: a delivery prints as "Otpremnica", what went out as
        // delivered.
        QVERIFY(f->izvrsi({QStringLiteral("INSERT INTO Ambal (Broj, Sifra, Ulaz, Izlaz) VALUES (1, 5, 1, 12)")}));
        QString izvestaj, naslov;
        QTimer t;
        t.setInterval(5);
        // The preview is modal and may hold the click below until it closes, so a timer reads it
        // from inside its event loop. The report name and title come from the report window among
        // the top-level widgets; closing the preview lets the test continue.
        connect(&t, &QTimer::timeout, this, [&] {
            if (auto* p = qobject_cast<reports::frmPrint*>(QApplication::activeModalWidget())) {
                for (QWidget* x : QApplication::topLevelWidgets())
                    if (auto* r = qobject_cast<reports::frmIzvestaji*>(x)) {
                        izvestaj = r->imeIzvestaja();
                        naslov = r->NaslovDokumenta;
                    }
                p->close();
            }
        });
        // The timer has to run before the click, or nothing would close the preview.
        t.start();
        klik(w->Navigator, "cmdStampa");
        // Waits for the case where the preview appears only after the click has returned.
        QTRY_VERIFY_WITH_TIMEOUT(!izvestaj.isEmpty(), 5000);
        t.stop();
        QCOMPARE(izvestaj, QStringLiteral("AmbalazaD"));
        QCOMPARE(naslov, QStringLiteral("Otpremnica"));

        // The shipped layout renders the print's rows with its two captions.
        reports::ReportError greska;
        auto r = reports::DefinitionLoader::load(QStringLiteral(VRK_REPORT_DEFINITIONS "/Fakture.xml"),
                                                 QStringLiteral("AmbalazaD"), &greska);
        QVERIFY2(r, qPrintable(greska.message()));
        ado::Recordset rs;
        QString why;
        QVERIFY2(goods::ambalaza::OtvoriStampu(f->con(), 1, rs, why), qPrintable(why));
        // The layout is loaded here without the window, so the caption for the outgoing quantity
        // is set by hand.
        r->field(QStringLiteral("lblIzlaz"))->setText(QStringLiteral("Isporučeno"));
        r->setRecordset(&rs);
        reports::Document doc;
        QVERIFY2(r->render(doc) == reports::RenderStatus::Done, qPrintable(r->lastError().text() + u' ' + r->lastError().message()));
        QStringList tekstovi;
        for (const reports::Page& p : doc.pages)
            for (const reports::PageItem& i : p.items)
                if (i.kind == reports::PageItem::Text)
                    tekstovi << i.text;
        // The list is searched for whole texts, so "12" has to be an item of its own and is not
        // found inside a longer number.
        for (const char* t : {"A-0001", "Gajba", "12", "Isporučeno", "000100 Kupac"})
            QVERIFY2(tekstovi.contains(QString::fromUtf8(t)), t);
    }

    void reportTabBalanceAndCard()
    {
        // Each line is code, quantity in, quantity out. Document 1 has code 1 with 2 in and 10
        // out, and code 5 with 3 out; document 2 has code 1 with 4 in.
        QVERIFY(f->dokument(1, QDate(2024, 1, 10), QStringLiteral("01"), QStringLiteral("000123"), 221,
                            {{1, 2, 10}, {5, 0, 3}}));
        QVERIFY(f->dokument(2, QDate(2024, 2, 1), QStringLiteral("02"), QStringLiteral("000100"), 121, {{1, 4, 0}}));
        test::StatusPanelZaTest panel;
        app::statusPanel() = &panel;
        QVERIFY(otvori());
        w->tbsOpcije->tabBar()->setFocus();
        QTest::mouseClick(w->tbsOpcije->tabBar(), Qt::LeftButton, Qt::NoModifier,
                          w->tbsOpcije->tabBar()->tabRect(2).center());
        QCOMPARE(w->tbsOpcije->currentIndex(), 2);
        // The current document's location and partner, the year to today.
        QCOMPARE(w->txtIzv[0]->text(), QStringLiteral("01"));
        QCOMPARE(w->txtIzv[1]->text(), QStringLiteral("000123"));
        QVERIFY(!w->txtIzv[2]->text().isEmpty());
        // The grid stays hidden until a balance or a card is asked for.
        QVERIFY(w->grdAmbal->isHidden());

        upisi(w->txtIzv[2], QStringLiteral("1.1.2024"));
        upisi(w->txtIzv[3], QStringLiteral("31.3.2024"));
        // A code not in the list keeps the focus and says so.
        upisi(w->txtIzv[5], QStringLiteral("6"));
        QCoreApplication::processEvents();
        QCOMPARE(panel.tekst, QStringLiteral("Šifra ambalaže nije ispravna"));
        // Tab was pressed in the box, but the unknown code 6 holds the focus there until it is
        // corrected.
        QCOMPARE(QApplication::focusWidget(), w->txtIzv[5]);
        upisi(w->txtIzv[5], QStringLiteral("5"));
        QCOMPARE(panel.tekst, QStringLiteral("Ambalaža: Gajba"));
        QTest::mouseClick(w->cmdStanje[0], Qt::LeftButton);
        QVERIFY(w->grdAmbal->isVisible());
        // The caption names each criterion that is filled in, with the dates as the boxes show
        // them after they were left.
        QCOMPARE(w->grdAmbal->caption(),
                 QStringLiteral("Stanje ambalaže\r\n za Objekat 01; Poslovi partner 000123; u periodu od: %1 - %2; za "
                                "Šifru: 5Gajba")
                     .arg(w->txtIzv[2]->text(), w->txtIzv[3]->text()));
        QCOMPARE(w->grdAmbal->rowCount(), 1);
        // Balance is in minus out: code 5 of this partner has 0 in and 3 out, which gives -3.
        QCOMPARE(test::celija(w->grdAmbal, 0, 5), QStringLiteral("-3"));

        // The card of every code and partner over the period.
        upisi(w->txtIzv[0], QString());
        upisi(w->txtIzv[1], QString());
        upisi(w->txtIzv[5], QString());
        // Emptied boxes no longer limit the result. The card therefore has three rows, two lines
        // of document 1 and one of document 2, with the later document last.
        QTest::mouseClick(w->cmdStanje[1], Qt::LeftButton);
        QVERIFY(w->grdAmbal->caption().startsWith(QStringLiteral("Kartica ambalaže \r\n; u periodu od: ")));
        QCOMPARE(w->grdAmbal->rowCount(), 3);
        QCOMPARE(test::celija(w->grdAmbal, 2, 0), QStringLiteral("A-0002"));
        app::statusPanel() = nullptr;
    }
};

// The class with Q_OBJECT lives in this source file, so its generated moc code is included right
// after the main function.
VRK_TEST_MAIN(TstFrmAmbal)
#include "tst_frmambal.moc"
