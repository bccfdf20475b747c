// The country list loaded from the shared data folder, all or nothing, on
// SQLite and PostgreSQL; the opening's check of the list in the working or
// the system database.
#include "testsupport/TestMain.h"
#include "core/session/SystemConnection.h"
#include "core/util/CountryCodes.h"
#include "db/RunState.h"
#include "db/ErrorReport.h"
#include "db/ExistenceTests.h"
#include "testsupport/TestDatabase.h"

#include "SettingsFixture.h"

#include <QtSql/QSqlQuery>
#include <QtTest/QTest>
#include <QtCore/QDir>
#include <QtCore/QFile>

using vrk::test::SettingsFixture;

// Checks the loader and the opening's check against real databases, comparing the code and name
// pairs in the table with the expected rows. Each test gets a settings fixture, whose shared
// folder holds the CSV file the loader reads, and a database of the current dialect. The loader
// tests write bytes to that file, load it and read the table back. The tests of the check add a
// second database in the role of the system one, reached through a replaceable opener or through
// the run state. Both of these outlive a single test, so the tests put them back after use.
class TestCountryCodes : public QObject
{
    Q_OBJECT

    std::unique_ptr<SettingsFixture> f;
    // Each test body dereferences this, hence the VRK_REQUIRE_DB that starts each of them. Members
    // are destroyed in reverse order, so even without cleanup the database would go before the
    // fixture.
    std::unique_ptr<vrk::test::TestDatabase> db;

    // Built anew on each call because the folder belongs to the current test's fixture; valid only
    // between init and cleanup.
    QString csv() const { return QDir(f->shared).filePath(QStringLiteral("CountryCodes.csv")); }

    QStringList rows() { return rowsOf(db->connection()); }
    // Gives one "ME|Crna Gora" text per row in Id order, so a comparison covers the order of
    // loading as well as the content. It takes the connection as a parameter because the opening's
    // check also has to read the system database.
    static QStringList rowsOf(vrk::ado::Connection& c)
    {
        QSqlQuery q;
        // a failed query leaves no rows, which the comparison shows
        (void)c.select(q, QStringLiteral("SELECT Code, CountryName FROM CountryCodes ORDER BY Id"));
        QStringList out;
        while (q.next())
            out << q.value(0).toString() + QLatin1Char('|') + q.value(1).toString();
        return out;
    }

private slots:
    // The rows added here are global data: QtTest runs the test functions once for each dialect,
    // and init picks the current one up with QFETCH_GLOBAL.
    void initTestCase_data() { vrk::test::addDialectRows(); }

    void init()
    {
        f = std::make_unique<SettingsFixture>();
        QFETCH_GLOBAL(int, dialect);
        db = vrk::test::TestDatabase::create(dialect);
    }

    void cleanup()
    {
        db.reset();
        f.reset();
    }

