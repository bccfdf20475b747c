// The 15 % columns of the costing headers and the goods ledger: added with
// 0 in the rows already there and 15 as the default of new rows; only from
// 2025 on when the upgrades of a working database run.
#include "testsupport/TestMain.h"
#include "core/schema/RadnaBaza.h"
#include "db/ExistenceTests.h"
#include "db/SchemaUpgrade.h"
#include "db/template/WorkingTemplate.h"
#include "testsupport/TestDatabase.h"
#include "vat/PDVPr.h"

#include <QtTest/QTest>

using namespace vrk;

// Takes a fresh working database back to an older state by dropping columns or tables, runs the
// upgrades of PDVPr on it and reads the catalog and the rows afterwards. Rows are inserted before
// an upgrade to show what existing data receives, and after it to show the defaults. Several tests
// run the upgrade twice, because it has to leave a finished table and later entries alone. Two
// tests call vat::registerServices(), whose list of upgrades lies outside the test database, so
// they take their entries out by name at the end.
class TstPdvPr : public QObject
{
    Q_OBJECT
    std::unique_ptr<test::TestDatabase> m_db;

private slots:
    // Global data: every test below runs once for each dialect row.
    void initTestCase_data() { test::addDialectRows(); }
    void init()
    {
        QFETCH_GLOBAL(int, dialect);
        m_db = test::TestDatabase::createWorking(dialect);
        VRK_REQUIRE_DB(m_db);
    }
    void cleanup() { m_db.reset(); }

    // Robno as an older database has it, without the third rate.
    bool staroRobno()
    {
        // Returning bool keeps this slot from being run as a test, since QtTest calls only void
        // ones. If the first column cannot be dropped the second is not tried, and the caller's
        // QVERIFY reports it.
        auto& con = m_db->connection();
        return con.execute(QStringLiteral("ALTER TABLE Robno DROP COLUMN StopaPDV3"))
               && con.execute(QStringLiteral("ALTER TABLE Robno DROP COLUMN IznosPDV3"));
    }

    void thirdRateColumns()
    {
        auto& con = m_db->connection();
        QVERIFY(staroRobno());
        // Row 1 has to go in after the columns are dropped and before the upgrade; only then is
        // its rate the work of the upgrade and not of a column default.
        QVERIFY(con.execute(QStringLiteral("INSERT INTO Robno (Protokol) VALUES (1)")));
        QVERIFY(PDVPr::ModiStruStopaPdv3(con));
        // One call has to leave the pair of columns in all three tables, although only Robno was
        // stripped of it here.
        for (const char* t : {"KalkMp0", "Kalk0", "Robno"}) {
            const QStringList columns = db::catalogColumns(con, QLatin1String(t));
            QVERIFY2(MojModul::PostojiPolje(columns, QStringLiteral("StopaPDV3")), t);
            QVERIFY2(MojModul::PostojiPolje(columns, QStringLiteral("IznosPDV3")), t);
        }
        QCOMPARE(con.scalar(QStringLiteral("SELECT StopaPDV3 FROM Robno WHERE Protokol = 1")).toInt(), 0);
        // Names Protokol alone, so the 15 read below can come only from the default of the column.
        QVERIFY(con.execute(QStringLiteral("INSERT INTO Robno (Protokol) VALUES (2)")));
        QCOMPARE(con.scalar(QStringLiteral("SELECT StopaPDV3 FROM Robno WHERE Protokol = 2")).toInt(), 15);
        // With the columns already in place the upgrade must still report success, as it runs
        // again on a later opening.
        QVERIFY(PDVPr::ModiStruStopaPdv3(con));
    }

