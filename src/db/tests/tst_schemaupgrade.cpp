// Upgrade frame: one transaction per step, the first failure rolled back and
// ending the run; version stamps compared as numbers; program variants.
#include "db/SchemaUpgrade.h"
#include "db/VerzijaPrograma.h"
#include "testsupport/TestDatabase.h"

#include <QtTest/QtTest>

using namespace vrk;

class TstSchemaUpgrade : public QObject
{
    Q_OBJECT
    std::unique_ptr<test::TestDatabase> m_db;

private slots:
    void versions_data()
    {
        QTest::addColumn<QString>("a");
        QTest::addColumn<QString>("b");
        QTest::addColumn<int>("order");
        QTest::newRow("equal") << "1.2.3" << "1.2.3" << 0;
        QTest::newRow("numeric not text") << "1.10.0" << "1.9.7" << 1;
        QTest::newRow("revision") << "1.0.5" << "1.0.12" << -1;
        QTest::newRow("major wins") << "2.0.0" << "1.99.99" << 1;
        QTest::newRow("two parts") << "1.0" << "1.0.0" << 0;
        QTest::newRow("empty stamp") << "" << "0.0.1" << -1;
        QTest::newRow("zero stamp") << "0.0.0" << "1.0.0" << -1;
        QTest::newRow("garbage part") << "1.x.3" << "1.0.3" << 0;
    }
    void versions()
    {
        QFETCH(QString, a);
        QFETCH(QString, b);
        QFETCH(int, order);
        QCOMPARE(db::compareVersions(a, b), order);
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
    void init()
    {
        QFETCH_GLOBAL(int, dialect);
        m_db = test::TestDatabase::create(dialect);
        VRK_REQUIRE_DB(m_db);
        QVERIFY(m_db->connection().execute(QStringLiteral("CREATE TABLE t (id INTEGER)")));
    }
    void cleanup() { m_db.reset(); }

    void failedStepRollsBackAndStops()
    {
        auto& con = m_db->connection();
        db::SchemaUpgrade up(con);
        QStringList ran;
        up.add(QStringLiteral("prvi"), [&](ado::Connection& c, QString&) {
            ran << "prvi";
            return c.execute(QStringLiteral("INSERT INTO t VALUES (1)"));
        });
        up.add(QStringLiteral("drugi"), [&](ado::Connection& c, QString&) {
            ran << "drugi";
            return c.execute(QStringLiteral("ALTER TABLE t ADD kolona INTEGER"))
                   && c.execute(QStringLiteral("INSERT INTO t VALUES (2)"))
                   && c.execute(QStringLiteral("INSERT INTO nema VALUES (3)"));
        });
        up.add(QStringLiteral("treci"), [&](ado::Connection&, QString&) {
            ran << "treci";
            return true;
        });
        QVERIFY(!up.run());
        QCOMPARE(ran, (QStringList{"prvi", "drugi"}));
        QCOMPARE(up.failedStep(), QStringLiteral("drugi"));
        QVERIFY(!up.failure().isEmpty());
        QVERIFY(!con.inTransaction());
        // The first step stays, the second left nothing behind, not even its column.
        QCOMPARE(con.scalar(QStringLiteral("SELECT COUNT(*) FROM t")).toInt(), 1);
        QVERIFY(!con.execute(QStringLiteral("SELECT kolona FROM t")));

        db::SchemaUpgrade again(con);
        again.add(QStringLiteral("ok"), [](ado::Connection&, QString&) { return true; });
        QVERIFY(again.run());
        QVERIFY(again.failedStep().isEmpty());
    }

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
        db::unregisterWorkingUpgrade(QStringLiteral("test"));
        QCOMPARE(db::registeredWorkingUpgrades(QStringLiteral("2025")).size(), 0);
    }
};

QTEST_GUILESS_MAIN(TstSchemaUpgrade)
#include "tst_schemaupgrade.moc"
