// The banks and partner accounts window headless, on both databases: the
// refresh at opening, the banks following the accounts, unlocking the bank
// list, the cell checks, a new account's start and choose mode.
#include "testsupport/TestMain.h"
#include "banking/tests/VirmanFixture.h"

#include "banking/forms/RegistarBankarskihFormi.h"
#include "banking/forms/frmZiro.h"
#include "core/registry/Forme.h"
#include "platform/ado/Recordset.h"
#include "platform/grid/DataGrid.h"
#include "platform/grid/DataGridColumn.h"

#include <QtCore/QTimer>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QPushButton>

using namespace vrk;
using banking::frmZiro;

// Each test prepares a database with pripremi and then drives the modal window from a timer,
// because the call that shows it does not return until it is closed. Checks on the open window
// therefore run inside the function passed to otvori, and checks on stored data or on the returned
// account come after it.
class TstFrmZiro : public QObject
{
    Q_OBJECT
    std::unique_ptr<test::VirmanFixture> f;

    // Fills ZiroR with three accounts of ALFA and one of BETA before the window opens. Bank 505 is
    // there for the refresh at opening, which removes that bank together with its account, so the
    // tests count three accounts in total and two for ALFA.
    bool pripremi()
    {
        QFETCH_GLOBAL(int, dialect);
        if (dialect == 3 && test::postgresServerSpec().isEmpty())
            return false;
        f = std::make_unique<test::VirmanFixture>();
        if (!f->pripremiVirmane(dialect))
            return false;
        for (const auto& [p, b, r] : {std::tuple{"ALFA", 505, "505-1-11"}, std::tuple{"ALFA", 510, "510-2-22"},
                                       std::tuple{"ALFA", 530, "530-3-33"}, std::tuple{"BETA", 950, "950-4-44"}})
            if (!f->con().execute(QStringLiteral("INSERT INTO ZiroR (Partner, IDBanke, ZiroRacun) VALUES (?, ?, ?)"),
                                  {QLatin1String(p), b, QLatin1String(r)}))
                return false;
        return true;
    }
    // Runs the modal window, doing `u` while it is shown.
    static void otvori(frmZiro& w, const QString& partner, bool izbor, const std::function<void()>& u)
    {
        // The timer has to be set before Prikaz, which blocks; it fires once the window's own
        // event loop runs. A failed check inside u leaves just u, so the window is still closed
        // afterwards and the test cannot hang. If u has closed the window itself, the exit click
        // is left out.
        QTimer::singleShot(0, &w, [&w, u] {
            u();
            if (w.isVisible())
                w.cmdIzlaz_Click();
        });
        QVERIFY(w.Prikaz(partner, QVariant(), izbor));
    }

private slots:
    void initTestCase_data() { test::addDialectRows(); }
    void cleanup() { f.reset(); }

    void allPartners()
    {
        if (!pripremi())
            QSKIP("VRK_TEST_PG is not set, PostgreSQL case skipped");
        frmZiro w;
        otvori(w, QString(), false, [&] {
            QCOMPARE(w.windowTitle(), QStringLiteral("Unos i izmena šifarnika Banaka"));
            QCOMPARE(w.rs0->recordCount(), 3);  // 505 went with its bank
            QVERIFY(!w.cmdIzlaz->isHidden());
            QVERIFY(w.cmdPrenesi->isHidden());
            QCOMPARE(w.grid[1]->caption(), QStringLiteral("Banke"));
            QVERIFY(!w.grid[1]->allowUpdate());
            // The bank list is locked at opening, and a double click on its grid unlocks it. The
            // caption changes too, so the user can see that editing is on.
            w.grid1_DblClick();
            QVERIFY(w.grid[1]->allowUpdate());
            QCOMPARE(w.grid[1]->caption(), QStringLiteral("Banke (dozvoljen unos/izmena)"));
            // The bank list follows the account.
            w.grid[0]->setCurrentRow(1);
            QCOMPARE(w.rsBanke->value(QStringLiteral("IDBanke")).toInt(), 530);
            // A bank that is not listed is refused; 510 starts the account.
            w.grid[0]->setCurrentRow(w.grid[0]->rowCount());
            QVERIFY(!w.grid[0]->column(0)->setValue(999));
            QVERIFY(w.grid[0]->column(0)->setValue(510));
            QCOMPARE(w.grid[0]->column(1)->value().toString(), QStringLiteral("510-"));
            // The window was opened for all partners, so the new account has no partner to start
            // from. Opened for ALFA, it gets ALFA here.
            QCOMPARE(w.grid[0]->column(3)->value().toString(), QString());
            // Drops the started account; otherwise the count of 3 checked at the end could be off.
            w.grid[0]->cancelEdit();
        });
        QCOMPARE(f->jedan(QStringLiteral("SELECT COUNT(*) FROM Banke WHERE IDBanke IN (505, 515, 525, 545, 550)")),
                 QStringLiteral("0"));
        QCOMPARE(f->jedan(QStringLiteral("SELECT Adresa FROM Banke WHERE IDBanke = 510")), QStringLiteral("CKBCMEPG"));
        QCOMPARE(f->jedan(QStringLiteral("SELECT COUNT(*) FROM ZiroR")), QStringLiteral("3"));
    }

