// The status bar of the real main window on a new demo, driven by the mouse
// and keys: a header box's text gives way when the lines open, the lines'
// text when they close (the goods window among them, in the main window's
// area like every document window); with windows closed
// one by one the bar speaks for the one in front, and it is empty once the
// last one has closed, in the area or of its own.  A window of its own
// shows what is said on its own status line; "Prozori" names every open
// window.
#include "testsupport/TestMain.h"
#include "PrviDanProgram.h"
#include "ProzoriSaStavkama.h"

#include "app/ProzoriZaSebe.h"
#include "core/launch/RunControls.h"
#include "core/util/FormUtilities.h"

#include "platform/navigator/RecordNavigator.h"
#include "platform/widgets/Twips.h"

#include <QtCore/QSet>
#include <QtGui/QScreen>
#include <QtWidgets/QMdiArea>
#include <QtWidgets/QMdiSubWindow>
#include <QtWidgets/QVBoxLayout>
#include <QtWidgets/QMenuBar>
#include <QtWidgets/QStatusBar>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QToolButton>

class TstStatusTraka : public QObject
{
    Q_OBJECT
    prvidan::Program m_p;

    static vrk::RecordNavigator* navigator(QWidget* forma)
    {
        for (vrk::RecordNavigator* n : forma->findChildren<vrk::RecordNavigator*>())
            if (auto* b = n->findChild<QToolButton*>(QStringLiteral("cmdStavke")); b && b->isVisible())
                return n;
        return nullptr;
    }
    static QToolButton* dugme(vrk::RecordNavigator* nav, const char* ime)
    {
        auto* b = nav->findChild<QToolButton*>(QLatin1String(ime));
        return b && b->isVisible() && b->isEnabled() ? b : nullptr;
    }
    // The window a menu item opens, in front of the area.
    static QWidget* otvori(frmMain* g, const char* stavka)
    {
        QAction* a = g->akcija(QLatin1String(stavka));
        if (!a || !a->isEnabled())
            return nullptr;
        a->trigger();
        QMdiArea* mdi = g->findChild<QMdiArea*>();
        QMdiSubWindow* s = nullptr;
        (void)QTest::qWaitFor([&] { return (s = mdi->activeSubWindow()) != nullptr && s->widget()->isVisible(); }, 5000);
        // Given a moment to settle, as the user looks at it first.
        QTest::qWait(100);
        return s ? s->widget() : nullptr;
    }
    // The goods document window "2. Robni dokumenti" opens, in front of
    // the area.
    static QWidget* otvoriRobno(frmMain* g)
    {
        QAction* a = g->akcija(QStringLiteral("mnuRobD_3"));
        if (!a || !a->isEnabled())
            return nullptr;
        a->trigger();
        QWidget* forma = nullptr;
        (void)QTest::qWaitFor([&] {
            QMdiSubWindow* s = g->mdiArea()->activeSubWindow();
            forma = s && s->widget()->inherits("vrk::goods::frmRobno") && s->widget()->isVisible() ? s->widget()
                                                                                                    : nullptr;
            return forma != nullptr;
        }, 10000);
        QTest::qWait(100);
        return forma;
    }
    // A window of its own a menu item opens, in front (the one shown last
    // of its class).
    static QWidget* otvoriSvoj(frmMain* g, const QString& stavka, const QString& klasa)
    {
        QSet<QWidget*> pre;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->inherits(qPrintable(klasa)) && w->isVisible())
                pre << w;
        QAction* a = g->akcija(stavka);
        if (!a || !a->isEnabled())
            return nullptr;
        a->trigger();
        QWidget* nov = nullptr;
        (void)QTest::qWaitFor([&] {
            for (QWidget* w : QApplication::topLevelWidgets())
                if (w->inherits(qPrintable(klasa)) && w->isVisible() && !pre.contains(w))
                    nov = w;
            return nov != nullptr;
        }, 10000);
        if (!nov || !nov->isWindow())
            return nullptr;
        // As the user clicks into it once it has shown.
        for (int i = 0; i < 5 && !nov->isActiveWindow(); ++i) {
            nov->activateWindow();
            (void)QTest::qWaitFor([nov] { return nov->isActiveWindow(); }, 1000);
        }
        if (!nov->isActiveWindow())
            return nullptr;
        QTest::qWait(100);
        return nov;
    }
    // "Prozori" opened by a click on the menu bar.
    static QMenu* otvoriProzore(frmMain* g)
    {
        QMenu* m = g->findChild<QMenu*>(QStringLiteral("mnuWindow"));
        QMenuBar* traka = g->menuBar();
        if (!m || !traka)
            return nullptr;
        QTest::mouseClick(traka, Qt::LeftButton, {}, traka->actionGeometry(m->menuAction()).center());
        if (!QTest::qWaitFor([m] { return m->isVisible(); }, 3000))
            return nullptr;
        return m;
    }
    // The windows "Prozori" names, in order.
    static QStringList stavkeProzora(QMenu* m)
    {
        QStringList imena;
        for (QAction* a : m->actions())
            if (a->property("vrkProzor").toBool() && !a->isSeparator())
                imena << a->text();
        return imena;
    }
    // Ctrl+F4 as the window system hands it: to the active window.
    static void zatvoriPrednji(frmMain* g)
    {
        QTest::keyClick(g->windowHandle(), Qt::Key_F4, Qt::ControlModifier);
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
    }