    void loads_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QStringList>("expected");
        // A file with only its header is a valid empty list, so the load succeeds and still clears
        // what the table held.
        QTest::newRow("header only") << QByteArray("Id,Code,CountryName\r\n") << QStringList();
        // Of the five lines after the header three give rows: the one with an empty first field
        // and the blank one are skipped. A surplus fourth field is dropped, and the apostrophe in
        // "Cote d'Ivoire" is stored as a space.
        QTest::newRow("lines")
            << QByteArray("Id,Code,CountryName\r\n1,ME,Crna Gora\r\n,XX,bez prvog polja\r\n\r\n"
                          "2,CI,Cote d'Ivoire,visak\r\n3,RS,Srbija\r\n")
            << QStringList{"ME|Crna Gora", "CI|Cote d Ivoire", "RS|Srbija"};
        // The first line is skipped whatever it says, and LF alone ends a line. The single byte 8A
        // must come out as "Š"; the escape ends there because "k" is not a hex digit.
        QTest::newRow("old code page, LF") << QByteArray("x\n1,HR,Hrvatska\n2,CZ,\x8Akoda zemlja\n")
                                           << QStringList{"HR|Hrvatska", "CZ|Škoda zemlja"};
    }

    void loads()
    {
        VRK_REQUIRE_DB(db);
        QFETCH(QByteArray, file);
        QFETCH(QStringList, expected);
        // No file has been written yet, so this call just creates the table that the insert below
        // needs.
        QVERIFY(Module1::UveziSifreDrzava(&db->connection()));
        // A leftover row that none of the expected lists contains: it shows that a load replaces
        // the old content and does not add to it.
        QVERIFY(db->connection().execute(QStringLiteral("INSERT INTO CountryCodes (Code, CountryName) VALUES ('ZZ', 'staro')")));
        SettingsFixture::writeBytes(csv(), file);
        QVERIFY(Module1::UveziSifreDrzava(&db->connection()));
        QCOMPARE(rows(), expected);
    }

    // A missing file is no failure: the call returns true and leaves a table without rows. A null
    // connection, on the other hand, gives false.
    void withoutFileTheTableIsCreatedEmpty()
    {
        VRK_REQUIRE_DB(db);
        QVERIFY(!MojModul::PostojiTabela(QStringLiteral("CountryCodes"), &db->connection()));
        QVERIFY(Module1::UveziSifreDrzava(&db->connection()));
        QVERIFY(MojModul::PostojiTabela(QStringLiteral("CountryCodes"), &db->connection()));
        QCOMPARE(rows(), QStringList());
        QVERIFY(!Module1::UveziSifreDrzava(nullptr));
    }

    void malformedFileChangesNothing_data()
    {
        QTest::addColumn<QByteArray>("file");
        // The faulty line stands between two good ones, so a loader that wrote rows as it read
        // them would leave ME behind and be caught.
        QTest::newRow("two fields") << QByteArray("h\r\n1,ME,Crna Gora\r\n2,RS\r\n3,HR,Hrvatska\r\n");
        QTest::newRow("code too long") << QByteArray("h\r\n1,ME,Crna Gora\r\n2,SRB,Srbija\r\n3,HRVA,Hrvatska\r\n");
        QTest::newRow("name too long") << QByteArray("h\r\n1,ME,") + QByteArray(101, 'a') + "\r\n";
    }

    void malformedFileChangesNothing()
    {
        VRK_REQUIRE_DB(db);
        QFETCH(QByteArray, file);
        // A good list goes in first, because "changes nothing" can only be seen on a table that
        // already has rows. AL after BA also shows that the file's order is kept.
        SettingsFixture::writeBytes(csv(), "h\r\n1,BA,Bosna i Hercegovina\r\n2,AL,Albanija\r\n");
        QVERIFY(Module1::UveziSifreDrzava(&db->connection()));
        SettingsFixture::writeBytes(csv(), file);
        QVERIFY(!Module1::UveziSifreDrzava(&db->connection()));
        QCOMPARE(rows(), QStringList({"BA|Bosna i Hercegovina", "AL|Albanija"}));
        // The failure is told by the return value and the error log, which has to name the file;
        // the user sees no message.
        QVERIFY(f->messages.shown().isEmpty());
        QVERIFY(SettingsFixture::readAll(vrk::db::errorLogPath()).contains("CountryCodes.csv"));
    }

    // ---------------------------------------------------------------- opening's check

    void checkOfAnOpening_data()
    {
        QTest::addColumn<QString>("working");  // "none", "empty", "filled"
        QTest::addColumn<QString>("system");   // "none", "empty", "filled"
        QTest::addColumn<bool>("file");
        QTest::addColumn<QStringList>("workingRows");
        QTest::addColumn<QStringList>("systemRows");  // "-" : no table
        // 0 where the working database has the table, even an empty one, since the system database
        // is then not needed; 1 in the other cases.
        QTest::addColumn<int>("systemOpened");
        const QStringList three{"ME|Crna Gora", "RS|Srbija", "HR|Hrvatska"};
        const QStringList old{"BA|Bosna"};
        QTest::newRow("working table empty, file") << "empty" << "none" << true << three << QStringList{"-"} << 0;
        QTest::newRow("working table filled") << "filled" << "none" << true << old << QStringList{"-"} << 0;
        QTest::newRow("system list filled") << "none" << "filled" << true << QStringList{"-"} << old << 1;
        QTest::newRow("system list empty") << "none" << "empty" << true << QStringList{"-"} << three << 1;
        // The expected system rows are an empty list and not "-": the check creates the table
        // there even when there is no file to fill it from.
        QTest::newRow("neither, no file") << "none" << "none" << false << QStringList{"-"} << QStringList{} << 1;
    }
    void checkOfAnOpening()
    {
        VRK_REQUIRE_DB(db);
        QFETCH_GLOBAL(int, dialect);
        QFETCH(QString, working);
        QFETCH(QString, system);
        QFETCH(bool, file);
        QFETCH(QStringList, workingRows);
        QFETCH(QStringList, systemRows);
        QFETCH(int, systemOpened);
        auto sys = vrk::test::TestDatabase::create(dialect);
        QVERIFY(sys);
        // Uses the loader itself to make the table, so it has the real structure: "filled" keeps
        // the single row BA, "empty" deletes it afterwards, "none" leaves the database without the
        // table.
        auto prepare = [&](vrk::ado::Connection& c, const QString& state) {
            if (state == QLatin1String("none"))
                return;
            SettingsFixture::writeBytes(csv(), "h\r\n1,BA,Bosna\r\n");
            QVERIFY(Module1::UveziSifreDrzava(&c));
            if (state == QLatin1String("empty"))
                QVERIFY(c.execute(QStringLiteral("DELETE FROM CountryCodes")));
        };
        prepare(db->connection(), working);
        prepare(sys->connection(), system);
        // prepare may have left its one-row file behind, and the check would load from it; the
        // case decides anew whether a file exists.
        QFile::remove(csv());
        if (file)
            SettingsFixture::writeBytes(csv(), "Id,Code,CountryName\r\n1,ME,Crna Gora\r\n2,RS,Srbija\r\n3,HR,Hrvatska\r\n");
        int opened = 0;
        // Opens a second connection from the spec because the opener gives its connection away,
        // while sys keeps its own for reading the result below.
        vrk::app::setSystemConnectionOpener([&] {
            ++opened;
            auto c = std::make_unique<vrk::ado::Connection>();
            c->open(vrk::ado::ConnectionSpec::parse(sys->spec()));
            return c;
        });
        QString why;
        const bool ok = Module1::ProveriStrukturuZemlje(db->connection(), &why);
        // Taken out before the first check that can leave the function, since the lambda refers to
        // local variables.
        vrk::app::setSystemConnectionOpener({});
        QVERIFY2(ok, qPrintable(why));
        // Asks for the table first, because a failed query would also give an empty list and hide
        // the difference between no table and no rows.
        auto listOf = [](vrk::ado::Connection& c) {
            return MojModul::PostojiTabela(QStringLiteral("CountryCodes"), &c) ? rowsOf(c) : QStringList{"-"};
        };
        QCOMPARE(listOf(db->connection()), workingRows);
        QCOMPARE(listOf(sys->connection()), systemRows);
        QCOMPARE(opened, systemOpened);
        // Opened for the check, closed after it.
        QVERIFY(!vrk::db::runState().conSisBaza);
        QVERIFY(f->messages.shown().isEmpty());
    }

    void openSystemConnectionStaysOpen()
    {
        VRK_REQUIRE_DB(db);
        QFETCH_GLOBAL(int, dialect);
        auto sys = vrk::test::TestDatabase::create(dialect);
        QVERIFY(sys);
        // A system connection that is already open is used and left as it was; only one that the
        // check opened itself is closed. The pointer does not own, so it is cleared again before
        // sys goes out of scope.
        vrk::db::runState().conSisBaza = &sys->connection();
        QVERIFY(Module1::ProveriStrukturuZemlje(db->connection()));
        QCOMPARE(vrk::db::runState().conSisBaza, &sys->connection());
        QVERIFY(sys->connection().isOpen());
        QVERIFY(MojModul::PostojiTabela(QStringLiteral("CountryCodes"), &sys->connection()));
        vrk::db::runState().conSisBaza = nullptr;

        // No system database at all: the reason for the log, no message.
        vrk::app::setSystemConnectionOpener([] { return std::unique_ptr<vrk::ado::Connection>(); });
        // The working database still has no table, so the check must turn to the system database,
        // gets a null connection and returns false with a reason.
        QString why;
        QVERIFY(!Module1::ProveriStrukturuZemlje(db->connection(), &why));
        vrk::app::setSystemConnectionOpener({});
        QVERIFY(!why.isEmpty());
        QVERIFY(f->messages.shown().isEmpty());
    }
};

VRK_TEST_MAIN(TestCountryCodes)
#include "tst_countrycodes.moc"
