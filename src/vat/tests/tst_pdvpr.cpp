// The 15 % columns of the costing headers and the goods ledger: added with
// 0 in the rows already there and 15 as the default of new rows; only from
// 2025 on when the upgrades of a working database run.
#include "db/ExistenceTests.h"
#include "db/SchemaUpgrade.h"
#include "db/template/WorkingTemplate.h"
#include "testsupport/TestDatabase.h"
#include "vat/PDVPr.h"

#include <QtTest/QtTest>

using namespace vrk;

class TstPdvPr : public QObject
{
    Q_OBJECT
    std::unique_ptr<test::TestDatabase> m_db;

private slots:
    void initTestCase_data() { test::addDialectRows(); }
    void init()
    {
        QFETCH_GLOBAL(int, dialect);
        m_db = test::TestDatabase::create(dialect);
        VRK_REQUIRE_DB(m_db);
        QVERIFY(db::createWorkingDatabase(m_db->connection()));
    }
    void cleanup() { m_db.reset(); }

    // Robno as an older database has it, without the third rate.
    bool staroRobno()
    {
        auto& con = m_db->connection();
        return con.execute(QStringLiteral("ALTER TABLE Robno DROP COLUMN StopaPDV3"))
               && con.execute(QStringLiteral("ALTER TABLE Robno DROP COLUMN IznosPDV3"));
    }

    void thirdRateColumns()
    {
        auto& con = m_db->connection();
        QVERIFY(staroRobno());
        QVERIFY(con.execute(QStringLiteral("INSERT INTO Robno (Protokol) VALUES (1)")));
        QVERIFY(PDVPr::ModiStruStopaPdv3(con));
        for (const char* t : {"KalkMp0", "Kalk0", "Robno"}) {
            const QStringList columns = db::catalogColumns(con, QLatin1String(t));
            QVERIFY2(MojModul::PostojiPolje(columns, QStringLiteral("StopaPDV3")), t);
            QVERIFY2(MojModul::PostojiPolje(columns, QStringLiteral("IznosPDV3")), t);
        }
        QCOMPARE(con.scalar(QStringLiteral("SELECT StopaPDV3 FROM Robno WHERE Protokol = 1")).toInt(), 0);
        QVERIFY(con.execute(QStringLiteral("INSERT INTO Robno (Protokol) VALUES (2)")));
        QCOMPARE(con.scalar(QStringLiteral("SELECT StopaPDV3 FROM Robno WHERE Protokol = 2")).toInt(), 15);
        QVERIFY(PDVPr::ModiStruStopaPdv3(con));
    }

    void onlyWithRetailCostings()
    {
        auto& con = m_db->connection();
        QVERIFY(staroRobno());
        QVERIFY(con.execute(QStringLiteral("DROP TABLE KalkMP0")));
        QVERIFY(PDVPr::ModiStruStopaPdv3(con));
        QVERIFY(!MojModul::PostojiPolje(db::catalogColumns(con, QStringLiteral("Robno")), QStringLiteral("StopaPDV3")));
    }

    void registeredFrom2025()
    {
        vat::registerServices();
        QCOMPARE(db::registeredWorkingUpgrades(QStringLiteral("2024")).size(), 0);
        const auto steps = db::registeredWorkingUpgrades(QStringLiteral("2025"));
        QCOMPARE(steps.size(), 1);
        QCOMPARE(steps.first().name, QStringLiteral("PDVPr.ModiStruStopaPdv3"));
        db::unregisterWorkingUpgrade(QStringLiteral("PDVPr.ModiStruStopaPdv3"));
    }
};

QTEST_GUILESS_MAIN(TstPdvPr)
#include "tst_pdvpr.moc"
