// Upgrade frame: one transaction per step, a failure rolled back, reported
// and the run going on; version stamps compared as numbers; program variants.
#include "testsupport/TestMain.h"
#include "db/RunState.h"
#include "db/SchemaUpgrade.h"
#include "db/VerzijaPrograma.h"
#include "testsupport/ScriptedMessageService.h"
#include "testsupport/TestDatabase.h"

#include <QtTest/QTest>
#include <QtCore/QTemporaryDir>

using namespace vrk;

// Runs small made-up steps through SchemaUpgrade on a test database and checks what stays in the
// tables, what the log holds and what the user is told; version comparison, program variants and
// the registry of yearly steps are checked beside it. The init and cleanup pair gives every test,
// per dialect, its own database with an empty table t and its own scripted message service. The
// pure comparisons pass through init as well, so a dialect without a database skips them too.
class TstSchemaUpgrade : public QObject
{
    Q_OBJECT
    std::unique_ptr<test::TestDatabase> m_db;
    QTemporaryDir m_logs;
    std::unique_ptr<test::ScriptedMessageService> m_messages;

private slots:
    void versions_data()
    {
        QTest::addColumn<QString>("a");
        QTest::addColumn<QString>("b");
        QTest::addColumn<int>("order");
        QTest::newRow("equal") << "1.2.3" << "1.2.3" << 0;
        // Part by part 10 is greater than 9; compared as text, "1.10.0" would come before "1.9.7".
        QTest::newRow("numeric not text") << "1.10.0" << "1.9.7" << 1;
        QTest::newRow("revision") << "1.0.5" << "1.0.12" << -1;
        QTest::newRow("major wins") << "2.0.0" << "1.99.99" << 1;
        // A missing part counts as 0, so adding ".0" to a stamp does not make it newer.
        QTest::newRow("two parts") << "1.0" << "1.0.0" << 0;
        // A book without a stamp counts as older than the first numbered version.
        QTest::newRow("empty stamp") << "" << "0.0.1" << -1;
        QTest::newRow("zero stamp") << "0.0.0" << "1.0.0" << -1;
        // Only the unreadable part becomes 0; the 3 after it is still compared.
        QTest::newRow("garbage part") << "1.x.3" << "1.0.3" << 0;
    }
    void versions()
    {
        QFETCH(QString, a);
        QFETCH(QString, b);
        QFETCH(int, order);
        QCOMPARE(db::compareVersions(a, b), order);
        // Swapping the arguments must give the exact opposite, which holds the result to -1, 0 or
        // 1 and catches a rule applied to one side only.
        QCOMPARE(db::compareVersions(b, a), -order);
    }

