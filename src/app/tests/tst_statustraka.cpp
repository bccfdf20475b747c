// The status bar of the real main window on a new demo, driven by the mouse
// and keys: a header box's text gives way when the lines open, the lines'
// text when they close (also in a window of its own); with windows closed
// one by one the bar speaks for the one in front, and it is empty once the
// last one has closed.
#include "testsupport/TestMain.h"
#include "PrviDanProgram.h"

#include "platform/navigator/RecordNavigator.h"

#include <QtWidgets/QMdiArea>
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

    // The goods document window, a window of its own: what its lines said
    // (the stock of the line's article) gives way as they close.
    void linesOfAWindowOfItsOwnGiveWayAsTheyClose()
    {
        frmMain* g = Module1::GlavnaForma();
        g->show();
        g->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(g));
        QAction* a = g->akcija(QStringLiteral("mnuRobD_3"));
        QVERIFY(a && a->isEnabled());
        a->trigger();
        QWidget* forma = prvidan::cekajFormu("vrk::goods::frmRobno");
        QVERIFY(forma);
        forma->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(forma));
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
        forma->close();
    }
};

VRK_TEST_MAIN(TstStatusTraka)
#include "tst_statustraka.moc"
