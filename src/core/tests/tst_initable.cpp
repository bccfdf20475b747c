// The table Ini of the system database in front of the shared settings
// file, on SQLite and PostgreSQL.
#include "testsupport/TestMain.h"
#include "core/session/AppState.h"
#include "core/settings/IniVrednost.h"
#include "db/RunState.h"
#include "platform/ado/ConnectionSpec.h"
#include "testsupport/TestDatabase.h"

#include "SettingsFixture.h"

#include <QtTest/QTest>
#include <QtCore/QFile>

using namespace MojModul;
using vrk::app::appState;
using vrk::db::runState;

namespace {

const QString GET = QStringLiteral("GET");
const QString WRITE = QStringLiteral("WRITE");

// The marker constants are zero-terminated UTF-16 texts, while the accessors answer a QString.
// QCOMPARE wants the same type on both sides, so the marker is converted here.
QString m(const char16_t* marker)
{
    return QString::fromUtf16(marker);
}

} // namespace

// Runs the settings accessor against a real table Ini, with the shared file behind it as the
// second source. A test creates the database through systemDatabase(), which also switches the
// settings over to it, then calls IniVrednost() and checks the outcome from outside: rows through
// tableValue(), the file through the fixture. Table and file are given different values for the
// same key, so the answer itself tells which source was used. The fixture must exist before
// systemDatabase() or a file path is used, which init() takes care of.
class TestIniTable : public QObject
{
    Q_OBJECT

    std::unique_ptr<vrk::test::SettingsFixture> f;

    // A system database with the table Ini and the given rows
    // (configuration, section, key, value); the settings use it from now on.
    std::unique_ptr<vrk::test::TestDatabase> systemDatabase(const QList<QStringList>& rows)
    {
        // The dialect comes from the global data rows, so this helper works only while a test
        // function is running.
        QFETCH_GLOBAL(int, dialect);
        auto db = vrk::test::TestDatabase::create(dialect);
        // Without a database the run state stays as it was and the caller gets null. Callers
        // therefore hand the result to VRK_REQUIRE_DB before they dereference it.
        if (!db)
            return db;
        auto& c = db->connection();
        // The primary key spans configuration, section and key: a firm can hold its own row beside
        // the base row, but a second insert of the same triple fails. The test with two
        // workstations depends on that failure.
        if (!c.execute(QStringLiteral("CREATE TABLE Ini (Konfiguracija VARCHAR(50) NOT NULL, "
                                      "Sekcija VARCHAR(100) NOT NULL, Kljuc VARCHAR(100) NOT NULL, "
                                      "Vrednost VARCHAR(255), PRIMARY KEY (Konfiguracija, Sekcija, Kljuc))")))
            qFatal("%s", qPrintable(c.lastErrorText()));
        // Each list needs four entries, as they are indexed without a check. A failed insert ends
        // the whole run, because the checks that follow would be comparing against a half-filled
        // table.
        for (const QStringList& r : rows)
            if (!c.execute(QStringLiteral("INSERT INTO Ini (Konfiguracija, Sekcija, Kljuc, Vrednost) VALUES (?, ?, ?, ?)"),
                      {r[0], r[1], r[2], r[3]}))
                qFatal("%s", qPrintable(c.lastErrorText()));
        // Both settings are needed: the connection text says where the table is, the flag says
        // that it is used at all. With the flag off the text is ignored, as the last test shows.
        runState().SisKonekcija = db->spec();
        runState().PodesavanjaUBazi = true;
        return db;
    }