    void variants_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("variant");
        QTest::newRow("vrkpro") << "VRKPRO" << 1;
        QTest::newRow("lower case") << "zozido" << 2;
        QTest::newRow("vedoro") << "Vedoro" << 3;
        QTest::newRow("lomrek") << "LOMREK" << 4;
        QTest::newRow("platekuf") << "PLATEKUF" << 5;
        // The name need not match exactly: text after VRKPRO does not change the variant, and the
        // shorter "vrk" below gives 1 as well.
        QTest::newRow("longer name") << "VRKPRO2" << 1;
        QTest::newRow("ours") << "vrk" << 1;
    }
    void variants()
    {
        QFETCH(QString, name);
        QFETCH(int, variant);
        QCOMPARE(db::programVariant(name), variant);
    }

    void initTestCase_data() { test::addDialectRows(); }
    // Points the program folder at a temporary directory, which is removed together with the test
    // object.
    void initTestCase() { db::runState().ProgramFolder = m_logs.path(); }
    void init()
    {
        QFETCH_GLOBAL(int, dialect);
        // The one of a skipped row goes first: it uninstalls itself on the way out.
        m_messages.reset();
        // The reset has to come first: a plain assignment would construct the new service before
        // destroying the old one, whose uninstalling would then come last.
        m_messages = std::make_unique<test::ScriptedMessageService>();
        m_db = test::TestDatabase::create(dialect);
        VRK_REQUIRE_DB(m_db);
        QVERIFY(m_db->connection().execute(QStringLiteral("CREATE TABLE t (id INTEGER)")));
    }
    void cleanup()
    {
        // The database is closed while the scripted service is still installed, the reverse of the
        // order in init.
        m_db.reset();
        m_messages.reset();
    }

    // Four steps meet the three outcomes: prvi and treci are done, drugi fails and naDrugom is
    // skipped because of it.
    void failedStepRollsBackOthersGoOn()
    {
        auto& con = m_db->connection();
        db::SchemaUpgrade up(con);
        QStringList ran;
        QStringList reported;
        // Makes a reporter for one step. The name is captured by value because the argument is a
        // temporary that is gone when run() calls the reporter; the connection and the list are
        // captured by reference and outlive the run.
        auto report = [&](const QString& name) {
            return [&, name](const QString& why) {
                // Reported once the step is rolled back: no lock while a message is read.
                QVERIFY(!con.inTransaction());
                // Only the presence of a reason is recorded, since the wording of the error
                // differs between databases.
                reported << name + u':' + (why.isEmpty() ? QStringLiteral("?") : QStringLiteral("why"));
            };
        };
        up.add(QStringLiteral("prvi"), [&](ado::Connection& c, QString&) {
            ran << "prvi";
            return c.execute(QStringLiteral("INSERT INTO t VALUES (1)"));
        });
        // The last statement names a table that does not exist, so the step must fail after it has
        // already added a column, and the rollback has a schema change to undo as well as data.
        db::UpgradeStep drugi{QStringLiteral("drugi"), [&](ado::Connection& c, QString&) {
                                  ran << "drugi";
                                  return c.execute(QStringLiteral("ALTER TABLE t ADD kolona INTEGER"))
                                         && c.execute(QStringLiteral("INSERT INTO t VALUES (2)"))
                                         && c.execute(QStringLiteral("INSERT INTO nema VALUES (3)"));
                              }};
        drugi.report = report(QStringLiteral("drugi"));
        up.add(drugi);
        // Builds on the failed one: skipped, never half-made on a missing base.
        db::UpgradeStep naDrugom{QStringLiteral("naDrugom"), [&](ado::Connection&, QString&) {
                                     ran << "naDrugom";
                                     return true;
                                 }};
        // Written in capitals while the step was added as "drugi": the base is found without
        // regard to case.
        naDrugom.base = QStringLiteral("DRUGI");
        up.add(naDrugom);
        up.add(QStringLiteral("treci"), [&](ado::Connection& c, QString&) {
            ran << "treci";
            return c.execute(QStringLiteral("INSERT INTO t VALUES (4)"));
        });
        // One failed step that is not optional makes the whole run return false, even though a
        // later one succeeded.
        QVERIFY(!up.run());
        // A skipped step's function is not called at all, hence no naDrugom here.
        QCOMPARE(ran, (QStringList{"prvi", "drugi", "treci"}));
        QCOMPARE(reported, QStringList{QStringLiteral("drugi:why")});
        QCOMPARE(up.failedStep(), QStringLiteral("drugi"));
        QVERIFY(!up.failure().isEmpty());
        QVERIFY(!con.inTransaction());
        // Skipped steps get a log entry too, in the order they were added. A wrong size ends the
        // test here, before the loop reads entries 0 to 3.
        QCOMPARE(up.log().size(), 4);
        const db::StepOutcome expected[] = {db::StepOutcome::Done, db::StepOutcome::Failed, db::StepOutcome::Skipped,
                                            db::StepOutcome::Done};
        for (int i = 0; i < 4; ++i)
            QCOMPARE(up.log()[i].outcome, expected[i]);
        // The steps around the failure stay, the failed one left nothing behind, not even its column.
        QCOMPARE(con.scalar(QStringLiteral("SELECT COUNT(*) FROM t")).toInt(), 2);
        // The two rows counted above are therefore 1 and 4, from the steps before and after the
        // failure.
        QCOMPARE(con.scalar(QStringLiteral("SELECT COUNT(*) FROM t WHERE id = 2")).toInt(), 0);
        QVERIFY(!con.execute(QStringLiteral("SELECT kolona FROM t")));
    }

    // Two runs on one connection: an optional step with a silent reporter, then an ordinary step
    // that relies on the default one.
    void optionalFailureAndDefaultReport()
    {
        auto& messages = *m_messages;
        auto& con = m_db->connection();
        db::SchemaUpgrade up(con);
        db::UpgradeStep nebitan{QStringLiteral("nebitan"), [](ado::Connection&, QString& why) {
                                    why = QStringLiteral("nema fajla");
                                    return false;
                                }};
        nebitan.optional = true;
        // An empty reporter takes the place of the default box, which is why no message may have
        // been shown after the run.
        nebitan.report = [](const QString&) {};
        up.add(nebitan);
        up.add(QStringLiteral("ok"), [](ado::Connection&, QString&) { return true; });
        // A failure that does not count leaves the run done.
        QVERIFY(up.run());
        // Optional changes the result of the run, not the record: the log still says Failed.
        QCOMPARE(up.log()[0].outcome, db::StepOutcome::Failed);
        QVERIFY(messages.shown().isEmpty());

        // A step without its own rule: a log line and the error report's box.
        db::SchemaUpgrade other(con);
        // The step gives no reason of its own; the failed statement alone has to lead to a box
        // that names the step.
        other.add(QStringLiteral("Domen.Korak"), [](ado::Connection& c, QString&) {
            return c.execute(QStringLiteral("UPDATE nema SET x = 1"));
        });
        QVERIFY(!other.run());
        QCOMPARE(messages.titles(), QStringList{QStringLiteral("Izvestaj o gresci")});
        QVERIFY(messages.texts().join(u'\n').contains(QStringLiteral("Domen.Korak")));
    }

    // A reason the step writes into why comes back from failure() word for word, here without any
    // database error behind it.
    void stepsOwnReason()
    {
        db::SchemaUpgrade up(m_db->connection());
        up.add(QStringLiteral("odbija"), [](ado::Connection&, QString& why) {
            why = QStringLiteral("nema tabele Tarife");
            return false;
        });
        QVERIFY(!up.run());
        QCOMPARE(up.failure(), QStringLiteral("nema tabele Tarife"));
    }

    // The registered function is asked again for each year. Years are compared as text, which
    // works for four digits: "2025" is greater than "2024" and yields one step, "2024" is not and
    // yields none.
    void registeredStepsFollowTheYear()
    {
        db::registerWorkingUpgrade(QStringLiteral("test"), [](const QString& godina) {
            QList<db::UpgradeStep> steps;
            if (godina > QLatin1String("2024"))
                steps << db::UpgradeStep{QStringLiteral("posle2024"), [](ado::Connection&, QString&) { return true; }};
            return steps;
        });
        QCOMPARE(db::registeredWorkingUpgrades(QStringLiteral("2025")).size(), 1);
        QCOMPARE(db::registeredWorkingUpgrades(QStringLiteral("2024")).size(), 0);
        // The registration outlives the test's local objects, so it is taken back by name; the
        // same year must then yield nothing.
        db::unregisterWorkingUpgrade(QStringLiteral("test"));
        QCOMPARE(db::registeredWorkingUpgrades(QStringLiteral("2025")).size(), 0);
    }
};

VRK_TEST_GUILESS_MAIN(TstSchemaUpgrade)
#include "tst_schemaupgrade.moc"
