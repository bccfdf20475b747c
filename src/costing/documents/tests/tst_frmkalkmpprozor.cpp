// The costing editor's window keys, its layout as the window changes size
// and its closing rule, headless on both databases over a retail costing
// "K-1" of two lines at shop "02".
#include "testsupport/TestMain.h"
#include "../../tests/KalkulacijaFixture.h"

#include "core/launch/RunControls.h"
#include "core/util/FormUtilities.h"
#include "costing/documents/frmKalkMp.h"
#include "costing/engine/PrikazRekapitulacije.h"
#include "master/partners/Partner.h"
#include "platform/ado/Connection.h"
#include "platform/grid/DataGrid.h"
#include "platform/grid/DataGridColumn.h"
#include "platform/navigator/RecordNavigator.h"
#include "platform/widgets/MaskedLineEdit.h"
#include "platform/widgets/Twips.h"
#include "ui/grid/UnosArtikla.h"
#include "ui/grid/GridAlat.h"
#include "testsupport/StatusPanelZaTest.h"

#include <QtCore/QPointer>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QFrame>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTabBar>
#include <QtWidgets/QTableView>
#include <QtWidgets/QTreeWidget>

using namespace vrk;
using costing::frmKalkMp;

namespace {

using Status = test::StatusPanelZaTest;

// Counts the key presses that reach one control.
class Prijem : public QObject
{
public:
    // The watcher is a child of the control it watches, so that control must outlive it: a stack
    // instance whose control is deleted first would be deleted twice. Qt runs the filter installed
    // last before the earlier ones on the same object, so a key missing from the list was taken
    // before the control's own filters saw it.
    explicit Prijem(QObject* o) : QObject(o) { o->installEventFilter(this); }
    QList<int> tasteri;

protected:
    bool eventFilter(QObject*, QEvent* e) override
    {
        // Qt may send a ShortcutOverride for the same key before the press, even when a shortcut
        // then takes the key. Counting only KeyPress keeps such a key from passing for one that
        // arrived.
        if (e->type() == QEvent::KeyPress)
            tasteri << static_cast<QKeyEvent*>(e)->key();
        // Returning false lets the event go on, so watching a control does not change what the key
        // does.
        return false;
    }
};

// The shared grid tool as the main window's table menu leaves it: bound to
// a grid and its recordset.
class Alat final : public GridAlat
{
public:
    // Both pointers are borrowed and the tool frees neither. They tell the window whether the
    // shared tool works on one of its own grids, which decides if closing the window drops it.
    DataGrid* g = nullptr;
    ado::Recordset* rs = nullptr;
    bool bTrazi() const override { return false; }
    void setBTrazi(bool) override {}
    ado::Recordset* rsGrid() const override { return rs; }
    void setRsGrid(ado::Recordset* r) override { rs = r; }
    QString FilterStr() override { return {}; }
    void setGrdTabela(DataGrid* grid) override { g = grid; }
    DataGrid* grdTabela() const override { return g; }
    void FilterChange() override {}
    void MoveFirst() override {}
    void MoveLast() override {}
    void Delete() override {}
    void FilterBar() override {}
    void Sort(const QString&) override {}
    void Stampa(const QString&) override {}
    void ExportUHtml() override {}
    void ExportUExcel(const QString&) override {}
    void ExportUExcelNet(const QString&, const QString&) override {}
    void ExportUooCalc(const QString&) override {}
    void gStampaGrida(DataGrid*, const QString&, bool, int, const QString&) override {}
    bool MultiSelekt() override { return false; }
    void CopytoClipp() override {}
};

// The text is compared whole, so the two spaces after the comma belong to it.
const QString kPitanje =
    QStringLiteral("Morate zaključiti dokument pre zatvaranja,  hoćete li ipak da izadjete iz ove maske");

} // namespace

// Each test opens its window through otvori(), drives it with keys, navigator actions or direct
// calls, and checks focus, geometry, messages or the database. init() and cleanup() set and clear
// the program-wide state around each case: rights, status panel, shared grid tool and
// recapitulation display. A test that changes more of that state has to give it back there too, or
// the next case inherits it.
class TstFrmKalkMpProzor : public QObject
{
    Q_OBJECT
    std::unique_ptr<test::KalkulacijaFixture> f;
    // A closed window deletes itself, which turns its pointer here to null, so cleanup() can
    // delete the whole list without freeing a window twice.
    QList<QPointer<frmKalkMp>> m_forme;
    // The program holds a bare pointer to this panel during a test. init() therefore assigns a
    // fresh value into the same object, and cleanup() takes the pointer away.
    Status m_status;

