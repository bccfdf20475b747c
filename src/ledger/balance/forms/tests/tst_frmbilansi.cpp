// The report-list editor driven as a user drives it: codes kept as typed,
// the messages of empty fields and of a code taken, delete without a
// question, and the modal opening from the position editor's "..." button.
#include "testsupport/TestMain.h"
#include "ledger/balance/forms/tests/EditoriFixture.h"
#include "ledger/balance/forms/frmAOP.h"
#include "ledger/balance/forms/frmBilansi.h"
#include "platform/grid/DataGrid.h"
#include "platform/grid/DataGridColumn.h"

#include <QtCore/QPointer>
#include <QtCore/QTimer>
#include <QtTest/QTest>

using namespace vrk;
using ledger::frmBilansi;

// The tests share one database per dialect, kept in baze for the whole run. init() puts the
// starting definitions back before each test, so rows added or deleted by one test do not reach
// the next.
class TstFrmBilansi : public QObject
{
    Q_OBJECT
    test::BazePoDijalektu<test::EditoriFixture> baze = test::editoriBaze();
    // Borrowed from baze, which releases it in cleanupTestCase(); null when the dialect is not
    // available.
    test::EditoriFixture* f = nullptr;
    std::unique_ptr<test::ScriptedMessageService> poruke;
    QPointer<frmBilansi> w;
    test::Korisnik u;

    bool otvori()
    {
        // The window is stored before Prikaz() is called, so cleanup() deletes it even when it
        // refuses to show. Activation is awaited because newReport() reads the application's focus
        // widget, which is null while no window is active.
        w = new frmBilansi;
        u.w = w;
        if (!w->Prikaz())
            return false;
        w->activateWindow();
        return QTest::qWaitForWindowActive(w);
    }
    QStringList bilansi() { return f->redovi(QStringLiteral("SELECT Bilans, Opis FROM Bilansi ORDER BY Bilans")); }

private slots:
    void initTestCase_data() { test::addDialectRows(); }
    void init()
    {
        QFETCH_GLOBAL(int, dialect);
        f = baze.za(dialect);
        if (!f)
            QSKIP("VRK_TEST_PG is not set, PostgreSQL case skipped");
        QVERIFY(f->pocetneDefinicije());
        poruke = std::make_unique<test::ScriptedMessageService>();
    }
    void cleanup()
    {
        // The window goes first, while the message service is still in place.
        delete w.data();
        poruke.reset();
    }
    void cleanupTestCase() { baze.oslobodi(); }

    void newReport_data()
    {
        QTest::addColumn<QString>("kod");
        QTest::addColumn<QString>("opis");
        QTest::addColumn<QString>("poruka");
        QTest::addColumn<QString>("fokus");
        // An empty message stands for a save that succeeds. The last column names the widget that
        // must have the focus afterwards, which for a refused save is the field at fault.
        QTest::newRow("lower case beside upper") << "bs" << "Mali bilans" << QString() << "comKomande_0";
        QTest::newRow("no code") << " " << "Opis" << "Morate unijeti oznaku bilansa!" << "txtBilans_0";
        QTest::newRow("no description") << "XX" << "  " << "Morate unijeti opis!" << "txtBilans_1";
        QTest::newRow("code taken") << "BS" << "Opet" << "Duplikat oznake!" << "txtBilans_0";
    }
    void newReport()
    {
        QFETCH(QString, kod);
        QFETCH(QString, opis);
        QFETCH(QString, poruka);
        QFETCH(QString, fokus);
        QVERIFY(otvori());
        QCOMPARE(u.k(QStringLiteral("txtBilans_0"))->text(), QStringLiteral("BS"));
        u.klik(QStringLiteral("comKomande_0"));
        QCOMPARE(u.k(QStringLiteral("txtBilans_0"))->text(), QString());
        QTest::keyClicks(u.k(QStringLiteral("txtBilans_0")), kod);
        // Return leaves the code field before the description is typed, and "bs" must come through
        // that unchanged.
        u.taster(Qt::Key_Return);
        QTest::keyClicks(u.k(QStringLiteral("txtBilans_1")), opis);
        u.klik(QStringLiteral("comKomande_3"));
        QCOMPARE(poruke->texts(), poruka.isEmpty() ? QStringList{} : QStringList{poruka});
        QCOMPARE(QApplication::focusWidget()->objectName(), fokus);
        QStringList ocekivano{"BS|Bilans stanja", "BU|Bilans uspjeha"};
        // The new row is expected last because in the order of bilansi() the lower-case "bs"
        // follows "BU".
        if (poruka.isEmpty())
            ocekivano << kod + u'|' + opis;
        QCOMPARE(bilansi(), ocekivano);
        // A refused save must leave the typed description in its field.
        if (!poruka.isEmpty())
            QCOMPARE(u.k(QStringLiteral("txtBilans_1"))->text(), opis);
    }

    void deleteAsksNothing()
    {
        QVERIFY(otvori());
        // With the two starting reports this button lands on BU, the row that is then deleted.
        u.klik(QStringLiteral("cmdPage_3"));
        QCOMPARE(u.k(QStringLiteral("txtBilans_0"))->text(), QStringLiteral("BU"));
        u.klik(QStringLiteral("comKomande_2"));
        QVERIFY(poruke->shown().isEmpty());
        QCOMPARE(bilansi(), QStringList{"BS|Bilans stanja"});
        auto* grid = u.k<DataGrid>(QStringLiteral("grid"));
        QCOMPARE(grid->columnCount(), 2);
        QCOMPARE(grid->column(1)->width(), 5292);
        QVERIFY(!grid->allowUpdate());
    }

    // The position editor's "..." opens the list modally and waits for it.
    void modalFromThePositionEditor()
    {
        auto* aop = new ledger::frmAOP;
        QVERIFY(aop->Prikaz());
        test::Korisnik a{aop};
        a.klik(QStringLiteral("comKomande_0"));
        bool vidjen = false;
        // The click on "..." returns only after the modal window has closed, so the check is
        // queued beforehand and runs inside the modal's own event loop. It must also close the
        // window, or the click would never return. The result goes into a flag because a failed
        // QVERIFY would leave just the lambda, with the window still open.
        QTimer::singleShot(0, this, [&] {
            auto* modal = test::otvoreniProzor<frmBilansi>();
            vidjen = modal && modal->isModal() && modal->windowTitle() == u"Bilansi";
            if (modal)
                QTest::mouseClick(modal->findChild<QPushButton*>(QStringLiteral("comIzlaz")), Qt::LeftButton);
        });
        a.klik(QStringLiteral("Command1"));
        QVERIFY(vidjen);
        // The click has returned by now, so the list must be gone before the position editor is
        // deleted.
        QVERIFY(!test::otvoreniProzor<frmBilansi>());
        delete aop;
    }
};

VRK_TEST_MAIN(TstFrmBilansi)
#include "tst_frmbilansi.moc"
