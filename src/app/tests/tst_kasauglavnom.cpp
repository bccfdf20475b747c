// The till in the main window's area beside another form with header boxes
// of the same names, on both databases: "Izmena", a description typed and
// "Upis" on a posted receipt store the description, and the box shows it.
#include "testsupport/TestMain.h"
#include "../../retail/tests/KasaFixture.h"

#include "app/DomainServices.h"
#include "app/ProgramServices.h"
#include "app/frmMain.h"
#include "core/session/PravaKorisnika.h"
#include "core/settings/Opcije.h"
#include "platform/ado/Recordset.h"
#include "platform/navigator/RecordNavigator.h"
#include "retail/till/frmKasa.h"

#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMdiArea>
#include <QtWidgets/QMdiSubWindow>
#include <QtWidgets/QToolButton>

namespace tst_kasauglavnom_detail {

// Handling one event may post others, such as a repaint or a queued signal, so the queue is run
// through five times rather than once.
void pustiRed()
{
    for (int i = 0; i < 5; ++i)
        QCoreApplication::processEvents();
}

// Clicks a widget as a user would, through its centre, and lets the results settle before
// returning. A failed check ends just this helper; Qt records the failure and the caller goes on
// to its own checks.
void klikni(QWidget* w)
{
    QVERIFY2(w && w->isVisible() && w->isEnabled(), w ? qPrintable(w->objectName()) : "no widget");
    QTest::mouseClick(w, Qt::LeftButton, Qt::NoModifier, w->rect().center());
    pustiRed();
}

} // namespace tst_kasauglavnom_detail

using namespace tst_kasauglavnom_detail;

class TestKasaUGlavnom : public QObject
{
    Q_OBJECT
    std::unique_ptr<vrk::test::KasaFixture> f;
    // Declared after f, so that even without cleanup() the window is destroyed before the fixture
    // it works on.
    std::unique_ptr<frmMain> g;

    // Opens a till with F8 and returns it once its receipts are loaded. Gives nullptr when no
    // window appears, when the new window is not a till, or when loading takes longer than five
    // seconds.
    vrk::retail::frmKasa* otvoriKasu()
    {
        // Counted before the key press, so that a second call waits for a new window: with one
        // till open, pre is 1 and the wait ends at 2.
        const int pre = int(g->mdiArea()->subWindowList().size());
        QTest::keyClick(g.get(), Qt::Key_F8);
        if (!QTest::qWaitFor([&] { return g->mdiArea()->subWindowList().size() > pre; }, 5000))
            return nullptr;
        // The list comes in order of creation, so its last entry is the window just opened.
        auto* k = qobject_cast<vrk::retail::frmKasa*>(g->mdiArea()->subWindowList().last()->widget());
        if (!k || !QTest::qWaitFor([k] { return k->rs0 && !k->rs0->isFetching(); }, 5000))
            return nullptr;
        pustiRed();
        return k;
    }

private slots:
    void initTestCase_data() { vrk::test::addDialectRows(); }
    void initTestCase()
    {
        vrk::registerDomainServices();
        vrk::app::installProgramServices();
    }
    void init()
    {
        QFETCH_GLOBAL(int, dialect);
        if (dialect == 3 && vrk::test::postgresServerSpec().isEmpty())
            QSKIP("VRK_TEST_PG is not set, PostgreSQL case skipped");
        // Kept in a local until all its steps succeed; an early return from a failed check leaves
        // f empty.
        auto fx = std::make_unique<vrk::test::KasaFixture>();
        QVERIFY(fx->pripremiKasu(dialect));
        QVERIFY(fx->kasa(1, QStringLiteral("R00001"), 205, {{1, 2, 1.99}}));
        QVERIFY(fx->izvrsi({QStringLiteral("UPDATE Izlaz0 SET Knjizeno = 1, Protokol = 40")}));
        f = std::move(fx);
        vrk::app::opcije().Lite = false;
        vrk::app::prava().PravoSuperuser = true;
        vrk::app::postaviProveruPrava([](const QString&, int) { return true; });
        g = std::make_unique<frmMain>();
        g->resize(1200, 800);
        g->show();
        g->activateWindow();
        // Typing later goes to the application's focus widget, which exists only while a window is
        // active.
        QVERIFY(QTest::qWaitForWindowActive(g.get()));
    }
    void cleanup()
    {
        if (g) {
            // A case that failed halfway may leave a till in entry mode; it is put back to
            // browsing before its window is closed.
            for (QMdiSubWindow* s : g->mdiArea()->subWindowList())
                if (auto* k = qobject_cast<vrk::retail::frmKasa*>(s->widget()))
                    k->Navigator->setFormMode(vrk::RecordNavigator::BrowseMode);
            g->mdiArea()->closeAllSubWindows();
            pustiRed();
        }
        g.reset();
        vrk::app::postaviProveruPrava({});
        vrk::app::prava() = vrk::app::PravaKorisnika{};
        f.reset();
    }

    void headerOfAPostedReceiptIsStored()
    {
        // Another till opened after it holds boxes of the same names.
        vrk::retail::frmKasa* k = otvoriKasu();
        QVERIFY(k);
        // Takes activation away from the first till, so that the second F8 is sent with the main
        // window itself focused.
        g->mdiArea()->setActiveSubWindow(nullptr);
        g->setFocus();
        QVERIFY(otvoriKasu());
        QCOMPARE(g->mdiArea()->subWindowList().size(), 2);
        // The click returns to the first till while the second stays open with its boxes of the
        // same names.
        klikni(k->txtZagl[0]);
        auto dugme = [k](const char* ime) { return k->Navigator->findChild<QToolButton*>(QLatin1String(ime)); };
        klikni(dugme("cmdIzmena"));
        QCOMPARE(k->Navigator->formMode(), int(vrk::RecordNavigator::EntryMode));
        klikni(k->txtZagl[5]);
        // The keys go to whatever holds the focus, not to the box directly, so a focus that went
        // to the other till would show in the checks below.
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("Petar"));
        klikni(dugme("cmdUpis"));
        QCOMPARE(k->Navigator->formMode(), int(vrk::RecordNavigator::BrowseMode));
        QVERIFY2(f->messages.texts().isEmpty(), qPrintable(f->messages.texts().join(u'|')));
        // Columns are joined with a bar: the new description, and Knjizeno still 1, so the edit
        // has not unposted the receipt.
        QCOMPARE(f->redovi(QStringLiteral("SELECT TekstPre, Knjizeno FROM Izlaz0 WHERE Broj = 1")),
                 QStringList{QStringLiteral("Petar|1")});
        QCOMPARE(k->txtZagl[5]->text(), QStringLiteral("Petar"));
    }
};

VRK_TEST_MAIN(TestKasaUGlavnom)
#include "tst_kasauglavnom.moc"