    // The width the name column of the lines takes in the window's grid.
    static int sirinaNaziva(frmKalkMp* w)
    {
        // Reckons the expected width apart from the window's own layout code, in twips like the
        // column widths. The grid's width comes in pixels and has to be converted first.
        int ostale = 0;
        // Column 1 is the name itself and is left out of the sum; a hidden column takes no room on
        // the screen.
        for (int i = 0; i < w->grdStavke->columnCount(); ++i)
            if (i != 1 && w->grdStavke->column(i)->isVisible())
                ostale += w->grdStavke->column(i)->width();
        // With a grid of 15000 twips and 9000 in the other columns the name gets 15000 - 9000 -
        // 1100 = 4900. With a grid of 12000 the rest would be 1900, so the floor of 2400 holds.
        return qMax(2400, pixelsToTwipsX(w->grdStavke->width()) - ostale - 1100);
    }
    // Turns the control names of the key table into widgets. A name it does not know gives the
    // window itself, which is how "prozor" works, so a misspelt name in a row would quietly test
    // the window instead of failing.
    QWidget* kontrola(frmKalkMp* w, const QString& ime)
    {
        if (ime == QLatin1String("zaglavlje"))
            return w->txtZagl[4];
        if (ime == QLatin1String("stavke"))
            return w->grdStavke->view();
        if (ime == QLatin1String("artikal"))
            return w->txtArtikal;
        if (ime == QLatin1String("navigator"))
            return w->Navigator;
        return w;
    }

    // Gives a shown, active window on costing K-1, or null when Prikaz refuses, so each caller
    // checks the result before using it.
    frmKalkMp* otvori()
    {
        auto* w = new frmKalkMp;
        // Listed before Prikaz is tried, so that a window that fails to open is still deleted by
        // cleanup().
        m_forme << w;
        qint32 t = 105, p = 0;
        QString b = QStringLiteral("K-1");
        if (!w->Prikaz(t, b, p))
            return nullptr;
        w->resize(1000, 700);
        w->show();
        // Qt gives keyboard focus only within the active window. Without this, setFocus() would
        // merely be remembered and focusWidget() would not report the control.
        QApplication::setActiveWindow(w);
        return w;
    }

private slots:
    void initTestCase_data() { test::addDialectRows(); }
    // Runs before each case on each database. A QVERIFY that fails here returns at once, and Qt
    // Test then does not run the case.
    void init()
    {
        QFETCH_GLOBAL(int, dialect);
        f = std::make_unique<test::KalkulacijaFixture>();
        if (!f->open(dialect)) {
            f.reset();
            QSKIP("VRK_TEST_PG is not set, PostgreSQL case skipped");
        }
        QVERIFY(f->pripremi());
        QVERIFY(f->radnaKalkulacija());
        app::appState().Godina = QStringLiteral("2025");
        app::konfiguracija().PodrazumevaniObjekat = QStringLiteral("02");
        app::konfiguracija().DuzinaPartner = 4;
        app::prava().PravoSuperuser = true;
        app::postaviProveruPrava({});
        master::oslobodiCPartner();
        m_status = Status{};
        app::statusPanel() = &m_status;
    }
    // The windows go first, while the database they were opened on still exists; the fixture that
    // holds it goes last.
    void cleanup()
    {
        for (const QPointer<frmKalkMp>& w : m_forme)
            delete w.data();
        m_forme.clear();
        master::oslobodiCPartner();
        // The last test can leave a tool that points at a grid local to that test and already
        // gone, so it must not reach the next window.
        MojModulGrid::cGrid().reset();
        // The display function set by a test captures that test's local list by reference. Left in
        // place, a later recapitulation would write into a dead variable.
        costing::postaviPrikazRekapitulacije({});
        app::statusPanel() = nullptr;
        app::prava() = app::PravaKorisnika{};
        app::postaviProveruPrava({});
        f.reset();
    }