    // The 2006 rate where Robno and a costing header lack it; the rows
    // already there at 0, a second run changing nothing.
    void secondRateColumns()
    {
        auto& con = m_db->connection();
        // KalkMp0 keeps its columns while Robno and Kalk0 lose theirs: the upgrade has to decide
        // table by table and may not stop at the first one that is complete.
        QVERIFY(con.execute(QStringLiteral("ALTER TABLE Robno DROP COLUMN StopaPDV2")));
        QVERIFY(con.execute(QStringLiteral("ALTER TABLE Robno DROP COLUMN IznosPDV2")));
        QVERIFY(con.execute(QStringLiteral("ALTER TABLE Kalk0 DROP COLUMN StopaPDV2")));
        QVERIFY(con.execute(QStringLiteral("ALTER TABLE Kalk0 DROP COLUMN IznosPDV2")));
        QVERIFY(con.execute(QStringLiteral("INSERT INTO Robno (Protokol) VALUES (1)")));
        // A wholesale line table without two of its dependent costs; a cost
        // already entered on a line stays.
        QVERIFY(con.execute(QStringLiteral("ALTER TABLE Kalk DROP COLUMN Prevoz")));
        QVERIFY(con.execute(QStringLiteral("ALTER TABLE Kalk DROP COLUMN Prevoz_Pr")));
        QVERIFY(con.execute(QStringLiteral("INSERT INTO Kalk (Broj, RedBroj, Akciza) VALUES (1, 1, 5)")));
        QVERIFY(PDVPr::ModiStruStopaPdv2(con));
        QVERIFY(MojModul::PostojiPolje(db::catalogColumns(con, QStringLiteral("Kalk")), QStringLiteral("Prevoz")));
        QCOMPARE(con.scalar(QStringLiteral("SELECT Prevoz + Prevoz_Pr FROM Kalk")).toDouble(), 0.0);
        QCOMPARE(con.scalar(QStringLiteral("SELECT Akciza FROM Kalk")).toDouble(), 5.0);
        for (const char* t : {"KalkMp0", "Kalk0", "Robno"}) {
            const QStringList columns = db::catalogColumns(con, QLatin1String(t));
            QVERIFY2(MojModul::PostojiPolje(columns, QStringLiteral("StopaPDV2")), t);
            QVERIFY2(MojModul::PostojiPolje(columns, QStringLiteral("IznosPDV2")), t);
        }
        QCOMPARE(con.scalar(QStringLiteral("SELECT StopaPDV2 FROM Robno WHERE Protokol = 1")).toInt(), 0);
        // 7 differs from the 0 that the upgrade gives to existing rows. If the second run filled
        // the column again instead of only when adding it, the last check would read 0.
        QVERIFY(con.execute(QStringLiteral("UPDATE Robno SET StopaPDV2 = 7")));
        QVERIFY(PDVPr::ModiStruStopaPdv2(con));
        QCOMPARE(con.scalar(QStringLiteral("SELECT StopaPDV2 FROM Robno WHERE Protokol = 1")).toInt(), 7);
    }

    void onlyWithRetailCostings()
    {
        auto& con = m_db->connection();
        QVERIFY(staroRobno());
        // The name differs in case from KalkMp0 above; both dialects ignore case in names without
        // quotes.
        QVERIFY(con.execute(QStringLiteral("DROP TABLE KalkMP0")));
        // Without the retail costing header the upgrade reports success but does nothing, and
        // Robno stays without the third rate.
        QVERIFY(PDVPr::ModiStruStopaPdv3(con));
        QVERIFY(!MojModul::PostojiPolje(db::catalogColumns(con, QStringLiteral("Robno")), QStringLiteral("StopaPDV3")));
    }

