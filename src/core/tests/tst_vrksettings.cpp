// Named settings with a global value and values per firm, on SQLite and
// PostgreSQL; the table appears on first use.
#include "testsupport/TestMain.h"
#include "core/session/AppState.h"
#include "core/settings/VrkSettings.h"
#include "db/RunState.h"
#include "testsupport/TestDatabase.h"

#include "SettingsFixture.h"

#include <QtSql/QSqlQuery>
#include <QtTest/QTest>

using namespace Module1;
using vrk::app::appState;
using vrk::db::runState;

// The settings functions take no connection argument: they find the database through runState().
// init therefore puts the test database's spec into SisKonekcija, and rows() looks at the same
// database through the test's own connection to see what was really stored.
class TestVrkSettings : public QObject
{
    Q_OBJECT

    std::unique_ptr<vrk::test::SettingsFixture> f;
    // Made after f in init and released before it in cleanup.
    std::unique_ptr<vrk::test::TestDatabase> db;

    // "Name|ProviderName|ProviderKey|Value" of every row, in order.
    QStringList rows()
    {
        QSqlQuery q;
        // a failed query leaves no rows, which the comparison shows
        (void)db->connection().select(q, QStringLiteral("SELECT Name, ProviderName, ProviderKey, Value FROM VrkSettings "
                                                  "ORDER BY Name, ProviderName, ProviderKey"));
        QStringList out;
        // NULL and an empty text both become an empty part, so "A|G||True" says only that the row
        // has no visible key, not which of the two is stored.
        while (q.next())
            out << QStringList{q.value(0).toString(), q.value(1).toString(), q.value(2).toString(),
                               q.value(3).toString()}
                       .join(QLatin1Char('|'));
        return out;
    }

private slots:
    void initTestCase_data() { vrk::test::addDialectRows(); }

    void init()
    {
        f = std::make_unique<vrk::test::SettingsFixture>();
        QFETCH_GLOBAL(int, dialect);
        db = vrk::test::TestDatabase::create(dialect);
        // Without a database the spec is left alone. Each test begins with VRK_REQUIRE_DB, before
        // it touches db.
        if (db)
            runState().SisKonekcija = db->spec();
    }

    void cleanup()
    {
        db.reset();
        f.reset();
    }

    void firmValueWinsOverGlobal()
    {
        VRK_REQUIRE_DB(db);
        const QString name = QStringLiteral("Vrk.UlazniRacuni.UnosNazivaVeleprodaja");
        bool ok = false;
        // The return value is the value passed in, and success comes back separately through ok.
        QCOMPARE(SnimiPodesavanje(name, QStringLiteral("G"), QString(), QStringLiteral("False"), &ok),
                 QStringLiteral("False"));
        QVERIFY(ok);
        QCOMPARE(SnimiPodesavanje(name, QStringLiteral("K"), QStringLiteral("01"), QStringLiteral("True"), &ok),
                 QStringLiteral("True"));
        QVERIFY(ok);
        appState().SifraFirme = QStringLiteral("01");
        QCOMPARE(DajPodesavanje(name, QStringLiteral("K"), QStringLiteral("01"), QStringLiteral("x")), QStringLiteral("True"));
        // Firm 02 has no row of its own, so its read falls back to the global False. The default
        // "x" would be the answer only if neither row existed.
        appState().SifraFirme = QStringLiteral("02");
        QCOMPARE(DajPodesavanje(name, QStringLiteral("K"), QStringLiteral("02"), QStringLiteral("x")), QStringLiteral("False"));
        // Still two rows: the fallback read for firm 02 has not stored a copy of the global value
        // under that firm.
        QCOMPARE(rows(), QStringList({name + "|G||False", name + "|K|01|True"}));
        // The calls reached the database through the spec, and must not leave a connection of
        // their own behind in the shared state.
        QCOMPARE(runState().conSisBaza, nullptr);
    }