    // Reads the row over the test's own connection and past the settings code, so it shows what is
    // stored and not what the accessor remembers.
    static QString tableValue(vrk::test::TestDatabase& db, const QString& konf, const QString& sek,
                              const QString& kljuc)
    {
        // The names are compared exactly here, unlike in IniVrednost(), so callers must pass the
        // spelling under which the row was stored.
        const QVariant v = db.connection().scalar(
            QStringLiteral("SELECT Vrednost FROM Ini WHERE Konfiguracija = ? AND Sekcija = ? AND Kljuc = ?"),
            {konf, sek, kljuc});
        // A missing row gets a text of its own, so that it can't be mistaken for a row with an
        // empty value.
        return v.isValid() ? v.toString() : QStringLiteral("<nema reda>");
    }

private slots:
    // Global rows repeat every test of the class once for each dialect.
    void initTestCase_data() { vrk::test::addDialectRows(); }
    void init() { f = std::make_unique<vrk::test::SettingsFixture>(); }
    void cleanup() { f.reset(); }

    void tableFillsItselfFromTheFile()
    {
        auto db = systemDatabase({{"vrk", "Opsti", "Postojeci", "iz tabele"}});
        VRK_REQUIRE_DB(db);
        vrk::test::SettingsFixture::writeBytes(f->sharedIni(), "[Opsti]\nSamoUFajlu=iz fajla\nPostojeci=stari fajl\n");
        // The key exists in both places with different values: "iz tabele" proves that the table
        // wins over "stari fajl". The lower-case names also prove that the row is found regardless
        // of case.
        QCOMPARE(IniVrednost(GET, QStringLiteral("opsti"), QStringLiteral("postojeci")), QStringLiteral("iz tabele"));
        QCOMPARE(IniVrednost(GET, QStringLiteral("Opsti"), QStringLiteral("SamoUFajlu")), QStringLiteral("iz fajla"));
        // The read had a side effect: the value found in the file is now a row of the base
        // configuration "vrk".
        QCOMPARE(tableValue(*db, QStringLiteral("vrk"), QStringLiteral("Opsti"), QStringLiteral("SamoUFajlu")), QStringLiteral("iz fajla"));
        // From now on the row answers; the file is not read again.
        vrk::test::SettingsFixture::writeBytes(f->sharedIni(), "[Opsti]\nSamoUFajlu=promenjen\n");
        QCOMPARE(IniVrednost(GET, QStringLiteral("Opsti"), QStringLiteral("SamoUFajlu")), QStringLiteral("iz fajla"));
        // A key in neither: the default, stored as the new row.
        QCOMPARE(IniVrednost(GET, QStringLiteral("Format"), QStringLiteral("PrCena"), QStringLiteral("#,##0.00")),
                 QStringLiteral("#,##0.00"));
        QCOMPARE(tableValue(*db, QStringLiteral("vrk"), QStringLiteral("Format"), QStringLiteral("PrCena")), QStringLiteral("#,##0.00"));
        // The accessor must not leave a connection behind in the shared run state.
        QCOMPARE(runState().conSisBaza, nullptr);
    }

    void tableTakesWrites()
    {
        auto db = systemDatabase({{"vrk", "Opsti", "Postojeci", "1"}});
        VRK_REQUIRE_DB(db);
        // A write to the table answers the value it replaced, here "1", and an empty text for a
        // new key. "POSTOJECI" must hit the existing row: the check below finds "2" under the
        // spelling "Postojeci".
        QCOMPARE(IniVrednost(WRITE, QStringLiteral("Opsti"), QStringLiteral("POSTOJECI"), QStringLiteral("2")),
                 QStringLiteral("1"));
        QCOMPARE(IniVrednost(WRITE, QStringLiteral("Opsti"), QStringLiteral("Novi"), QStringLiteral("3")), QString());
        QCOMPARE(tableValue(*db, QStringLiteral("vrk"), QStringLiteral("Opsti"), QStringLiteral("Postojeci")), QStringLiteral("2"));
        QCOMPARE(tableValue(*db, QStringLiteral("vrk"), QStringLiteral("Opsti"), QStringLiteral("Novi")), QStringLiteral("3"));
        QCOMPARE(IniVrednost(GET, QStringLiteral("Opsti"), QStringLiteral("Novi")), QStringLiteral("3"));
        QVERIFY(!QFile::exists(f->sharedIni()));

        // With the new chart of accounts the section "Konta" is stored as "KontaNova". The second
        // check makes sure that no row appears under the plain name as well.
        appState().NoviKontniPlan = true;
        IniVrednost(WRITE, QStringLiteral("Konta"), QStringLiteral("Kupci"), QStringLiteral("2040"));
        QCOMPARE(tableValue(*db, QStringLiteral("vrk"), QStringLiteral("KontaNova"), QStringLiteral("Kupci")), QStringLiteral("2040"));
        QCOMPARE(tableValue(*db, QStringLiteral("vrk"), QStringLiteral("Konta"), QStringLiteral("Kupci")), QStringLiteral("<nema reda>"));
    }