    // An older database: no template of the account split, payment rows
    // without their counter; the rows kept are numbered in their order.
    void splitTemplateAndPaymentCounter()
    {
        auto& con = m_db->connection();
        QVERIFY(con.execute(QStringLiteral("DROP TABLE ira_10")));
        QVERIFY(con.execute(QStringLiteral("DROP TABLE ira_placanje")));
        QVERIFY(con.execute(QStringLiteral("CREATE TABLE ira_placanje (IraId INTEGER NOT NULL, Gotovina NUMERIC(19,4), "
                                           "Kartica NUMERIC(19,4), Cek NUMERIC(19,4), Kredit NUMERIC(19,4), "
                                           "KontoGotovina VARCHAR(10), KontoKartica VARCHAR(10), "
                                           "KontoCek VARCHAR(10), KontoKredit VARCHAR(10))")));
        // Both rows belong to the same IraId, so only the order in which they were entered tells
        // them apart. The amounts 10 and 20 make that order visible.
        QVERIFY(con.execute(QStringLiteral("INSERT INTO ira_placanje (IraId, Gotovina) VALUES (7, 10)")));
        QVERIFY(con.execute(QStringLiteral("INSERT INTO ira_placanje (IraId, Gotovina) VALUES (7, 20)")));
        QVERIFY(PDVPr::ModiStruIraPodloga(con));
        // The second run meets the template and the counter already made; it may neither fail nor
        // number the rows again.
        QVERIFY(PDVPr::ModiStruIraPodloga(con));
        QVERIFY(MojModul::PostojiTabela(QStringLiteral("ira_10"), &con));
        QCOMPARE(con.scalar(QStringLiteral("SELECT Gotovina FROM ira_placanje WHERE IraId = 7 ORDER BY Id LIMIT 1"))
                     .toDouble(),
                 10.0);
        QVERIFY(con.execute(QStringLiteral("INSERT INTO ira_placanje (IraId) VALUES (8)")));
        // The two rows kept took 1 and 2, and the counter goes on after them: a row inserted
        // without an Id gets 3.
        QCOMPARE(con.scalar(QStringLiteral("SELECT Id FROM ira_placanje WHERE IraId = 8")).toInt(), 3);
        // One account once in the template.
        QVERIFY(con.execute(QStringLiteral("INSERT INTO ira_10 (Konto, Opis, Prihod) VALUES ('6040', 'Prihod', 1)")));
        // The text differs and the account is the same, so Konto alone decides that the row is
        // refused.
        QVERIFY(!con.execute(QStringLiteral("INSERT INTO ira_10 (Konto, Opis, Prihod) VALUES ('6040', 'Opet', 1)")));
    }