    // The window's keys, table of cases: the mode, the control with the
    // focus, the key; whether the control still gets the key, where the
    // focus goes, and what else happens.
    void keys_data()
    {
        // The row values follow this order of columns. Besides the names kontrola() knows, "fokus"
        // takes "dalje" for some other control of the window and "meni" for the operations menu;
        // an empty "efekat" means that neither menu, article entry nor recapitulation may appear.
        QTest::addColumn<bool>("stavke");
        QTest::addColumn<QString>("u");
        QTest::addColumn<int>("taster");
        QTest::addColumn<int>("mod");
        QTest::addColumn<bool>("stize");
        QTest::addColumn<QString>("fokus");
        QTest::addColumn<QString>("efekat");
        const int bez = Qt::NoModifier;
        auto red = [](const char* ime) -> QTestData& { return QTest::newRow(ime); };
        // PageDown leaves the header for the navigator and never reaches the box, while in the
        // lines the grid keeps it for its own paging.
        red("PageDown in a header box") << false << QStringLiteral("zaglavlje") << int(Qt::Key_PageDown) << bez << false << QStringLiteral("navigator") << QStringLiteral("");
        red("PageDown in the lines") << true << QStringLiteral("stavke") << int(Qt::Key_PageDown) << bez << true << QStringLiteral("stavke") << QStringLiteral("");
        red("PageDown with no control focused") << false << QStringLiteral("prozor") << int(Qt::Key_PageDown) << bez << true << QStringLiteral("prozor") << QStringLiteral("");
        red("Enter in a header box") << false << QStringLiteral("zaglavlje") << int(Qt::Key_Return) << bez << false << QStringLiteral("dalje") << QStringLiteral("");
        // Qt has separate codes for the two Enter keys, Key_Return and Key_Enter, and the keypad
        // one carries a modifier as well, so a check for only one code or for no modifiers would
        // miss this row.
        red("keypad Enter in a header box") << false << QStringLiteral("zaglavlje") << int(Qt::Key_Enter) << int(Qt::KeypadModifier) << false << QStringLiteral("dalje") << QStringLiteral("");
        red("Esc in a header box") << false << QStringLiteral("zaglavlje") << int(Qt::Key_Escape) << bez << true << QStringLiteral("navigator") << QStringLiteral("");
        red("Esc in the lines") << true << QStringLiteral("stavke") << int(Qt::Key_Escape) << bez << true << QStringLiteral("navigator") << QStringLiteral("");
        red("Esc with no control focused") << false << QStringLiteral("prozor") << int(Qt::Key_Escape) << bez << true << QStringLiteral("navigator") << QStringLiteral("");
        // F3 opens the article entry only from the lines and only in lines mode; the next two rows
        // take away one condition each.
        red("F3 in the lines being entered") << true << QStringLiteral("stavke") << int(Qt::Key_F3) << bez << true << QStringLiteral("artikal") << QStringLiteral("unos");
        red("F3 in the lines while browsing") << false << QStringLiteral("stavke") << int(Qt::Key_F3) << bez << true << QStringLiteral("stavke") << QStringLiteral("");
        red("F3 in a header box") << false << QStringLiteral("zaglavlje") << int(Qt::Key_F3) << bez << true << QStringLiteral("zaglavlje") << QStringLiteral("");
        // The menu keys work from the navigator with Ctrl or Shift. In a header box the same press
        // has to stay an ordinary key, as the third row checks.
        red("Ctrl+E on the navigator") << false << QStringLiteral("navigator") << int(Qt::Key_E) << int(Qt::ControlModifier) << true << QStringLiteral("meni") << QStringLiteral("meni");
        red("Shift+E on the navigator") << false << QStringLiteral("navigator") << int(Qt::Key_E) << int(Qt::ShiftModifier) << true << QStringLiteral("meni") << QStringLiteral("meni");
        red("Ctrl+E in a header box") << false << QStringLiteral("zaglavlje") << int(Qt::Key_E) << int(Qt::ControlModifier) << true << QStringLiteral("zaglavlje") << QStringLiteral("");
        // F9 is kept from the control in both modes, but the recapitulation comes up only while
        // browsing.
        red("F9 while browsing") << false << QStringLiteral("zaglavlje") << int(Qt::Key_F9) << bez << false << QStringLiteral("zaglavlje") << QStringLiteral("zbir");
        red("F9 while the lines are entered") << true << QStringLiteral("stavke") << int(Qt::Key_F9) << bez << false << QStringLiteral("stavke") << QStringLiteral("");
    }
    // Runs one row: sets the mode, puts the focus on the control, sends one key, then checks what
    // reached the control, where the focus went and which side effects came.
    void keys()
    {
        QFETCH(bool, stavke);
        QFETCH(QString, u);
        QFETCH(int, taster);
        QFETCH(int, mod);
        QFETCH(bool, stize);
        QFETCH(QString, fokus);
        QFETCH(QString, efekat);
        QStringList zbirovi;
        // Replaces the display of the recapitulation with a recorder of titles, so F9 opens
        // nothing and can be counted.
        costing::postaviPrikazRekapitulacije(
            [&zbirovi](const QString& naslov, const QList<costing::RedRekapitulacije>&) { zbirovi << naslov; });
        frmKalkMp* w = otvori();
        QVERIFY(w);
        if (stavke) {
            w->Navigator->doAction(RecordNavigator::Lines);
            QCOMPARE(w->Navigator->formMode(), int(RecordNavigator::LinesMode));
        }
        QWidget* k = kontrola(w, u);
        if (u == QLatin1String("artikal")) {
            w->grdStavke->view()->setFocus();
            Module1::PrikaziUnosArtikla(w, 0, false);
        }
        k->setFocus();
        // The key is sent to this control by name, so a control that refused the focus would make
        // the later focus check meaningless.
        QCOMPARE(QApplication::focusWidget(), k);
        // Made after the focus is set, so its filter is the newest one. As a local it is gone
        // before cleanup() deletes the control.
        Prijem prijem(k);
        QTest::keyClick(k, Qt::Key(taster), Qt::KeyboardModifiers(mod));
        QCoreApplication::processEvents();
        QCOMPARE(prijem.tasteri.contains(taster), stize);

        QWidget* sada = QApplication::focusWidget();
        // The focus may rest on a button inside the navigator, so an inner widget counts too; with
        // no focus at all the check fails and prints "-". "dalje" asks only that the focus moved
        // to another control of this window, not to which one. For the lines the focused widget is
        // traced back to its grid.
        if (fokus == QLatin1String("navigator"))
            QVERIFY2(sada == w->Navigator || w->Navigator->isAncestorOf(sada), sada ? sada->metaObject()->className() : "-");
        else if (fokus == QLatin1String("dalje"))
            QVERIFY(sada && sada != k && w->isAncestorOf(sada));
        else if (fokus == QLatin1String("stavke"))
            QCOMPARE(DataGrid::fromWidget(sada), w->grdStavke);
        else if (fokus == QLatin1String("meni"))
            QCOMPARE(sada, static_cast<QWidget*>(w->twMeni));
        else
            QCOMPARE(sada, kontrola(w, fokus));
        // Checked for each row, so a key that should do nothing is also caught when it opens
        // something. The list of titles is compared whole: one press gives one recapitulation, not
        // two.
        QCOMPARE(w->twMeni->isVisible(), efekat == QLatin1String("meni"));
        QCOMPARE(w->txtArtikal->isVisible(), efekat == QLatin1String("unos"));
        QCOMPARE(zbirovi, efekat == QLatin1String("zbir") ? QStringList{QStringLiteral("Rekapitulacija kalkulacije broj K-1")}
                                                           : QStringList{});
    }