private slots:
    void initTestCase_data() { vrk::test::addDialectRows(); }
    void initTestCase() { m_p.pripremi(); }
    void init() { PRVIDAN_POKRENI(m_p); }
    void cleanup() { m_p.zatvori(); }

    void statusSpeaksForTheWindowInFront()
    {
        frmMain* g = Module1::GlavnaForma();
        g->show();
        g->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(g));
        QMdiArea* mdi = g->findChild<QMdiArea*>();
        // The invoice: the customer's box says what it is for.
        QWidget* faktura = otvori(g, "mnuRobno_6");
        QVERIFY(faktura);
        vrk::RecordNavigator* nav = navigator(faktura);
        QVERIFY(nav);
        auto* kupac = prvidan::dete<QLineEdit>(faktura, "txtZagl_1");
        QVERIFY(kupac && !kupac->toolTip().isEmpty());
        QVERIFY(prvidan::klik(kupac));
        QVERIFY(kupac->hasFocus());
        QCOMPARE(g->statusText(), kupac->toolTip());
        // The lines open: the box's text is gone, whatever the lines say.
        QVERIFY(prvidan::klik(dugme(nav, "cmdStavke")));
        QCOMPARE(nav->formMode(), int(vrk::RecordNavigator::LinesMode));
        QVERIFY2(g->statusText() != kupac->toolTip(), qPrintable(g->statusText()));
        QVERIFY(prvidan::klik(dugme(nav, "cmdStavke")));
        QCOMPARE(nav->formMode(), int(vrk::RecordNavigator::BrowseMode));
        // A second window in front.
        QWidget* nalog = otvori(g, "mnuFin_0");
        QVERIFY(nalog && nalog != faktura);

        // Closed one by one: the invoice in front again speaks for itself
        // once its box is clicked, and after the last nothing is said.
        zatvoriPrednji(g);
        QTRY_COMPARE(mdi->activeSubWindow() ? mdi->activeSubWindow()->widget() : nullptr, faktura);
        QVERIFY(prvidan::klik(kupac));
        QCOMPARE(g->statusText(), kupac->toolTip());
        zatvoriPrednji(g);
        QTRY_VERIFY(mdi->subWindowList().isEmpty());
        QTRY_COMPARE(g->statusText(), QString());
    }

    // The goods document window opens in the main window's area as every
    // document window does, maximised, at its own size when restored: what
    // its lines said (the stock of the line's article) gives way as they
    // close.
    void linesOfTheGoodsWindowGiveWayAsTheyClose()
    {
        frmMain* g = Module1::GlavnaForma();
        g->show();
        g->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(g));
        QWidget* forma = otvoriRobno(g);
        QVERIFY2(forma, qPrintable(m_p.tekstovi()));
        auto* okvir = qobject_cast<QMdiSubWindow*>(forma->parentWidget());
        QVERIFY(okvir && okvir->mdiArea() == g->mdiArea());
        QVERIFY(okvir->isMaximized());
        QVERIFY(!forma->findChild<QStatusBar*>());
        QVERIFY(g->isActiveWindow());
        vrk::RecordNavigator* nav = navigator(forma);
        QVERIFY(nav);
        QVERIFY(prvidan::klik(dugme(nav, "cmdNovi")));
        QVERIFY(prvidan::klik(dugme(nav, "cmdUpis")));
        QCOMPARE(nav->formMode(), int(vrk::RecordNavigator::BrowseMode));
        QVERIFY(prvidan::klik(dugme(nav, "cmdStavke")));
        QCOMPARE(nav->formMode(), int(vrk::RecordNavigator::LinesMode));
        auto* grid = prvidan::dete<vrk::DataGrid>(forma, "grdStavke");
        QVERIFY(grid);
        QVERIFY(prvidan::klikCelije(grid, grid->rowCount(), 0));
        prvidan::kucaj(prvidan::jedan(QStringLiteral("SELECT Artikal FROM Artikli WHERE Sifra = 1")).toString());
        prvidan::taster(Qt::Key_Return);
        prvidan::kucaj(QStringLiteral("2"));
        QVERIFY2(!g->statusText().isEmpty(), "the lines said nothing");
        QVERIFY(prvidan::klik(dugme(nav, "cmdStavke")));
        QCOMPARE(nav->formMode(), int(vrk::RecordNavigator::BrowseMode));
        QCOMPARE(g->statusText(), QString());
        // The window writes the stock as its lines are typed and the ledger
        // at "Knjiži": posted, the books agree.
        auto* knjizi = prvidan::dete<QPushButton>(forma, "cmdKnjizi");
        QVERIFY(knjizi);
        QVERIFY(prvidan::klik(knjizi));
        QVERIFY2(m_p.poruke->texts().contains(QStringLiteral("Knjiženje završeno")), qPrintable(m_p.tekstovi()));
        // Restored in the area, it stands at the size it starts with (or
        // what its header needs, where that is more).
        okvir->showNormal();
        QTRY_VERIFY(!okvir->isMaximized());
        QCOMPARE(forma->size(), QSize(vrk::twipsToPixelsX(8200), vrk::twipsToPixelsY(5750))
                                    .expandedTo(forma->minimumSizeHint()));
        prvidan::Program::zatvoriFormu(forma);
    }

    // The user goes from a window of its own (a costing) over to the main
    // window: the bar drops what the window left said, which its own status
    // line keeps.
    void goingOverToAnotherWindowTakesItsTextAlong()
    {
        frmMain* g = Module1::GlavnaForma();
        QVERIFY(prvidan::Program::aktivirajGlavnu());
        QWidget* forma = otvoriSvoj(g, QStringLiteral("mnuMP_0"), QStringLiteral("vrk::costing::frmKalkMp"));
        QVERIFY2(forma, qPrintable(m_p.tekstovi()));
        vrk::RecordNavigator* nav = navigator(forma);
        QVERIFY(nav);
        QVERIFY(prvidan::klik(dugme(nav, "cmdNovi")));
        auto* partner = prvidan::dete<QLineEdit>(forma, "txtZagl_3");
        QVERIFY(prvidan::klik(partner));
        prvidan::taster(Qt::Key_A, Qt::ControlModifier);
        prvidan::kucaj(QStringLiteral("987654"));
        prvidan::taster(Qt::Key_Tab);
        const QString rekao = g->statusText();
        QVERIFY2(!rekao.isEmpty(), "the costing said nothing");
        auto* linija = prvidan::dete<QStatusBar>(forma, "sbStatus");
        QVERIFY(linija);
        QCOMPARE(linija->currentMessage(), rekao);
        // A click on the main window, which the window system puts in front.
        QTest::mouseClick(g->statusBar(), Qt::LeftButton);
        QVERIFY(prvidan::Program::aktivirajGlavnu());
        QCOMPARE(g->statusText(), QString());
        QCOMPARE(linija->currentMessage(), rekao);
        // Back in the costing, which is then closed, its header let go.
        QTest::mouseClick(linija, Qt::LeftButton);
        forma->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(forma));
        m_p.poruke->answer(vrk::MsgYes);
        prvidan::Program::zatvoriFormu(forma);
        QTRY_COMPARE(g->statusText(), QString());
    }

    // A window of its own closed last by its close button in the middle of
    // a header ("Da" at the question): nothing it said stays on the bar.
    void windowOfItsOwnClosedLastLeavesTheBarClean_data()
    {
        QTest::addColumn<QString>("stavka");
        QTest::addColumn<QString>("klasa");
        QTest::newRow("kalkulacija MP") << QStringLiteral("mnuMP_0") << QStringLiteral("vrk::costing::frmKalkMp");
        QTest::newRow("kalkulacija VP") << QStringLiteral("mnuRobno_0") << QStringLiteral("vrk::costing::frmKalkMp");
    }
    void windowOfItsOwnClosedLastLeavesTheBarClean()
    {
        QFETCH(QString, stavka);
        QFETCH(QString, klasa);
        frmMain* g = Module1::GlavnaForma();
        QVERIFY(prvidan::Program::aktivirajGlavnu());
        QWidget* forma = otvoriSvoj(g, stavka, klasa);
        QVERIFY2(forma, qPrintable(m_p.tekstovi()));
        vrk::RecordNavigator* nav = navigator(forma);
        QVERIFY(nav);
        QVERIFY(prvidan::klik(dugme(nav, "cmdNovi")));
        QCOMPARE(nav->formMode(), int(vrk::RecordNavigator::EntryMode));
        prvidan::taster(Qt::Key_Tab);
        prvidan::taster(Qt::Key_Tab);
        m_p.poruke->answer(vrk::MsgYes);
        prvidan::Program::zatvoriFormu(forma);
        QTRY_COMPARE(g->statusText(), QString());
    }

    // Every window the menus open, in the main window's area or of its
    // own, is put in front, says what it says as the keyboard moves on in
    // it (a window that says nothing gets a text as if it had), and is
    // closed by its close button: with no window left, the bar is empty.
    void everyWindowClosedLastLeavesTheBarClean()
    {
        frmMain* g = Module1::GlavnaForma();
        QVERIFY(prvidan::Program::aktivirajGlavnu());
        QMdiArea* mdi = g->findChild<QMdiArea*>();
        prozorisastavkama::ZatvaracModalnih zatvarac;
        QStringList ostalo;
        int prozora = 0;
        for (QAction* a : prozorisastavkama::sveKomande(g)) {
            const QString ime = a->objectName();
            if (prozorisastavkama::preskace(ime) || !a->isEnabled())
                continue;
            a->trigger();
            QCoreApplication::processEvents();
            QList<QWidget*> prozori;
            for (QMdiSubWindow* sw : mdi->subWindowList())
                if (sw->widget() && sw->isVisible())
                    prozori << sw->widget();
            for (QWidget* w : QApplication::topLevelWidgets())
                if (w != g && w->isVisible() && w->windowType() == Qt::Window && !w->isModal())
                    prozori << w;
            if (prozori.isEmpty())
                continue;
            ++prozora;
            const QString gde = ime + QStringLiteral(" (") + a->text().remove(u'&') + u')';
            QWidget* napred = prozori.last();
            napred->window()->activateWindow();
            (void)QTest::qWaitForWindowActive(napred->window(), 2000);
            // What an earlier step left is not this window's.
            vrk::app::statusText(QString());
            prvidan::taster(Qt::Key_Tab);
            // A window of its own may stand over the main window's bar:
            // one that speaks, as the keyboard moves on in it or as a
            // document window whose navigator tells its refusals and
            // prompts there, says it on a line of its own as well.
            const bool govori = !g->statusText().isEmpty() || navigator(napred->window()) != nullptr;
            if (govori && vrk::app::jeProzorZaSebe(napred->window(), g) && napred->window()->isActiveWindow()) {
                auto* linija = napred->window()->findChild<QStatusBar*>(QString(), Qt::FindDirectChildrenOnly);
                if (!linija || !linija->isVisible())
                    ostalo << gde + QStringLiteral(": prozor za sebe bez statusne linije");
                else if (!g->statusText().isEmpty() && linija->currentMessage() != g->statusText())
                    ostalo << gde + QStringLiteral(": statusna linija \"") + linija->currentMessage()
                                  + QStringLiteral("\", a traka \"") + g->statusText() + u'"';
            }
            if (g->statusText().isEmpty())
                vrk::app::statusText(QStringLiteral("Tekst prozora ") + gde);
            // The one in front first, as the user closes them.
            for (qsizetype i = prozori.size() - 1; i >= 0; --i) {
                QPointer<QWidget> w = prozori[i];
                if (!w || !w->isVisible())
                    continue;
                QWidget* okvir = w;
                while (okvir && !qobject_cast<QMdiSubWindow*>(okvir) && !okvir->isWindow())
                    okvir = okvir->parentWidget();
                if (auto* sw = qobject_cast<QMdiSubWindow*>(okvir))
                    sw->close();
                else if (QWindow* h = w->windowHandle())
                    h->close();
                (void)QTest::qWaitFor([&] { return !w || !w->isVisible(); }, 3000);
                if (w && w->isVisible())
                    ostalo << gde + QStringLiteral(": ne zatvara se");
            }
            QTest::qWait(10);
            QCoreApplication::processEvents();
            if (!g->statusText().isEmpty()) {
                ostalo << gde + QStringLiteral(": \"") + g->statusText() + u'"';
                vrk::app::statusText(QString());
            }
            m_p.poruke->clear();
            (void)prvidan::Program::aktivirajGlavnu();
        }
        QVERIFY2(prozora > 50, qPrintable(QString::number(prozora)));
        for (const QString& o : std::as_const(ostalo))
            qWarning("%s", qPrintable(o));
        QVERIFY2(ostalo.isEmpty(), qPrintable(ostalo.join(QStringLiteral(" | "))));
    }

    // "Prozori" names every open window, the area's first (an invoice and a
    // goods document), then the windows of their own in the order they were
    // opened (both costings), and brings the one chosen by the mouse or the
    // keys to the front.
    void windowListNamesEveryOpenWindow()
    {
        frmMain* g = Module1::GlavnaForma();
        QVERIFY(prvidan::Program::aktivirajGlavnu());
        QWidget* faktura = otvori(g, "mnuRobno_6");
        QVERIFY(faktura);
        QWidget* mp = otvoriSvoj(g, QStringLiteral("mnuMP_0"), QStringLiteral("vrk::costing::frmKalkMp"));
        QVERIFY2(mp, qPrintable(m_p.tekstovi()));
        QVERIFY(prvidan::Program::aktivirajGlavnu());
        QWidget* vp = otvoriSvoj(g, QStringLiteral("mnuRobno_0"), QStringLiteral("vrk::costing::frmKalkMp"));
        QVERIFY2(vp && vp != mp, qPrintable(m_p.tekstovi()));
        QVERIFY(prvidan::Program::aktivirajGlavnu());
        QWidget* robno = otvoriRobno(g);
        QVERIFY2(robno, qPrintable(m_p.tekstovi()));

        const QStringList naslovi{faktura->windowTitle(), robno->windowTitle(), mp->windowTitle(), vp->windowTitle()};
        QVERIFY(mp->windowTitle().startsWith(QStringLiteral("Maloprodaja - ")));
        QVERIFY(vp->windowTitle().startsWith(QStringLiteral("Veleprodaja - ")));
        // By the mouse: the retail costing to the front.
        QVERIFY(prvidan::Program::aktivirajGlavnu());
        QMenu* prozori = otvoriProzore(g);
        QVERIFY(prozori);
        QCOMPARE(stavkeProzora(prozori), naslovi);
        QAction* stavka = prozori->actions().at(2);
        QTest::mouseClick(prozori, Qt::LeftButton, {}, prozori->actionGeometry(stavka).center());
        QVERIFY(QTest::qWaitForWindowActive(mp));
        // By the keys: the goods document, the second entry, in the area.
        QVERIFY(prvidan::Program::aktivirajGlavnu());
        prozori = otvoriProzore(g);
        QVERIFY(prozori);
        for (int i = 0; i < 2; ++i)
            QTest::keyClick(prozori, Qt::Key_Down);
        QCOMPARE(prozori->activeAction() ? prozori->activeAction()->text() : QString(), robno->windowTitle());
        QTest::keyClick(prozori, Qt::Key_Return);
        QTRY_COMPARE(g->mdiArea()->activeSubWindow() ? g->mdiArea()->activeSubWindow()->widget() : nullptr, robno);
        QVERIFY(g->isActiveWindow());
        // The invoice in the area: the main window in front with it.
        QVERIFY(prvidan::Program::aktivirajGlavnu());
        prozori = otvoriProzore(g);
        QVERIFY(prozori);
        QTest::mouseClick(prozori, Qt::LeftButton, {}, prozori->actionGeometry(prozori->actions().at(0)).center());
        QTRY_COMPARE(g->mdiArea()->activeSubWindow() ? g->mdiArea()->activeSubWindow()->widget() : nullptr, faktura);
        QVERIFY(g->isActiveWindow());
        // A window closed leaves the list.
        prvidan::Program::zatvoriFormu(vp);
        QVERIFY(prvidan::Program::aktivirajGlavnu());
        prozori = otvoriProzore(g);
        QVERIFY(prozori);
        QCOMPARE(stavkeProzora(prozori), (QStringList{faktura->windowTitle(), robno->windowTitle(), mp->windowTitle()}));
        QTest::keyClick(prozori, Qt::Key_Escape);
        for (QWidget* w : {robno, mp, faktura})
            prvidan::Program::zatvoriFormu(w);
    }

    // A quantity over the stock of a location kept at purchase prices is
    // refused in the goods window: the reason shows on the main window's
    // bar below it, and goes once the lines close.
    void quantityOverTheStockToldInTheGoodsWindow()
    {
        frmMain* g = Module1::GlavnaForma();
        QVERIFY(prvidan::Program::aktivirajGlavnu());
        QWidget* forma = otvoriRobno(g);
        QVERIFY2(forma, qPrintable(m_p.tekstovi()));
        QVERIFY(g->statusBar()->isVisible());
        // The materials' warehouse 03, kept at purchase prices.
        auto* objekat = prvidan::dete<QLineEdit>(forma, "txtObjekat");
        QVERIFY(prvidan::klik(objekat));
        prvidan::taster(Qt::Key_A, Qt::ControlModifier);
        prvidan::kucaj(QStringLiteral("03"));
        prvidan::taster(Qt::Key_Tab);
        QCOMPARE(objekat->text(), QStringLiteral("03"));
        vrk::RecordNavigator* nav = navigator(forma);
        QVERIFY(nav);
        QVERIFY(prvidan::klik(dugme(nav, "cmdNovi")));
        QVERIFY(prvidan::klik(dugme(nav, "cmdUpis")));
        QCOMPARE(nav->formMode(), int(vrk::RecordNavigator::BrowseMode));
        const int protokol =
            prvidan::jedan(QStringLiteral("SELECT MAX(Protokol) FROM Robno WHERE Objekat = '03'")).toInt();
        QVERIFY(protokol > 0);
        QVERIFY(prvidan::klik(dugme(nav, "cmdStavke")));
        QCOMPARE(nav->formMode(), int(vrk::RecordNavigator::LinesMode));
        const double zalihe =
            prvidan::jedan(QStringLiteral("SELECT Zalihe FROM Stanje WHERE Objekat = '03' AND Sifra = 3")).toDouble();
        QVERIFY(zalihe > 0);
        auto* grid = prvidan::dete<vrk::DataGrid>(forma, "grdStavke");
        QVERIFY(prvidan::klikCelije(grid, grid->rowCount(), 0));
        prvidan::kucaj(prvidan::jedan(QStringLiteral("SELECT Artikal FROM Artikli WHERE Sifra = 3")).toString());
        prvidan::taster(Qt::Key_Return);
        prvidan::kucaj(QString::number(zalihe + 5));
        prvidan::taster(Qt::Key_Return);
        const QString razlog = QStringLiteral("Nemate dovoljno na zalihama, zalihe su %1").arg(zalihe);
        QCOMPARE(g->statusText(), razlog);
        QCOMPARE(prvidan::jedan(QStringLiteral("SELECT COUNT(*) FROM RobnoStavke WHERE Protokol = ?"), {protokol}).toInt(),
                 0);
        // The line dropped, the lines closed: the bar is clean again.
        prvidan::taster(Qt::Key_Escape);
        prvidan::taster(Qt::Key_Escape);
        QVERIFY(prvidan::klik(dugme(nav, "cmdStavke")));
        QCOMPARE(nav->formMode(), int(vrk::RecordNavigator::BrowseMode));
        QCOMPARE(g->statusText(), QString());
        QCOMPARE(prvidan::jedan(QStringLiteral("SELECT COUNT(*) FROM RobnoStavke WHERE Protokol = ?"), {protokol}).toInt(),
                 0);
        prvidan::Program::zatvoriFormu(forma);
        QTRY_COMPARE(g->statusText(), QString());
    }

    // A costing maximised over the main window hides the main window's bar:
    // a partner code the book does not know, typed in its header, is
    // refused on the costing's own line (the retail and the wholesale one).
    void refusalToldInTheMaximisedCosting_data()
    {
        QTest::addColumn<QString>("stavka");
        QTest::newRow("kalkulacija MP") << QStringLiteral("mnuMP_0");
        QTest::newRow("kalkulacija VP") << QStringLiteral("mnuRobno_0");
    }
    void refusalToldInTheMaximisedCosting()
    {
        QFETCH(QString, stavka);
        frmMain* g = Module1::GlavnaForma();
        QVERIFY(prvidan::Program::aktivirajGlavnu());
        QWidget* forma = otvoriSvoj(g, stavka, QStringLiteral("vrk::costing::frmKalkMp"));
        QVERIFY2(forma, qPrintable(m_p.tekstovi()));
        vrk::app::prikaziMaksimizovano(*forma);
        QVERIFY(QTest::qWaitForWindowActive(forma));
        auto* linija = prvidan::dete<QStatusBar>(forma, "sbStatus");
        QVERIFY(linija && linija->isVisible());
        QVERIFY(forma->rect().contains(linija->geometry()));
        vrk::RecordNavigator* nav = navigator(forma);
        QVERIFY(nav);
        QVERIFY(prvidan::klik(dugme(nav, "cmdNovi")));
        QCOMPARE(nav->formMode(), int(vrk::RecordNavigator::EntryMode));
        auto* partner = prvidan::dete<QLineEdit>(forma, "txtZagl_3");
        QVERIFY(prvidan::klik(partner));
        prvidan::taster(Qt::Key_A, Qt::ControlModifier);
        prvidan::kucaj(QStringLiteral("987654"));
        prvidan::taster(Qt::Key_Tab);
        const QString razlog = QStringLiteral("Ne postoji poslovni partner pritisni * za izbor ili F4 za trazenje");
        QCOMPARE(g->statusText(), razlog);
        QCOMPARE(linija->currentMessage(), razlog);
        QVERIFY(partner->hasFocus());
        // Nothing of the refused header is stored.
        m_p.poruke->answer(vrk::MsgYes);
        prvidan::Program::zatvoriFormu(forma);
        QTRY_COMPARE(g->statusText(), QString());
    }

    // Words taken back while no window is in front (as when the storno's
    // boxes have just closed over a costing of its own) leave that
    // window's own status line too, not only the main bar.
    void wordsTakenBackWithNoWindowInFrontLeaveTheOwnLine()
    {
        frmMain* g = Module1::GlavnaForma();
        QVERIFY(prvidan::Program::aktivirajGlavnu());
        QWidget* forma = otvoriSvoj(g, QStringLiteral("mnuMP_0"), QStringLiteral("vrk::costing::frmKalkMp"));
        QVERIFY2(forma, qPrintable(m_p.tekstovi()));
        vrk::app::prikaziMaksimizovano(*forma);
        QVERIFY(QTest::qWaitForWindowActive(forma));
        auto* linija = prvidan::dete<QStatusBar>(forma, "sbStatus");
        QVERIFY(linija);
        vrk::RecordNavigator* nav = navigator(forma);
        QVERIFY(nav);
        QVERIFY(prvidan::klik(dugme(nav, "cmdNovi")));
        auto* partner = prvidan::dete<QLineEdit>(forma, "txtZagl_3");
        QVERIFY(prvidan::klik(partner));
        prvidan::taster(Qt::Key_A, Qt::ControlModifier);
        prvidan::kucaj(QStringLiteral("987654"));
        prvidan::taster(Qt::Key_Tab);
        QVERIFY(!linija->currentMessage().isEmpty());
        QApplication::setActiveWindow(nullptr);
        QVERIFY(!QApplication::activeWindow());
        vrk::app::statusText(QString());
        QCOMPARE(g->statusText(), QString());
        QCOMPARE(linija->currentMessage(), QString());
        m_p.poruke->answer(vrk::MsgYes);
        prvidan::Program::zatvoriFormu(forma);
    }

    // A window of its own placed low on the screen that grows (a costing
    // as its header shows) stays within the screen's available area, its
    // status line on the screen.
    void windowOfItsOwnGrowsWithinTheScreen()
    {
        frmMain* g = Module1::GlavnaForma();
        QVERIFY(prvidan::Program::aktivirajGlavnu());
        QWidget* forma = otvoriSvoj(g, QStringLiteral("mnuMP_0"), QStringLiteral("vrk::costing::frmKalkMp"));
        QVERIFY2(forma, qPrintable(m_p.tekstovi()));
        if (forma->isMaximized())
            forma->showNormal();
        QTRY_VERIFY(!forma->isMaximized());
        const QRect ekran = forma->screen()->availableGeometry();
        forma->move(forma->x(), ekran.bottom() - forma->frameGeometry().height() - 5);
        QTRY_VERIFY(ekran.contains(forma->frameGeometry()));
        // It grows by more than the room left below it.
        forma->resize(forma->width(), forma->height() + 120);
        QTRY_VERIFY2(ekran.contains(forma->frameGeometry()),
                     qPrintable(QStringLiteral("%1,%2 %3x%4").arg(forma->frameGeometry().x()).arg(forma->frameGeometry().y())
                                    .arg(forma->frameGeometry().width()).arg(forma->frameGeometry().height())));
        QCOMPARE(forma->height() >= 120, true);
        // Taller than the screen: as tall as the screen lets it be.
        forma->resize(forma->width(), ekran.height() + 200);
        QTRY_VERIFY(ekran.contains(forma->frameGeometry()));
        auto* linija = prvidan::dete<QStatusBar>(forma, "sbStatus");
        QVERIFY(linija && linija->isVisible());
        QVERIFY(ekran.contains(QRect(linija->mapToGlobal(QPoint(0, 0)), linija->size())));
        prvidan::Program::zatvoriFormu(forma);
    }
};

VRK_TEST_MAIN(TstStatusTraka)
#include "tst_statustraka.moc"