    void onePartnerAccountChecks()
    {
        if (!pripremi())
            QSKIP("VRK_TEST_PG is not set, PostgreSQL case skipped");
        frmZiro w;
        otvori(w, QStringLiteral("ALFA"), false, [&] {
            QCOMPARE(w.windowTitle(), QStringLiteral("Pregled Žiro Računa partnera ALFA"));
            QCOMPARE(w.rs0->recordCount(), 2);
            w.grid[0]->setCurrentRow(w.grid[0]->rowCount());
            QVERIFY(w.grid[0]->column(0)->setValue(520));
            QCOMPARE(w.grid[0]->column(1)->value().toString(), QStringLiteral("520-"));
            QCOMPARE(w.grid[0]->column(3)->value().toString(), QStringLiteral("ALFA"));
            // The right control digits for 520-123 are 94: 520, 0000000000123 and 00 joined give
            // remainder 4 modulo 97, and 98 - 4 = 94. So 58 brings up the question, and No makes
            // setValue refuse the value.
            f->messages.answer(MsgNo);
            QVERIFY(!w.grid[0]->column(1)->setValue(QStringLiteral("520-123-58")));
            QCOMPARE(f->messages.last().text,
                     QStringLiteral("Račun ne zadovoljava kontrolu po modelu 97; da li da ga ipak upišem"));
            QVERIFY(w.grid[0]->column(1)->setValue(QStringLiteral("520-123-94")));
            // Writes the new row to the database, which the query after closing relies on.
            QVERIFY(w.grid[0]->commitRow());
        });
        QCOMPARE(f->jedan(QStringLiteral("SELECT ZiroRacun FROM ZiroR WHERE Partner = 'ALFA' AND IDBanke = 520")),
                 QStringLiteral("520-123-94"));
    }

    void chooseModeEscHandsBackTheAccount()
    {
        if (!pripremi())
            QSKIP("VRK_TEST_PG is not set, PostgreSQL case skipped");
        frmZiro w;
        otvori(w, QStringLiteral("ALFA"), true, [&] {
            QVERIFY(w.cmdIzlaz->isHidden());
            QVERIFY(!w.cmdPrenesi->isHidden());
            // Choosing must not change accounts, so the grid is read-only in this mode.
            QVERIFY(!w.grid[0]->allowUpdate());
            w.grid[0]->setCurrentRow(1);
            // Esc takes the current row, here the second account of ALFA, and closes the window.
            QTest::keyClick(&w, Qt::Key_Escape);
        });
        QCOMPARE(w.ZiroRacun, QStringLiteral("530-3-33"));
        frmZiro z;
        // Closing the window in another way chooses nothing, and ZiroRacun stays empty, which a
        // caller can tell from a real choice.
        otvori(z, QStringLiteral("ALFA"), true, [&] { z.close(); });
        QCOMPARE(z.ZiroRacun, QString());
    }

    void throughTheRegistry()
    {
        if (!pripremi())
            QSKIP("VRK_TEST_PG is not set, PostgreSQL case skipped");
        banking::registrujForme();
        // The registry creates the window inside the call below, so there is no pointer to it yet.
        // The timer finds it as the active modal window and presses Esc.
        QTimer::singleShot(0, [] {
            if (auto* w = qobject_cast<frmZiro*>(QApplication::activeModalWidget()))
                QTest::keyClick(w, Qt::Key_Escape);
        });
        const app::Ishod i = app::pokusajFormu(QStringLiteral("frmZiro"), {QStringLiteral("ALFA"), QVariant(), true}, true);
        QVERIFY(i.forma);
        // No row was selected, so the first account of ALFA is returned. The window object
        // outlives its closing so that the property can be read, and the caller deletes it.
        QCOMPARE(i.forma->property("ZiroRacun").toString(), QStringLiteral("510-2-22"));
        delete i.forma;
    }
};

VRK_TEST_MAIN(TstFrmZiro)
#include "tst_frmziro.moc"