    // Two workstations on one system database: this run read the table before
    // the other one added the same new key; its later write must land, not
    // fail on the duplicate key and leave the other value standing.
    void keyAddedByAnotherWorkstationTakesTheLaterWrite()
    {
        auto db = systemDatabase({{"vrk", "Opsti", "Postojeci", "1"}});
        VRK_REQUIRE_DB(db);
        // This read has to come before the insert below: it makes the settings load the table
        // while the key "Kopija" is still absent.
        QCOMPARE(IniVrednost(GET, QStringLiteral("Opsti"), QStringLiteral("Postojeci")), QStringLiteral("1"));

        // The other workstation, on its own connection.
        QVERIFY(db->connection().execute(
            QStringLiteral("INSERT INTO Ini (Konfiguracija, Sekcija, Kljuc, Vrednost) VALUES (?, ?, ?, ?)"),
            {QStringLiteral("vrk"), QStringLiteral("Stampa"), QStringLiteral("Kopija"), QStringLiteral("prva")}));

        // As far as this run knows the key is new, but a plain insert would break the primary key.
        // The value must still change from "prva" to "druga".
        IniVrednost(WRITE, QStringLiteral("Stampa"), QStringLiteral("Kopija"), QStringLiteral("druga"));
        QCOMPARE(tableValue(*db, QStringLiteral("vrk"), QStringLiteral("Stampa"), QStringLiteral("Kopija")),
                 QStringLiteral("druga"));
        QCOMPARE(IniVrednost(GET, QStringLiteral("Stampa"), QStringLiteral("Kopija")), QStringLiteral("druga"));
        // Nothing went to the file instead, and a fresh run reads the same.
        QVERIFY(!QFile::exists(f->sharedIni()));
        // Dropping the remembered rows makes the next read go to the table, as in a newly started
        // program.
        vrk::app::resetIniTableCache();
        QCOMPARE(IniVrednost(GET, QStringLiteral("Stampa"), QStringLiteral("Kopija")), QStringLiteral("druga"));
        QCOMPARE(db->connection().scalar(QStringLiteral("SELECT COUNT(*) FROM Ini WHERE Kljuc = ?"),
                                         {QStringLiteral("Kopija")}).toInt(), 1);
    }