    // Esc in the article entry closes it and gives the lines the focus.
    void escapeClosesTheArticleEntry()
    {
        frmKalkMp* w = otvori();
        QVERIFY(w);
        w->Navigator->doAction(RecordNavigator::Lines);
        w->grdStavke->view()->setFocus();
        // The entry is opened by its key as a user would do it, so that Esc is tried on the state
        // F3 leaves behind.
        QTest::keyClick(w->grdStavke->view(), Qt::Key_F3);
        QVERIFY(w->txtArtikal->isVisible());
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(w->txtArtikal));
        QTest::keyClick(w->txtArtikal, Qt::Key_Escape);
        QCoreApplication::processEvents();
        QVERIFY(!w->txtArtikal->isVisible());
        QCOMPARE(DataGrid::fromWidget(QApplication::focusWidget()), w->grdStavke);
    }

    // Enter in the operations menu runs the option there instead of moving on.
    void enterInTheMenuRunsItsOption()
    {
        QStringList zbirovi;
        costing::postaviPrikazRekapitulacije(
            [&zbirovi](const QString& naslov, const QList<costing::RedRekapitulacije>&) { zbirovi << naslov; });
        frmKalkMp* w = otvori();
        QVERIFY(w);
        w->PrikaziMeni();
        QVERIFY(w->twMeni->isVisible());
        // The first entry is chosen explicitly because Enter runs the current item. In a header
        // box the same key would move the focus on.
        w->twMeni->setCurrentItem(w->twMeni->topLevelItem(0));
        QTest::keyClick(w->twMeni, Qt::Key_Return);
        QCOMPARE(zbirovi, QStringList{QStringLiteral("Rekapitulacija kalkulacije broj K-1")});
        QVERIFY(!w->twMeni->isVisible());
    }

    // The lines take the window's width: the name column gets what the
    // other columns leave, never less than 2400 twips.  The menu button
    // keeps to the right edge, "Knjiženo" to the header's right edge.
    void layoutFollowsTheWindow_data()
    {
        // The window widths are in pixels and lie on either side of the 600 the test uses to
        // choose its expectation: at 500 the name column must sit on its floor of 2400 twips, at
        // 1400 it must be above it.
        QTest::addColumn<int>("sirina");
        QTest::newRow("wide") << 1400;
        QTest::newRow("narrow") << 500;
    }
    void layoutFollowsTheWindow()
    {
        QFETCH(int, sirina);
        frmKalkMp* w = otvori();
        QVERIFY(w);
        w->lblKnjizeno->show();
        // Opened before the resize on purpose: the change of size has to close the menu, which is
        // checked below.
        w->PrikaziMeni();
        w->resize(sirina, 650);
        QCoreApplication::processEvents();
        QCOMPARE(w->grdStavke->column(1)->width(), sirinaNaziva(w));
        if (sirina < 600)
            QCOMPARE(w->grdStavke->column(1)->width(), 2400);
        else
            QVERIFY(w->grdStavke->column(1)->width() > 2400);
        QVERIFY(!w->twMeni->isVisible());
        // The button's position is mapped to the window, since its own coordinates count from its
        // parent.
        const QRect dugme(w->cmdExtra1[1]->mapTo(w, QPoint(0, 0)), w->cmdExtra1[1]->size());
        // QRect::right() is left + width - 1, hence the added one. If 30 twips make 2 pixels, a
        // window 1400 wide has the button end at 1398, so right() is 1397.
        QCOMPARE(dugme.right() + 1, w->width() - twipsToPixelsX(30));
        QCOMPARE(dugme.top(), 0);
        QCOMPARE(w->tbsOpcije->width(), w->width());
        QCOMPARE(w->grdStavke->width(), w->picOkvir[1]->width());
        QVERIFY(w->grdStavke->y() >= w->Frame1->geometry().bottom());
        QCOMPARE(w->lblKnjizeno->geometry().right() + 1, w->Frame1->width() - twipsToPixelsX(60));
    }

    // A minimized window keeps its layout; restored, it is laid out again.
    void minimizedWindowKeepsItsLayout()
    {
        frmKalkMp* w = otvori();
        QVERIFY(w);
        const int naziv = w->grdStavke->column(1)->width();
        w->setWindowState(Qt::WindowMinimized);
        w->Form_Resize();
        // Widening another column by 500 twips makes a layout visible: if one ran while the window
        // is minimized, the name column would have less room left and its width would change.
        w->grdStavke->column(0)->setWidth(w->grdStavke->column(0)->width() + 500);
        w->Form_Resize();
        QCOMPARE(w->grdStavke->column(1)->width(), naziv);
        w->setWindowState(Qt::WindowNoState);
        w->Form_Resize();
        QCOMPARE(w->grdStavke->column(1)->width(), sirinaNaziva(w));
    }

    // Closing while a costing is entered (mode 0) or its lines are (mode 2)
    // beeps and asks; No keeps the window with the focus on the navigator,
    // Yes closes it and what was typed is not written.
    void closingOutsideBrowsingAsks_data()
    {
        // Two ways out of browsing crossed with two answers. The action and the answer travel as
        // plain integers and are cast back in the test.
        QTest::addColumn<int>("akcija");
        QTest::addColumn<int>("odgovor");
        QTest::newRow("new costing, No") << int(RecordNavigator::AddNew) << int(MsgNo);
        QTest::newRow("lines, No") << int(RecordNavigator::Lines) << int(MsgNo);
        QTest::newRow("new costing, Yes") << int(RecordNavigator::AddNew) << int(MsgYes);
        QTest::newRow("lines, Yes") << int(RecordNavigator::Lines) << int(MsgYes);
    }
    void closingOutsideBrowsingAsks()
    {
        QFETCH(int, akcija);
        QFETCH(int, odgovor);
        frmKalkMp* w = otvori();
        QVERIFY(w);
        w->Navigator->doAction(RecordNavigator::Action(akcija));
        QVERIFY(w->Navigator->formMode() != int(RecordNavigator::BrowseMode));
        // Gives the new costing a typed number, so the row count after Yes proves that something
        // typed was dropped.
        if (akcija == RecordNavigator::AddNew)
            w->txtZagl[0]->setText(QStringLiteral("K-2"));
        // The focus starts in the header; finding it on the navigator after No therefore means
        // that the refused closing moved it.
        w->txtZagl[4]->setFocus();
        QPointer<frmKalkMp> p(w);
        // The answer is queued beforehand because the question is asked, and has to be answered,
        // inside close().
        f->messages.answer(odgovor);
        const bool zatvoren = w->close();
        QCOMPARE(f->messages.shown().size(), 1);
        QCOMPARE(f->messages.last().text, kPitanje);
        QCOMPARE(f->messages.last().style, 292);
        // After Yes the window still exists here, because its deletion waits for the event loop.
        // No events may be processed between close() and the last use of w.
        QCOMPARE(f->messages.last().title, w->windowTitle());
        if (odgovor == MsgNo) {
            QVERIFY(!zatvoren);
            QVERIFY(w->isVisible());
            // A refused closing must not have let go of the connection or the recordsets, or the
            // window left open could not work on.
            QVERIFY(w->conn1 && w->conn1->isOpen() && w->cKalk && w->rs0);
            QWidget* sada = QApplication::focusWidget();
            QVERIFY(sada == w->Navigator || w->Navigator->isAncestorOf(sada));
            return;
        }
        QVERIFY(zatvoren);
        // The closing itself releases these, before the widget is deleted.
        QVERIFY(!w->conn1 && !w->cKalk && !w->rs0 && !w->rs1 && !w->cPromene && !w->cObjekat);
        QTRY_VERIFY(!p);
        // One header and two lines are what the fixture put in, so neither K-2 nor a new line was
        // stored.
        QCOMPARE(f->con().scalar(QStringLiteral("SELECT COUNT(*) FROM KalkMP0")).toInt(), 1);
        QCOMPARE(f->con().scalar(QStringLiteral("SELECT COUNT(*) FROM KalkMP")).toInt(), 2);
    }

    // Closing while browsing and closing by the program (every window
    // closed at once, as when it ends) ask nothing; the window lets go of
    // the grid tool that works on its grids, clears the status panel, and
    // the costing opens again.
    void closingWithoutAQuestion_data()
    {
        QTest::addColumn<bool>("program");
        QTest::newRow("browsing, by the user") << false;
        QTest::newRow("lines, by the program") << true;
    }
    void closingWithoutAQuestion()
    {
        QFETCH(bool, program);
        frmKalkMp* w = otvori();
        QVERIFY(w);
        // In lines mode the user would be asked, so silence here shows that closing by the program
        // skips the question.
        if (program)
            w->Navigator->doAction(RecordNavigator::Lines);
        // Sets a text first, so that an empty panel afterwards shows that the closing cleared it.
        app::statusText(QStringLiteral("Kalkulacija"));
        auto* alat = new Alat;
        alat->setGrdTabela(w->grdStavke);
        alat->setRsGrid(w->rs1);
        // The shared holder takes ownership of the tool, and the window has to empty it when it
        // closes.
        MojModulGrid::cGrid().reset(alat);
        QPointer<frmKalkMp> p(w);
        if (program)
            MojModul::ZatvoriForme(true);
        else
            QVERIFY(w->close());
        QVERIFY(f->messages.shown().isEmpty());
        QVERIFY(!MojModulGrid::cGrid());
        QCOMPARE(m_status.text(), QString());
        QTRY_VERIFY(!p);

        // A tool another window set up stays with it.
        DataGrid tudja;
        // The other half of the rule: this tool works on a grid the window does not own, so
        // opening and closing must leave the very same object in place.
        auto* drugi = new Alat;
        drugi->setGrdTabela(&tudja);
        MojModulGrid::cGrid().reset(drugi);
        frmKalkMp* ponovo = otvori();
        QVERIFY(ponovo);
        // One costing and its two lines are read again, which shows that the first closing left
        // the data and the shared state fit for a new window.
        QCOMPARE(ponovo->rs0->recordCount(), 1);
        QCOMPARE(ponovo->rs1->recordCount(), 2);
        QVERIFY(ponovo->close());
        QCOMPARE(MojModulGrid::cGrid().get(), static_cast<GridAlat*>(drugi));
    }
};

VRK_TEST_MAIN(TstFrmKalkMpProzor)
#include "tst_frmkalkmpprozor.moc"
