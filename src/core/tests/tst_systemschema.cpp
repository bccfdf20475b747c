// The system database: created whole and again without change, and an old
// one brought up to date by the choice's upgrade groups.
#include "testsupport/TestMain.h"
#include "core/schema/SystemSchema.h"
#include "db/ExistenceTests.h"
#include "testsupport/TestDatabase.h"

#include <QtSql/QSqlQuery>
#include <QtTest/QTest>

using namespace vrk;

// The dialect rows are global data, so Qt Test runs each test function once per row, with init and
// cleanup around each run. A test therefore starts from a newly created database and can't rely on
// tables made by another one.
class TstSystemSchema : public QObject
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
    }
    void cleanup() { m_db.reset(); }

    void createsEveryTableOnce()
    {
        auto& c = m_db->connection();
        QString error;
        QVERIFY2(app::SystemSchema::create(c, &error), qPrintable(error));
        for (const char* t : {"Firma", "Godine", "secUsersFirma", "Ini", "OpcijeVrk", "Opcije", "VrkSettings", "secUsers",
                              "secRights", "secAudit", "setupf", "EBankaPravila", "EBankaKontaPoRacunu",
                              "EBankaRacuni"})
            QVERIFY2(MojModul::PostojiTabela(QString::fromLatin1(t), &c), t);
        // Creating the schema also seeds it: Opcije must hold exactly one row, and that row
        // carries the default article mask.
        QCOMPARE(c.scalar("SELECT COUNT(*) FROM Opcije").toInt(), 1);
        QCOMPARE(c.scalar("SELECT MaskaArtikal FROM Opcije").toString(), QStringLiteral(">&&&&&&"));
        // The invoice print set-up row a working database without one copies.
        QCOMPARE(c.scalar("SELECT COUNT(*) FROM setupf").toInt(), 1);
        QCOMPARE(c.scalar("SELECT Potpis1 FROM setupf WHERE IDSetup = 1").toString(), QStringLiteral("Fakturisao:"));
        QCOMPARE(c.scalar("SELECT Kopija FROM setupf WHERE IDSetup = 1").toInt(), 1);
        // Again: nothing is added, nothing fails.
        QVERIFY2(app::SystemSchema::create(c, &error), qPrintable(error));
        QCOMPARE(c.scalar("SELECT COUNT(*) FROM Opcije").toInt(), 1);
        QCOMPARE(c.scalar("SELECT COUNT(*) FROM setupf").toInt(), 1);
        // Starts at -1, a value the checks below would refuse, so a call that succeeds without
        // setting the count is noticed.
        int added = -1;
        QVERIFY(app::SystemSchema::upgradeFirmaGodine(c, &added));
        QCOMPARE(added, 0);
        // One year per firm: a second row for the same firm and year is refused.
        QVERIFY(c.execute("INSERT INTO Godine (Sifra, Godina, Baza) VALUES ('01', '2025', 'a')"));
        // Only Baza differs from the row above ('b' against 'a'), so the refusal has to come from
        // the pair of Sifra and Godina.
        QVERIFY(!c.execute("INSERT INTO Godine (Sifra, Godina, Baza) VALUES ('01', '2025', 'b')"));
    }

    void upgradesAnOldDatabase()
    {
        auto& c = m_db->connection();
        // The old layout lacks the columns looked up further down. Both tables get a row before
        // the upgrade, so the test also shows what existing rows receive.
        QVERIFY(c.execute("CREATE TABLE Firma (Id INTEGER NOT NULL PRIMARY KEY, Sifra VARCHAR(20) NOT NULL, "
                          "Firma VARCHAR(150), Mesto VARCHAR(20))"));
        QVERIFY(c.execute("CREATE TABLE Godine (Id INTEGER, Sifra VARCHAR(20) NOT NULL, Godina CHAR(4) NOT NULL, "
                          "Baza VARCHAR(250))"));
        QVERIFY(c.execute("INSERT INTO Firma (Id, Sifra, Firma) VALUES (1, '01', 'Mesara')"));
        QVERIFY(c.execute("INSERT INTO Godine (Id, Sifra, Godina, Baza) VALUES (1, '01', '2024', 'x')"));
        int added = 0;
        QVERIFY(app::SystemSchema::upgradeFirmaGodine(c, &added));
        // The lookups below find 13 new columns, 11 in Firma and 2 in Godine, so this 6 is not a
        // count of single columns.
        QCOMPARE(added, 6);
        const QStringList firma = db::catalogColumns(c, "Firma");
        for (const char* col : {"Aktivno", "ZiroRacun1", "Banka3", "Opstina", "Direktor", "PIBRadnika", "email",
                                "Konfiguracija", "Registracija", "DatumRegistracije", "BazaVorad"})
            QVERIFY2(MojModul::PostojiPolje(firma, QString::fromLatin1(col)), col);
        const QStringList godine = db::catalogColumns(c, "Godine");
        QVERIFY(MojModul::PostojiPolje(godine, "Aktivno"));
        QVERIFY(MojModul::PostojiPolje(godine, "Konekcija"));
        // The rows are older than these columns, so the upgrade must fill them as well as add
        // them. A column left NULL would read as 0 or as an empty text here.
        QCOMPARE(c.scalar("SELECT Aktivno FROM Firma").toInt(), 1);
        QCOMPARE(c.scalar("SELECT Aktivno FROM Godine").toInt(), 1);
        QCOMPARE(c.scalar("SELECT Konfiguracija FROM Firma").toString(), QStringLiteral("vrk"));
        // A second run finds nothing left to do. The variable still holds 6 from the first run, so
        // the 0 must be written by this call.
        QVERIFY(app::SystemSchema::upgradeFirmaGodine(c, &added));
        QCOMPARE(added, 0);
    }

    void missingTableFails()
    {
        auto& c = m_db->connection();
        // Neither table exists in the new database, and the call must fail without creating them.
        // The count argument is left out here, and the reason is read from the connection.
        QVERIFY(!app::SystemSchema::upgradeFirmaGodine(c));
        QCOMPARE(c.lastErrorKind(), ado::ErrorKind::MissingTable);
    }
};

VRK_TEST_GUILESS_MAIN(TstSystemSchema)
#include "tst_systemschema.moc"