    void firmRowsOverrideBaseRows()
    {
        // "Oba" has a base row and a firm row, "SamoBaza" a base row alone and "SamoFirma" a firm
        // row alone.
        auto db = systemDatabase({{"vrk", "Opsti", "Oba", "baza"},
                                  {"Pekara", "Opsti", "Oba", "firma"},
                                  {"vrk", "Opsti", "SamoBaza", "baza"},
                                  {"Pekara", "Opsti", "SamoFirma", "firma"}});
        VRK_REQUIRE_DB(db);
        vrk::test::SettingsFixture::writeBytes(f->sharedIni(), "[Opsti]\nSamoFirma=fajl\n");
        appState().Konfiguracija = QStringLiteral("Pekara");
        QCOMPARE(IniVrednost(GET, QStringLiteral("Opsti"), QStringLiteral("Oba")), QStringLiteral("firma"));
        QCOMPARE(IniVrednost(GET, QStringLiteral("Opsti"), QStringLiteral("SamoBaza")), QStringLiteral("baza"));
        // Without a base row the firm's row is not looked at.
        QCOMPARE(IniVrednost(GET, QStringLiteral("Opsti"), QStringLiteral("SamoFirma")), QStringLiteral("fajl"));
        // The fallback to the file also added the missing base row, although the firm "Pekara" was
        // the one asking.
        QCOMPARE(tableValue(*db, QStringLiteral("vrk"), QStringLiteral("Opsti"), QStringLiteral("SamoFirma")), QStringLiteral("fajl"));
        // A write to a key with a base row changes nothing and answers the firm's value.
        QCOMPARE(IniVrednost(WRITE, QStringLiteral("Opsti"), QStringLiteral("Oba"), QStringLiteral("novo")),
                 QStringLiteral("firma"));
        QCOMPARE(tableValue(*db, QStringLiteral("vrk"), QStringLiteral("Opsti"), QStringLiteral("Oba")), QStringLiteral("baza"));
        QCOMPARE(tableValue(*db, QStringLiteral("Pekara"), QStringLiteral("Opsti"), QStringLiteral("Oba")), QStringLiteral("firma"));

        // Another firm of the base configuration sees the base rows.
        appState().Konfiguracija = QStringLiteral("VRK");
        // "VRK" in capitals is taken for the base configuration, whose rows are stored as "vrk".
        QCOMPARE(IniVrednost(GET, QStringLiteral("Opsti"), QStringLiteral("Oba")), QStringLiteral("baza"));
    }

    void unreachableTableFallsBackToTheFile()
    {
        QFETCH_GLOBAL(int, dialect);
        if (dialect == 3 && vrk::test::postgresServerSpec().isEmpty())
            QSKIP("VRK_TEST_PG is not set, PostgreSQL case skipped");
        // A system database that is not there.
        vrk::ado::ConnectionSpec spec;
        // On PostgreSQL the server is real and the database name is not; on SQLite the path names
        // a file that the test never creates.
        if (dialect == 3) {
            spec = vrk::ado::ConnectionSpec::parse(vrk::test::postgresServerSpec());
            spec.dialect = vrk::ado::Dialect::Postgres;
            spec.database = QStringLiteral("vrk_nema_te_baze");
        } else {
            spec.dialect = vrk::ado::Dialect::Sqlite;
            spec.database = f->path(QStringLiteral("nema.db"));
        }
        runState().PodesavanjaUBazi = true;
        runState().SisKonekcija = spec.render();
        vrk::test::SettingsFixture::writeBytes(f->sharedIni(), "[Opsti]\nX=fajl\n");
        // The table accessor reports the failure with a marker. IniVrednost() must not pass that
        // marker on but answer from the file.
        QCOMPARE(IniVrednostBaze(GET, QStringLiteral("Opsti"), QStringLiteral("X")), m(kGreska));
        QCOMPARE(IniVrednost(GET, QStringLiteral("Opsti"), QStringLiteral("X")), QStringLiteral("fajl"));
        // The write lands in the file as well. A file write answers an empty text on success, not
        // the earlier value as the table does.
        QCOMPARE(IniVrednost(WRITE, QStringLiteral("Opsti"), QStringLiteral("Y"), QStringLiteral("2")), QString());
        QCOMPARE(vrk::test::SettingsFixture::readAll(f->sharedIni()), QByteArray("[Opsti]\nX=fajl\nY=2\n"));
        runState().PodesavanjaUBazi = false;
        // The connection is still the broken one, yet the answer is now "not in use" and not the
        // error: the flag is looked at before the connection.
        QCOMPARE(IniVrednostBaze(GET, QStringLiteral("Opsti"), QStringLiteral("X")), m(kNijeUUpotrebi));
    }
};

// The class with Q_OBJECT is defined in a .cpp file, so its moc output has to be included below,
// after the full class definition.
VRK_TEST_MAIN(TestIniTable)
#include "tst_initable.moc"