    void defaultsAreStoredOnFirstRead()
    {
        VRK_REQUIRE_DB(db);
        appState().SifraFirme = QStringLiteral("01");
        // One read for a firm with a default stores two rows, a global one and one for firm 01, as
        // the list below shows.
        QCOMPARE(DajPodesavanje(QStringLiteral("A"), QStringLiteral("K"), QStringLiteral("01"), QStringLiteral("True")),
                 QStringLiteral("True"));
        // No default is given, so there is nothing to store and B does not appear in the list
        // below.
        QCOMPARE(DajPodesavanje(QStringLiteral("B"), QStringLiteral("K"), QStringLiteral("01")), QString());
        // A global read stores only the global row, so C appears once where A appears twice.
        QCOMPARE(DajPodesavanje(QStringLiteral("C"), QStringLiteral("G"), QString(), QStringLiteral("5")),
                 QStringLiteral("5"));
        QCOMPARE(rows(), QStringList({"A|G||True", "A|K|01|True", "C|G||5"}));
        // A stored value wins over a later default.
        QCOMPARE(DajPodesavanje(QStringLiteral("A"), QStringLiteral("K"), QStringLiteral("01"), QStringLiteral("False")),
                 QStringLiteral("True"));
    }

    void storing()
    {
        VRK_REQUIRE_DB(db);
        bool ok = false;
        // An empty value for a name without a row stores nothing (and creates the table).
        QCOMPARE(SnimiPodesavanje(QStringLiteral("N"), QString(), QString(), QString(), &ok), QString());
        QVERIFY(ok);
        // rows() is also empty when its query fails, so this line alone does not show that the
        // table exists. The direct insert below does, since it needs the table.
        QCOMPARE(rows(), QStringList());
        // "G" without a key changes the one global row, whatever its key.
        QVERIFY(db->connection().execute(QStringLiteral("INSERT INTO VrkSettings (Name, ProviderName, ProviderKey, Value) "
                                                        "VALUES ('N', 'G', 'x', '1')")));
        // The provider name is empty too, and still the G row changes from 1 to 2 and keeps its
        // key x: an empty provider name stands for G.
        SnimiPodesavanje(QStringLiteral("N"), QString(), QString(), QStringLiteral("2"));
        QCOMPARE(rows(), QStringList({"N|G|x|2"}));
        // An empty global value reads as the default.
        SnimiPodesavanje(QStringLiteral("N"), QStringLiteral("G"), QString(), QString());
        QCOMPARE(DajPodesavanje(QStringLiteral("N"), QStringLiteral("G"), QString(), QStringLiteral("d")), QStringLiteral("d"));
        // Texts go in as they are, apostrophes included.
        SnimiPodesavanje(QStringLiteral("O'Brien"), QStringLiteral("K"), QStringLiteral("0'1"), QStringLiteral("it's"));
        // As with the other reads for a firm, SifraFirme is set to the key that is asked for.
        appState().SifraFirme = QStringLiteral("0'1");
        QCOMPARE(DajPodesavanje(QStringLiteral("O'Brien"), QStringLiteral("K"), QStringLiteral("0'1")), QStringLiteral("it's"));
    }

    void anOpenSystemConnectionIsUsedAndLeftOpen()
    {
        VRK_REQUIRE_DB(db);
        // With the spec cleared, the open connection in conSisBaza is the one way left to the test
        // database, so a value that comes back was written and read through it.
        runState().SisKonekcija.clear();
        runState().conSisBaza = &db->connection();
        SnimiPodesavanje(QStringLiteral("A"), QString(), QString(), QStringLiteral("1"));
        QCOMPARE(DajPodesavanje(QStringLiteral("A"), QStringLiteral("G"), QString()), QStringLiteral("1"));
        QCOMPARE(runState().conSisBaza, &db->connection());
        QVERIFY(db->connection().isOpen());
        // db owns this connection and cleanup destroys it, so the shared pointer must be dropped
        // first or it would point at a dead object.
        runState().conSisBaza = nullptr;
    }

    void unreachableDatabaseAnswersTheDefault()
    {
        VRK_REQUIRE_DB(db);
        // Names a file in the fixture's folder that was never made, as an SQLite source whichever
        // dialect the row asks for.
        runState().SisKonekcija = QStringLiteral("Provider=SQLITE;Data Source=%1").arg(f->path(QStringLiteral("nema.db")));
        bool ok = true;
        QCOMPARE(DajPodesavanje(QStringLiteral("A"), QStringLiteral("G"), QString(), QStringLiteral("d")), QStringLiteral("d"));
        // The value comes back even though it could not be stored, so a caller learns of the
        // failure only from ok. It starts as true to show that the call really sets it to false.
        QCOMPARE(SnimiPodesavanje(QStringLiteral("A"), QStringLiteral("G"), QString(), QStringLiteral("v"), &ok),
                 QStringLiteral("v"));
        QVERIFY(!ok);
    }
};

VRK_TEST_MAIN(TestVrkSettings)
#include "tst_vrksettings.moc"