    // An older book without the operator stamp on its wholesale lines and
    // without the second rate on the goods ledger: the opening's upgrade
    // adds both, the stamp of a posted line taken from its ledger line; a
    // second opening changes nothing.
    void olderBookOpenedTwice()
    {
        auto& con = m_db->connection();
        // Must come before the opening: the PDVPr steps reach the run through this registration,
        // and without it ishod() would answer "not run".
        vat::registerServices();
        // The columns go first, so that the rows are written as the older book held them. The
        // costing line and the ledger line agree in Protokol 9, RedBroj 1 and Sifra 5, and only
        // the ledger line carries an operator, 3.
        for (const char* sql : {"ALTER TABLE Kalk DROP COLUMN Operater", "ALTER TABLE Robno DROP COLUMN StopaPDV2",
                                "ALTER TABLE Robno DROP COLUMN IznosPDV2",
                                "INSERT INTO Artikli (Sifra, Artikal, NazivArtikla) VALUES (5, '5', 'Pet')",
                                "INSERT INTO Robno (Protokol, Promena) VALUES (9, 125)",
                                "INSERT INTO RobnoStavke (Protokol, RedBroj, Sifra, Operater) VALUES (9, 1, 5, 3)",
                                "INSERT INTO Kalk0 (Broj, Protokol) VALUES (1, 9)",
                                "INSERT INTO Kalk (Broj, RedBroj, Sifra, Protokol) VALUES (1, 1, 5, 9)"})
            QVERIFY2(con.execute(QLatin1String(sql)), sql);
        // Gives text and not a bool, so that a failed comparison shows the reason of the step, or
        // that it never ran. The first record of the name decides.
        const auto ishod = [](const QList<db::StepRecord>& log, const char* ime) {
            for (const db::StepRecord& r : log)
                if (r.name == QLatin1String(ime))
                    return r.outcome == db::StepOutcome::Done ? QStringLiteral("Done") : QStringLiteral("Failed ") + r.why;
            return QStringLiteral("not run");
        };
        QList<db::StepRecord> log;
        app::nadogradiRadnuBazu(con, QStringLiteral("2025"), 1, &log);
        QCOMPARE(ishod(log, "DodajPoljeOperater"), QStringLiteral("Done"));
        QCOMPARE(ishod(log, "PDVPr.ModiStruStopaPdv2"), QStringLiteral("Done"));
        // The 3 was never written to Kalk by this test; the upgrade took it over from RobnoStavke.
        QCOMPARE(con.scalar(QStringLiteral("SELECT Operater FROM Kalk WHERE Broj = 1")).toInt(), 3);
        QCOMPARE(con.scalar(QStringLiteral("SELECT StopaPDV2 FROM Robno WHERE Protokol = 9")).toInt(), 0);
        // What was entered since stays through the next opening.
        QVERIFY(con.execute(QStringLiteral("UPDATE Kalk SET Operater = 8")));
        // 8 and 7 differ from the 3 and 0 the first opening wrote, so a second filling would show
        // at once.
        QVERIFY(con.execute(QStringLiteral("UPDATE Robno SET StopaPDV2 = 7")));
        app::nadogradiRadnuBazu(con, QStringLiteral("2025"), 1, &log);
        QCOMPARE(ishod(log, "DodajPoljeOperater"), QStringLiteral("Done"));
        QCOMPARE(con.scalar(QStringLiteral("SELECT Operater FROM Kalk WHERE Broj = 1")).toInt(), 8);
        QCOMPARE(con.scalar(QStringLiteral("SELECT StopaPDV2 FROM Robno WHERE Protokol = 9")).toInt(), 7);
        // cleanup() resets only the database; registrations would stay for the tests that follow.
        db::unregisterWorkingUpgrade(QStringLiteral("PDVPr.ModiStruStopaPdv2"));
        db::unregisterWorkingUpgrade(QStringLiteral("PDVPr.ModiStruStopaPdv3"));
        db::unregisterWorkingUpgrade(QStringLiteral("PDVPr.ModiStruIraPodloga"));
    }

    void registeredFrom2025()
    {
        vat::registerServices();
        // Sorted, so the order of registration does not matter. The lists are compared whole, so
        // an upgrade registered in addition has to be entered below as well.
        const auto imena = [](const char* godina) {
            QStringList l;
            for (const auto& s : db::registeredWorkingUpgrades(QLatin1String(godina)))
                l << s.name;
            l.sort();
            return l;
        };
        // The upgrade of the account split is offered even for the earliest year tested, while the
        // one for the second rate is not yet in the list.
        QCOMPARE(imena("2005"), QStringList{QStringLiteral("PDVPr.ModiStruIraPodloga")});
        QCOMPARE(imena("2024"),
                 (QStringList{QStringLiteral("PDVPr.ModiStruIraPodloga"), QStringLiteral("PDVPr.ModiStruStopaPdv2")}));
        QCOMPARE(imena("2025"),
                 (QStringList{QStringLiteral("PDVPr.ModiStruIraPodloga"), QStringLiteral("PDVPr.ModiStruStopaPdv2"),
                              QStringLiteral("PDVPr.ModiStruStopaPdv3")}));
        db::unregisterWorkingUpgrade(QStringLiteral("PDVPr.ModiStruStopaPdv2"));
        db::unregisterWorkingUpgrade(QStringLiteral("PDVPr.ModiStruStopaPdv3"));
        db::unregisterWorkingUpgrade(QStringLiteral("PDVPr.ModiStruIraPodloga"));
    }
};

VRK_TEST_GUILESS_MAIN(TstPdvPr)
#include "tst_pdvpr.moc"
