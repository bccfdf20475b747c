// Opening the working database made from the template, on both databases:
// version stamp, period row, dated VAT rates, the upgrade frame that keeps
// the stamp when a step fails, the choice path for a database that is not
// there, the period check and the compaction.
#include "testsupport/TestMain.h"
#include "core/session/AppState.h"
#include "core/session/Credentials.h"
#include "core/schema/Konta.h"
#include "core/settings/Opcije.h"
#include "core/schema/RadnaBaza.h"
#include "core/session/StartDialogs.h"
#include "core/settings/IniVrednost.h"
#include "core/util/StopaPdv.h"
#include "db/ConnectionHelpers.h"
#include "db/DbInfo.h"
#include "db/Ddl.h"
#include "db/ExistenceTests.h"
#include "db/RunState.h"
#include "db/ErrorReport.h"
#include "db/SchemaUpgrade.h"
#include "db/SirinaObjekta.h"
#include "db/SirinaTeksta.h"
#include "db/VerzijaPrograma.h"
#include "db/template/WorkingTemplate.h"
#include "testsupport/TestDatabase.h"
#include "SettingsFixture.h"

#include <QtCore/QFile>
#include <QtCore/QRandomGenerator>
#include <QtTest/QTest>

using namespace vrk;

// Each test gets new settings and a new working database made from the template, once for each
// dialect. Tests prepare the book through con(), point the settings at it with pointAt(), open it
// with open() as the program would, and then check the database, the run state and the messages
// shown. Options, session and run state are global, so init() and cleanup() bracket every test.
class TstRadnaBaza : public QObject
{
    Q_OBJECT
    std::unique_ptr<test::SettingsFixture> f;
    // Stays null when the dialect's database is not available; init() checks that before a test
    // can use it.
    std::unique_ptr<test::TestDatabase> m_db;

    // The test database's own connection, usable before open() and after the working connection is
    // closed. The program's connection is db::runState().conBaza.
    ado::Connection& con() { return m_db->connection(); }
    QVariant value(const QString& sql, const QVariantList& p = {}) { return con().scalar(sql, p); }
    // Settings written by the tests and those read back from the program go through this one
    // section name, so both sides look in the same place.
    QString section() const { return MojModul::DajPrefiksSekcije() + QStringLiteral("Baza"); }
    void setLocal(const QString& key, const QString& v)
    {
        MojModul::LokalniIniVrednost(QStringLiteral("WRITE"), section(), key, v);
    }
    // Points the workstation settings at the test database, as the firm and
    // year choice leaves them.
    void pointAt(const QString& name)
    {
        // The name comes from the test database's spec unless the caller gives another, as the
        // tests of missing and mistyped databases do. The stored connection is a template without
        // the database name, which is kept apart under ImeBaze; the server template also carries
        // no password.
        const ado::ConnectionSpec s = ado::ConnectionSpec::parse(m_db->spec());
        if (s.dialect == ado::Dialect::Sqlite) {
            setLocal(QStringLiteral("ImeBaze"), name.isEmpty() ? s.database : name);
            setLocal(QStringLiteral("Konekcija"), QStringLiteral("Provider=SQLITE;"));
        } else {
            setLocal(QStringLiteral("ImeBaze"), name.isEmpty() ? s.database : name);
            setLocal(QStringLiteral("Konekcija"), QStringLiteral("Provider=PG;Host=%1;Port=%2;User ID=%3;")
                                                      .arg(s.host)
                                                      .arg(s.port)
                                                      .arg(s.user));
        }
    }
    // Success needs both a true result and an untouched kraj. The first argument is false here;
    // systemDatabaseIsRefused() passes true to force a new choice.
    bool open()
    {
        bool kraj = false;
        const bool ok = MojModul::OpenDatabaseVRK(false, kraj);
        return ok && !kraj;
    }
    // Reads row 1, the one the openings in these tests stamp. "0.0.0" is the stamp of a book whose
    // upgrade has not gone through.
    QString stamp()
    {
        return value(QStringLiteral("SELECT VerzijaPrograma FROM Verzija WHERE Id = 1")).toString();
    }
    // A book of 2025 from an older program: a trade book of the old layout
    // and the two VAT books.
    void olderBook()
    {
        for (const char* sql : {"DROP TABLE TrgKnjiga",
                                "CREATE TABLE TrgKnjiga (Objekat VARCHAR(3), Protokol INTEGER, Dokument VARCHAR(50), "
                                "Datum TIMESTAMP, Partner VARCHAR(6), FakturaDobavljaca VARCHAR(20), Zaduzenje NUMERIC(19,4))",
                                "INSERT INTO TrgKnjiga (Objekat, Protokol, Dokument, Partner) VALUES ('01', 0, 'A', 'P1')",
                                "DROP TABLE ura_1", "DROP TABLE ura", "DROP TABLE ira",
                                "CREATE TABLE ura (Record INTEGER, Osnovica NUMERIC(19,4))",
                                "CREATE TABLE ira (Record INTEGER, Osnovica NUMERIC(19,4))"})
            QVERIFY2(con().execute(QLatin1String(sql)), sql);
    }
    // A step of the domain libraries that counts the passes it is run in.
    void countPasses(int& passes)
    {
        db::registerWorkingUpgrade(QStringLiteral("test"), [&passes](const QString&) {
            return QList<db::UpgradeStep>{{QStringLiteral("Test.Brojac"), [&passes](ado::Connection&, QString&) {
                                               ++passes;
                                               return true;
                                           }}};
        });
    }
    // Keeps the order of the log, so that a comparison checks both which steps ran and in what
    // sequence.
    static QStringList names(const QList<db::StepRecord>& log)
    {
        QStringList out;
        for (const db::StepRecord& r : log)
            out << r.name;
        return out;
    }
    // Asks the catalog anew at each call, so a column added or rolled back by an opening in
    // between is seen.
    bool hasColumn(const char* table, const char* column)
    {
        return MojModul::PostojiPolje(db::catalogColumns(con(), QLatin1String(table)), QLatin1String(column));
    }
    QByteArray errorLog() { return test::SettingsFixture::readAll(db::errorLogPath()); }
    // Gives -1 for a failed lookup, which keeps it apart from a real rate of zero, such as P5 at
    // the end of 2024. The time of 10:30 makes the lookup work with a moment inside the day and
    // not with midnight.
    double rate(const char* tarifa, const QDate& day)
    {
        bool ok = false;
        const double r = Module1::DajStopuPdv(QLatin1String(tarifa), QDateTime(day, QTime(10, 30)), &ok).toDouble();
        return ok ? r : -1;
    }

private slots:
    void initTestCase_data() { test::addDialectRows(); }
    // The options are set back to their defaults because they are global and an earlier test's
    // opening has filled them. The year has to be in place before an opening, since the period row
    // and the choice of checks depend on it.
    void init()
    {
        QFETCH_GLOBAL(int, dialect);
        f = std::make_unique<test::SettingsFixture>();
        app::opcije() = app::Opcije{};
        app::appState().Godina = QStringLiteral("2025");
        m_db = test::TestDatabase::createWorking(dialect);
        VRK_REQUIRE_DB(m_db);
    }
    // Closes the program's working connection before the database under it goes away, and releases
    // the settings last, as they were made first. The step named "test" is taken off here also
    // when a test ended early.
    void cleanup()
    {
        app::zatvoriRadnuBazu();
        db::unregisterWorkingUpgrade(QStringLiteral("test"));
        m_db.reset();
        f.reset();
    }

    // Goes through a complete first opening: stamp, the one period row, the added columns, the
    // rates in the options and the dated rates, then a second opening and a year from before the
    // dated rates.
    void newYearOpensUpgradedAndStamped()
    {
        pointAt(QString());
        QVERIFY(open());
        QVERIFY(db::runState().conBaza);
        QCOMPARE(stamp(), QString::fromLatin1(db::programVersion()));
        QCOMPARE(value(QStringLiteral("SELECT COUNT(*) FROM Period")).toInt(), 1);
        QCOMPARE(value(QStringLiteral("SELECT Godina FROM Period")).toInt(), 2025);
        // A lower bound and not an exact count, so that a newly added rate does not break the
        // test.
        QVERIFY(value(QStringLiteral("SELECT COUNT(*) FROM TarifeStope")).toInt() >= 7);
        QVERIFY(MojModul::PostojiPolje(db::catalogColumns(con(), QStringLiteral("Objekat")), QStringLiteral("Hotel")));
        QVERIFY(MojModul::PostojiPolje(db::catalogColumns(con(), QStringLiteral("VrstePromena")), QStringLiteral("OpisSkracen")));
        // These are the rates valid in 2025: 21 and 15 are also what rate() finds below for P1 and
        // P5 in that year.
        QCOMPARE(app::opcije().Stopa, Money::fromInt(21));
        QCOMPARE(app::opcije().Stopa2, Money::fromInt(7));
        QCOMPARE(app::opcije().Stopa3, Money::fromInt(15));
        QVERIFY(f->messages.shown().isEmpty());

        // The pairs stand on both sides of a change: 30 June 2013 still has 17 and 1 July has 19.
        // The year 2050 shows that the last rate has no end.
        QCOMPARE(rate("P1", QDate(2013, 6, 30)), 17.0);
        QCOMPARE(rate("P1", QDate(2013, 7, 1)), 19.0);
        QCOMPARE(rate("P1", QDate(2018, 1, 1)), 21.0);
        QCOMPARE(rate("P1", QDate(2050, 1, 1)), 21.0);
        QCOMPARE(rate("P5", QDate(2024, 12, 31)), 0.0);
        QCOMPARE(rate("P5", QDate(2025, 1, 1)), 15.0);
        // An unknown tariff gives 0 with the lookup counted as successful. The quote in the name
        // would end an SQL text early if it were pasted into the query, and rate() would then give
        // -1.
        QCOMPARE(rate("X'Y", QDate(2025, 1, 1)), 0.0);

        // A second opening finds everything current.
        const int rows = value(QStringLiteral("SELECT COUNT(*) FROM TarifeStope")).toInt();
        // The number of rate rows must stay the same, so an opening does not add the rates a
        // second time.
        QVERIFY(open());
        QCOMPARE(value(QStringLiteral("SELECT COUNT(*) FROM TarifeStope")).toInt(), rows);

        // Before 2013 the rates were fixed: no database is asked.
        app::zatvoriRadnuBazu();
        app::appState().Godina = QStringLiteral("2012");
        // P1 and P2 have their rates although the working connection has just been closed. P5 is 0
        // here as it is up to the end of 2024.
        QCOMPARE(rate("P1", QDate(2012, 5, 5)), 17.0);
        QCOMPARE(rate("P2", QDate(2012, 5, 5)), 7.0);
        QCOMPARE(rate("P5", QDate(2012, 5, 5)), 0.0);
    }

    // A registered step that fails is undone as a whole and shown to the user, yet the book still
    // opens. Its stamp stays low, so the next opening tries again.
    void failedUpgradeKeepsTheStamp()
    {
        pointAt(QString());
        // The first statement succeeds and the second fails on a table that does not exist, so the
        // step leaves real work behind to be undone.
        db::registerWorkingUpgrade(QStringLiteral("test"), [](const QString&) {
            return QList<db::UpgradeStep>{{QStringLiteral("Test.Korak"), [](ado::Connection& c, QString&) {
                                               return c.execute(QStringLiteral("ALTER TABLE Robno ADD Nova INTEGER"))
                                                      && c.execute(QStringLiteral("UPDATE NemaTabele SET x = 1"));
                                           }}};
        });
        QVERIFY(open());
        QCOMPARE(stamp(), QStringLiteral("0.0.0"));
        // The column added by the first statement must be gone too; otherwise the next attempt
        // would stop at a column that already exists.
        QVERIFY(!MojModul::PostojiPolje(db::catalogColumns(con(), QStringLiteral("Robno")), QStringLiteral("Nova")));
        QVERIFY(f->messages.titles().contains(QStringLiteral("Izvestaj o gresci")));
        QVERIFY(f->messages.texts().join(u'\n').contains(QStringLiteral("Test.Korak")));

        // With the failing step gone, the low stamp alone is enough to make the next opening run
        // the upgrades and finish them.
        db::unregisterWorkingUpgrade(QStringLiteral("test"));
        f->messages.clear();
        QVERIFY(open());
        QCOMPARE(stamp(), QString::fromLatin1(db::programVersion()));
        QVERIFY(f->messages.shown().isEmpty());
    }

    // Calls the upgrade directly on the test connection to see its log, first for 2025 and then
    // for 2012, with an ordinary opening in between to show that a current stamp skips it all.
    void checksRunInTheirOrder()
    {
        olderBook();
        // A year made before the sales-rep tables came with the template.
        for (const char* sql : {"DROP TABLE RutnaMapa", "DROP TABLE Rute"})
            QVERIFY2(con().execute(QLatin1String(sql)), sql);
        // Nor had its costing lines the key on the article.
        QVERIFY(con().execute(QStringLiteral("DROP INDEX KalkMP_Broj_Sifra")));
        int passes = 0;
        // Registered before the first pass, so the log shows where a domain library's step falls
        // among the built-in ones.
        countPasses(passes);
        // The row of the variant, as the opener finds or makes it.
        QVERIFY(con().execute(QStringLiteral("INSERT INTO Verzija (Id, VerzijaPrograma, NoviKP) VALUES (1, '0.0.0', 0)")));
        QList<db::StepRecord> log;
        QVERIFY(app::nadogradiRadnuBazu(con(), QStringLiteral("2025"), 1, &log));
        // The order is part of the contract. The registered step comes after the built-in checks,
        // and the widening of the location columns comes last, when the earlier steps have already
        // made or changed their tables.
        QCOMPARE(names(log), (QStringList{"ProveriStrukturuTK", "Robno2013", "Kalkulacije", "VrstePromenaSkr",
                                          "PeriodDatuma", "ProveriKalkIkof", "KljucStavkiKalkMP", "KljucStavkiKalk",
                                          "ProveriTarifeP1iP2",
                                          "KreirajTabeluTarifeStope", "ObjekatRealicacijaNS",
                                          "ProveriTarifeP5", "ProveriStrukturuZemlje", "TabeleTerenskeProdaje", "TabelePorudzbi", "Stanje.MinMax", "Pazari.SrednjaStopa", "VrstePromena.RacunMPKnjigaPDV", "VrstePromena.Dostavnica137", "DodajPoljeOperater", "TabeleUsluga", "IndeksiZiroRacuna",
                                          "Test.Brojac", "SirinaObjekta"}));
        for (const db::StepRecord& r : std::as_const(log))
            if (r.name != QLatin1String("ProveriStrukturuZemlje"))  // no system database here
                QVERIFY2(r.outcome == db::StepOutcome::Done, qPrintable(r.name + u' ' + r.why));
        // One step without the outcome Done is let through above, and the stamp is still written,
        // so that outcome does not count as a failure.
        QCOMPARE(stamp(), QString::fromLatin1(db::programVersion()));
        // Each of these was missing from the old book, so the columns prove that the steps did
        // their work and were not just logged.
        QVERIFY(hasColumn("TrgKnjiga", "RedBroj"));
        QVERIFY(hasColumn("ura", "PdvSS"));
        QVERIFY(hasColumn("ura", "Ikof"));
        QVERIFY(hasColumn("RutnaMapa", "Partner"));
        QVERIFY(hasColumn("Rute", "NazivRute"));
        QVERIFY(con().execute(QStringLiteral("INSERT INTO KalkMP (Broj, RedBroj, Sifra) VALUES (1, 1, 5)")));
        // Same Broj and Sifra with another RedBroj: the refusal shows that the restored key covers
        // document and article, and that a different line number does not get round it.
        QVERIFY(!con().execute(QStringLiteral("INSERT INTO KalkMP (Broj, RedBroj, Sifra) VALUES (1, 2, 5)")));
        QCOMPARE(con().lastErrorKind(), ado::ErrorKind::DuplicateKey);

        // With the stamp current and the rates in place an opening runs no check.
        pointAt(QString());
        QVERIFY(open());
        // Still the one pass from the direct call above, so the opening added none.
        QCOMPARE(passes, 1);

        // Before 2013 only the trade book and the checks of every year.
        QVERIFY(app::nadogradiRadnuBazu(con(), QStringLiteral("2012"), 1, &log));
        // Called directly, the upgrade runs although the stamp is current; the comparison with the
        // stamp is made by the opening. The log is started afresh and not appended to. Seven steps
        // of the 2025 list are absent, among them those for the dated rates and for P5.
        QCOMPARE(names(log), (QStringList{"ProveriStrukturuTK", "VrstePromenaSkr", "PeriodDatuma", "ProveriKalkIkof",
                                          "KljucStavkiKalkMP", "KljucStavkiKalk", "TabeleTerenskeProdaje", "TabelePorudzbi", "Stanje.MinMax", "Pazari.SrednjaStopa", "VrstePromena.RacunMPKnjigaPDV", "VrstePromena.Dostavnica137", "DodajPoljeOperater", "TabeleUsluga", "IndeksiZiroRacuna",
                                          "Test.Brojac", "SirinaObjekta"}));
    }

    // One built-in check fails while the others go on. Unlike the registered step in
    // failedUpgradeKeepsTheStamp(), this failure goes to the error log without a message box.
    void failedChecksKeepTheStampTheRestIsDone()
    {
        olderBook();
        // The counter stands in for the steps that come after the failing one: it grows at each
        // opening that runs the upgrades, whether or not they all succeed.
        int passes = 0;
        countPasses(passes);
        // The fiscal-reference index of the costings cannot be made.
        QVERIFY(con().execute(QStringLiteral("CREATE INDEX IX_Kalk0_Ikof ON Objekat (Objekat)")));
        // The index name is now taken by an index on Objekat. Such names are shared by all tables
        // of a schema, so the check cannot create its own index on Kalk0.
        pointAt(QString());
        QVERIFY(open());
        // The counting step comes after the failed check and still ran, so one failure does not
        // stop the pass.
        QCOMPARE(passes, 1);
        QCOMPARE(stamp(), QStringLiteral("0.0.0"));
        // Its columns went back with it, in the VAT books too; it is in the log, not in a box.
        QVERIFY(!hasColumn("Kalk0", "Ikof"));
        // olderBook() made ura without this column, so its absence shows that what the failed
        // check had done to the VAT book was undone.
        QVERIFY(!hasColumn("ura", "Ikof"));
        QVERIFY(errorLog().contains("ProveriKalkIkof"));
        QVERIFY(f->messages.shown().isEmpty());
        // The checks after it did their work.
        QCOMPARE(value(QStringLiteral("SELECT COUNT(*) FROM Tarife WHERE Tarifa = 'P5'")).toInt(), 1);
        // This column and the P5 rate in the options come from checks later in the order than the
        // one that failed.
        QVERIFY(hasColumn("Objekat", "RabatEx"));
        QCOMPARE(app::opcije().Stopa3, Money::fromInt(15));

        // The next opening runs them all again, and with the index gone stamps the book.
        QVERIFY(open());
        // The obstacle is still there, so this pass ends like the first and the count goes from 1
        // to 2.
        QCOMPARE(passes, 2);
        QVERIFY(con().execute(QStringLiteral("DROP INDEX IX_Kalk0_Ikof")));
        QVERIFY(open());
        // With the name free the third pass succeeds. The opening after such a pass would find the
        // stamp current.
        QCOMPARE(passes, 3);
        QVERIFY(hasColumn("Kalk0", "Ikof"));
        QCOMPARE(stamp(), QString::fromLatin1(db::programVersion()));
    }

    // A book whose goods ledger took locations of three characters is widened
    // at its opening; while something stands in the step's way it stays as
    // it was and unstamped, and the opening after that widens and stamps it.
    void narrowLocationsAreWidenedAtOpening()
    {
        // The two databases need different ways to narrow the columns and different obstacles, but
        // everything checked after that is the same for both.
        const bool sqlite = con().dialect() == ado::Dialect::Sqlite;
        // The row goes in before the columns are narrowed, so that its value can be followed
        // through the narrowing, the failed widening and the successful one.
        QVERIFY(con().execute(QStringLiteral("INSERT INTO Robno (Protokol, Broj, Promena, Objekat, Datum) VALUES (1, 1, 125, '01', ?)"),
                              {QDate(2025, 1, 5)}));
        // SQLite cannot change the type of an existing column, so the table is built anew with the
        // narrower columns; the server alters them in place.
        if (sqlite)
            QVERIFY(db::rebuildTable(con(), db::TableRebuild{QStringLiteral("Robno"),
                                                             {{QStringLiteral("Objekat"), 3}, {QStringLiteral("U_Objekat"), 3}},
                                                             {}, {}, {}}));
        else
            QVERIFY(con().execute(QStringLiteral("ALTER TABLE Robno ALTER COLUMN Objekat TYPE VARCHAR(3), "
                                                 "ALTER COLUMN U_Objekat TYPE VARCHAR(3)")));
        // PostgreSQL refuses to change the type of a column that a view uses, so the step has to
        // take this view away and make it again.
        QVERIFY(con().execute(QStringLiteral("CREATE VIEW vRobnoObjekti AS SELECT Protokol, Objekat FROM Robno")));
        // On SQLite a view occupies a name that the rebuilding of the table needs. On the server a
        // function returns rows of the view's type, so the view cannot be dropped while the
        // function exists.
        QVERIFY(con().execute(sqlite ? QStringLiteral("CREATE VIEW Robno__obnova AS SELECT 1 AS x")
                                     : QStringLiteral("CREATE FUNCTION fRobnoObjekti() RETURNS SETOF vRobnoObjekti "
                                                      "AS 'SELECT * FROM vRobnoObjekti' LANGUAGE sql")));
        pointAt(QString());
        QVERIFY(open());
        QCOMPARE(stamp(), QStringLiteral("0.0.0"));
        // The failed step must leave the width at exactly 3 and not somewhere in between.
        QCOMPARE(db::sirinaTeksta(con(), QStringLiteral("Robno"), QStringLiteral("Objekat")), 3);
        QVERIFY(f->messages.texts().join(u'\n').contains(QStringLiteral("SirinaObjekta")));

        QVERIFY(con().execute(sqlite ? QStringLiteral("DROP VIEW Robno__obnova") : QStringLiteral("DROP FUNCTION fRobnoObjekti()")));
        // Emptied so that the check at the end sees just the messages of the second opening.
        f->messages.clear();
        QVERIFY(open());
        QCOMPARE(stamp(), QString::fromLatin1(db::programVersion()));
        // Goes through the program's own list of location columns, so a column added to that list
        // is checked as well. Tables that this book does not have are passed over.
        for (const db::KolonaObjekta& k : db::koloneObjekta())
            if (MojModul::PostojiTabela(k.table, &con()))
                QCOMPARE(db::sirinaTeksta(con(), k.table, k.column), db::kSirinaObjekta);
        // Read through the view: it exists again after the widening, and the row kept its value.
        QCOMPARE(value(QStringLiteral("SELECT Objekat FROM vRobnoObjekti WHERE Protokol = 1")).toString(), QStringLiteral("01"));
        // Five characters: on the server a VARCHAR(3) column would refuse this update.
        QVERIFY(con().execute(QStringLiteral("UPDATE Robno SET Objekat = '40410' WHERE Protokol = 1")));
        QVERIFY(f->messages.shown().isEmpty());
    }

    // Opening must neither make the missing database nor leave a working connection behind. What
    // the user sees next depends on the dialect.
    void missingDatabaseIsChosenNotCreated()
    {
        QFETCH_GLOBAL(int, dialect);
        // A file is named by its path, here in a folder that does exist; on the server a catalog
        // name that does not exist is enough.
        const QString missing = dialect == 1 ? m_db->folder() + QStringLiteral("/nema.db") : QStringLiteral("nema_baze_2025");
        pointAt(missing);
        QVERIFY(!open());
        QVERIFY(!db::runState().conBaza);
        if (dialect == 1) {
            // Back to the choice of a file, which the user cancelled.
            QVERIFY(!QFile::exists(missing));
            QVERIFY(f->messages.texts().contains(QStringLiteral("Selektuj bazu podataka za program")));
        } else {
            // The server says why; the login dialog (none here) would follow.
            QVERIFY(f->messages.titles().contains(QStringLiteral("Otvaranje baze podataka")));
            QVERIFY(app::appState().BazaPonovoBirana);
        }
    }

    // A path whose folder is not there is most likely mistyped: the user is
    // told so before the file is chosen again.  A missing file in a folder
    // that exists goes back to the choice without a word.
    void mistypedPathIsTold()
    {
        QFETCH_GLOBAL(int, dialect);
        if (dialect != 1)
            QSKIP("Putanja do fajla postoji samo kod baze u fajlu");
        // The exact text is kept in one place because the first opening must show it and the
        // second must not.
        const QString told = QStringLiteral("Baza podataka nije pravilno otvorena, verovatno je putanja do fajla pogresna.");
        pointAt(m_db->folder() + QStringLiteral("/nema-foldera/baza.db"));
        QVERIFY(!open());
        const QStringList texts = f->messages.texts();
        // Reading with value() gives an empty entry when fewer messages came, so a missing one
        // fails the comparison instead of stopping the program. The positions matter: the warning
        // first, then the file choice.
        QCOMPARE(texts.value(0), told);
        // The mask keeps two bits of the style, so other bits, such as those for buttons, do not
        // influence the comparison with the critical icon.
        QCOMPARE(f->messages.shown().value(0).style & 0x30, int(MsgCritical));
        QCOMPARE(texts.value(1), QStringLiteral("Selektuj bazu podataka za program"));
        f->messages.clear();
        // The same folder without the subfolder that does not exist: now just the file is missing,
        // and the warning must not appear.
        pointAt(m_db->folder() + QStringLiteral("/nema.db"));
        QVERIFY(!open());
        QVERIFY(!f->messages.texts().contains(told));
    }

    // With no database stored the choice follows the kind the workstation
    // is set to: the server login for the server, the file chooser for a
    // file; once an attempt was made in this run, its dialect decides.
    void firstChoiceFollowsTheKind_data()
    {
        QTest::addColumn<QString>("localKind");
        QTest::addColumn<QString>("sharedKind");
        QTest::addColumn<QString>("localTemplate");
        QTest::addColumn<bool>("network");
        QTest::addColumn<int>("lastAttempt");
        QTest::addColumn<bool>("serverLogin");
        QTest::newRow("server kind") << "SQL" << "" << "" << false << 0 << true;
        QTest::newRow("shared file kind") << "" << "JET" << "" << true << 0 << false;
        QTest::newRow("odbc kind") << "ODBC" << "" << "" << false << 0 << true;
        QTest::newRow("server template") << "" << "" << "Provider=PG;Host=server;" << false << 0 << true;
        QTest::newRow("file template") << "" << "" << "Provider=SQLITE;" << true << 0 << false;
        QTest::newRow("network mode") << "" << "" << "" << true << 0 << true;
        QTest::newRow("one workstation") << "" << "" << "" << false << 0 << false;
        QTest::newRow("file attempt first") << "SQL" << "" << "" << true << 1 << false;
        QTest::newRow("server attempt first") << "JET" << "" << "" << false << 3 << true;
    }
    // There is no pointAt() here: without a stored name the opening has to ask, and the test notes
    // which of the two choices came up.
    void firstChoiceFollowsTheKind()
    {
        QFETCH(QString, localKind);
        QFETCH(QString, sharedKind);
        QFETCH(QString, localTemplate);
        QFETCH(bool, network);
        QFETCH(int, lastAttempt);
        QFETCH(bool, serverLogin);
        // An empty column means that the setting is not written at all, which is not the same as
        // storing a blank value.
        if (!localKind.isEmpty())
            setLocal(QStringLiteral("TipKonekcije"), localKind);
        if (!sharedKind.isEmpty())
            MojModul::IniVrednost(QStringLiteral("WRITE"), QStringLiteral("Vrk ProBaza"), QStringLiteral("TipKonekcije"),
                                  sharedKind);
        if (!localTemplate.isEmpty())
            setLocal(QStringLiteral("Konekcija"), localTemplate);
        db::runState().Mreza = network;
        // 0 stands for no attempt in this run; 1 and 3 are the dialect numbers of the file and of
        // the server.
        db::runState().TipBaze = lastAttempt;
        int logins = 0;
        // Returning false is the user's cancel, so the opening fails. The count of exactly 1 also
        // shows that a cancelled login is not offered again.
        app::setServerLoginDialog([&](app::ServerLoginValues&) {
            ++logins;
            return false;
        });
        QVERIFY(!open());
        // The dialog holds a reference to the local counter, so it is removed before the checks,
        // any of which may end the function.
        app::setServerLoginDialog(nullptr);
        QCOMPARE(logins, serverLogin ? 1 : 0);
        // Exactly one of the two choices may appear: the file chooser's prompt is expected just
        // where the login is not.
        QCOMPARE(f->messages.texts().contains(QStringLiteral("Selektuj bazu podataka za program")), !serverLogin);
    }

    // The upgrades run when the stored revision is below the program's; a
    // stamp no program wrote counts below every revision.
    void upgradesFollowTheRevision_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<bool>("upgraded");
        QTest::newRow("blank stamp") << "0.0.0" << true;
        QTest::newRow("two parts") << "1.0" << true;
        QTest::newRow("this revision") << QString::fromLatin1(db::programVersion()) << false;
        // The revision is taken from the program's version, so the row stays right when that
        // version changes.
        QTest::newRow("older minor, same revision") << "0.9." + QString::number(db::revision(QString::fromLatin1(db::programVersion())))
                                                    << false;
        QTest::newRow("later revision") << "1.0.7" << false;
    }
    void upgradesFollowTheRevision()
    {
        QFETCH(QString, stored);
        QFETCH(bool, upgraded);
        pointAt(QString());
        // The first opening brings the book up to date and makes the row that is then overwritten.
        // The counting step is registered after it, so that pass is not counted.
        QVERIFY(open());
        QVERIFY(con().execute(QStringLiteral("UPDATE Verzija SET VerzijaPrograma = ? WHERE Id = 1"), {stored}));
        int runs = 0;
        db::registerWorkingUpgrade(QStringLiteral("test"), [&runs](const QString&) {
            return QList<db::UpgradeStep>{{QStringLiteral("Test.Brojac"), [&runs](ado::Connection&, QString&) {
                                               ++runs;
                                               return true;
                                           }}};
        });
        QVERIFY(open());
        QCOMPARE(runs, upgraded ? 1 : 0);
        // Without an upgrade the stored text is left as it was: "1.0.7" is neither lowered nor
        // replaced by the program's version.
        QCOMPARE(stamp(), upgraded ? QString::fromLatin1(db::programVersion()) : stored);
    }

    // The working connection reopened by the helpers finds its password in
    // the user's credentials file, like the opening itself.
    void reopeningFindsThePassword()
    {
        QFETCH_GLOBAL(int, dialect);
        if (dialect != 3)
            QSKIP("Lozinke imaju samo uloge na serveru");
        pointAt(QString());
        QVERIFY(open());
        // Shared with the other tests that log in with a password.
        const test::PasswordRole passwordRole = test::passwordRole();
        QVERIFY(!passwordRole.name.isEmpty());
        const QString role = passwordRole.name;
        const QString password = passwordRole.password;
        ado::ConnectionSpec spec = ado::ConnectionSpec::parse(m_db->spec());
        spec.user = role;
        // The password is taken out of the spec, so it cannot reach the connection string rendered
        // from it below.
        spec.password.clear();
        {
            ado::Connection probe;
            // If the server lets the role in without a password, a successful reopening would
            // prove nothing about the credentials file, so the test is skipped.
            if (probe.open(spec))
                QSKIP("Server ne traži lozinku za probnu ulogu");
        }
        // Stored under host, port, database and role; a port of 0 is passed as an empty text.
        QVERIFY(app::CredentialStore().store(spec.host, spec.port ? QString::number(spec.port) : QString(), spec.database,
                                            role, password));
        auto& rs = db::runState();
        const QString saved = rs.KonekcijaBaze;
        rs.KonekcijaBaze = spec.render();
        QVERIFY(!rs.KonekcijaBaze.contains(password));
        // Closed first, so that the helper has to connect anew and cannot go on with the
        // connection it already has.
        rs.conBaza->close();
        const bool reopened = MojModul::OtvoriRadnuBazu();
        // The server itself says who is logged in, which shows that the new role was used and not
        // the earlier one.
        const QString user = reopened ? rs.conBaza->scalar(QStringLiteral("SELECT current_user")).toString() : QString();
        // Closing and putting back the stored connection come before the checks, since a failed
        // check returns at once and would leave the changed string to later tests.
        app::zatvoriRadnuBazu();
        rs.KonekcijaBaze = saved;
        QVERIFY(reopened);
        QCOMPARE(user, role);
    }

    // Choosing the system database is refused with a message and the choice comes again, which is
    // cancelled here. A second attempt then chooses the test database and must succeed.
    void systemDatabaseIsRefused()
    {
        QFETCH_GLOBAL(int, dialect);
        pointAt(QString());
        const ado::ConnectionSpec spec = ado::ConnectionSpec::parse(m_db->spec());
        QStringList offered;
        if (dialect == 1) {
            f->messages.answerFile(m_db->folder() + QStringLiteral("/VrkSys.db"));
        } else {
            // The server login dialog: first the system catalog, then cancel.
            db::runState().TipBaze = 3;
            // The first call names the system catalog; the second finds the list no longer empty
            // and cancels. Without that cancel the same refused name would be given again and
            // again.
            app::setServerLoginDialog([&](app::ServerLoginValues& v) {
                if (!offered.isEmpty())
                    return false;
                // What matters is that the list gets an entry: even an empty offered name marks
                // the first call as done.
                offered << v.baza;
                v.server = spec.host;
                v.baza = QStringLiteral("VRKSys");
                return true;
            });
        }
        bool kraj = false;
        QVERIFY(!MojModul::OpenDatabaseVRK(true, kraj));
        QVERIFY(f->messages.texts().contains(
            QStringLiteral("Selektovali ste sistemsku bazu podataka, ova baza nemože služiti za rad u programu")));
        // A database chosen after that opens and is remembered.
        if (dialect == 1) {
            f->messages.answerFile(spec.database);
        } else {
            // Replaces the dialog that cancels with one that gives the test database at each call.
            app::setServerLoginDialog([&](app::ServerLoginValues& v) {
                v.server = spec.host;
                v.baza = spec.database;
                v.user = spec.user;
                return true;
            });
        }
        QVERIFY(MojModul::OpenDatabaseVRK(true, kraj));
        QVERIFY(!kraj);
        // Compared with the name from the spec, so it is the accepted database that was stored and
        // not the refused one.
        QCOMPARE(MojModul::LokalniIniVrednost(QStringLiteral("GET"), section(), QStringLiteral("ImeBaze")), spec.database);
        // The dialog refers to local variables of this function and must not stay behind it.
        app::setServerLoginDialog(nullptr);
    }

    // Loading the VAT closing date adds the current year's row when it is missing and leaves the
    // other years alone. A date already stored for the year is taken as it is.
    void periodKeepsOtherYears()
    {
        pointAt(QString());
        QVERIFY(open());
        // Removes the row that the opening made for 2025, so that the load below has to make it
        // again beside 2023 and 2024.
        QVERIFY(con().execute(QStringLiteral("DELETE FROM Period")));
        for (int y : {2023, 2024})
            QVERIFY(con().execute(QStringLiteral("INSERT INTO Period (Godina, DatumOd, DatumDo, PdvDatumDo) VALUES (?, ?, ?, ?)"),
                                  {y, QDateTime(QDate(y, 1, 1), QTime()), QDateTime(QDate(y, 12, 31), QTime()),
                                   QDateTime(QDate(y, 6, 30), QTime())}));
        MojModul::IniVrednost(QStringLiteral("WRITE"), QStringLiteral("PDV"), QStringLiteral("Zakljucaj"), QStringLiteral("True"));
        app::opcije().Zakljucaj = true;
        app::ucitajPdvDatumDo();
        // A newly made row starts with 1 January of its year, so no month is closed yet.
        QCOMPARE(app::opcije().PdvDatumDo, QDate(2025, 1, 1));
        // Three rows: the two inserted here and the new one for 2025.
        QCOMPARE(value(QStringLiteral("SELECT COUNT(*) FROM Period")).toInt(), 3);
        QCOMPARE(value(QStringLiteral("SELECT PdvDatumDo FROM Period WHERE Godina = 2024")).toDateTime().date(), QDate(2024, 6, 30));

        QVERIFY(con().execute(QStringLiteral("UPDATE Period SET PdvDatumDo = ? WHERE Godina = 2025"),
                              {QDateTime(QDate(2025, 3, 31), QTime())}));
        QVERIFY(open());
        // The opening reads the stored 31 March and does not put it back to the first day of the
        // year.
        QCOMPARE(app::opcije().PdvDatumDo, QDate(2025, 3, 31));
    }

    // On a server database made before the rounding function the opening
    // makes the function first, and the norms' prices round half to even.
    void normsGetTheirPrices()
    {
        QFETCH_GLOBAL(int, dialect);
        QVERIFY(con().execute(QStringLiteral("INSERT INTO Tarife (Tarifa, ZbirnaStopa, Republicki) VALUES ('P1', 21, 21)")));
        QVERIFY(con().execute(QStringLiteral("INSERT INTO Artikli (Sifra, Tarifa, NabCena, Cena) VALUES (1, 'P1', 10, 12.1)")));
        // The second article has a price with three decimals ending in 5, chosen so that the two
        // ways of rounding give different cents.
        QVERIFY(con().execute(QStringLiteral("INSERT INTO Artikli (Sifra, Tarifa, NabCena, Cena) VALUES (2, 'P1', 10, 12.345)")));
        // A book made before the norms carried their prices.
        for (const char* k : {"PlCena", "CenaSaPdv", "Cena"})
            QVERIFY(con().execute(QStringLiteral("ALTER TABLE Normativ DROP COLUMN %1").arg(QLatin1String(k))));
        QVERIFY(con().execute(QStringLiteral("INSERT INTO Normativ (SifraProizvoda, Kolicina) VALUES (1, 1)")));
        QVERIFY(con().execute(QStringLiteral("INSERT INTO Normativ (SifraProizvoda, Kolicina) VALUES (2, 1)")));
        // Both overloads go, for numeric and for double precision, so neither can answer in place
        // of the one the opening has to make.
        if (dialect == 3) {
            QVERIFY(con().execute(QStringLiteral("DROP FUNCTION round_he(numeric, integer)")));
            QVERIFY(con().execute(QStringLiteral("DROP FUNCTION round_he(double precision, integer)")));
        }
        pointAt(QString());
        QVERIFY(open());
        QVERIFY(f->messages.shown().isEmpty());
        // 2.345 lies halfway between 2.34 and 2.35; the even last digit wins, so the result is
        // 2.34.
        QCOMPARE(value(QStringLiteral("SELECT round_he(2.345, 2)")).toString(), QStringLiteral("2.34"));
        const QStringList columns = db::catalogColumns(con(), QStringLiteral("Normativ"));
        // The planned price on both, from the costing-line upgrade; the
        // prices with and without VAT on the server only.
        QCOMPARE(value(QStringLiteral("SELECT PlCena FROM Normativ WHERE SifraProizvoda = 1")).toDouble(), 10.0);
        // On the file database the two VAT price columns dropped above are not made again, so the
        // remaining checks have nothing to read there.
        if (dialect != 3) {
            QVERIFY(!MojModul::PostojiPolje(columns, QStringLiteral("CenaSaPdv")));
            return;
        }
        QCOMPARE(value(QStringLiteral("SELECT CenaSaPdv FROM Normativ WHERE SifraProizvoda = 1")).toDouble(), 12.1);
        // 12.1 divided by 1.21 gives exactly 10.
        QCOMPARE(value(QStringLiteral("SELECT Cena FROM Normativ WHERE SifraProizvoda = 1")).toDouble(), 10.0);
        // 12.345 is a tie at the cent: half away from zero would give 12.35.
        QCOMPARE(value(QStringLiteral("SELECT CenaSaPdv FROM Normativ WHERE SifraProizvoda = 2")).toString(),
                 QStringLiteral("12.3400"));
        // The division starts from the rounded price: 12.34 / 1.21 = 10.19835, stored as 10.1983.
        // From the unrounded 12.345 it would be 10.2025.
        QCOMPARE(value(QStringLiteral("SELECT Cena FROM Normativ WHERE SifraProizvoda = 2")).toString(),
                 QStringLiteral("10.1983"));
    }

    // The stored name and the stored template contradict each other here. The name decides, and
    // the kind written back to the workstation settings agrees with it.
    void templateFollowsTheName()
    {
        QFETCH_GLOBAL(int, dialect);
        pointAt(QString());
        // Read before it is overwritten: in the server case this working template is moved to the
        // shared settings, where the opening has to find it.
        const QString local = MojModul::LokalniIniVrednost(QStringLiteral("GET"), section(), QStringLiteral("Konekcija"));
        const QString shared = QStringLiteral("Vrk ProBaza");
        if (dialect == 1) {
            // A file name with a server template: the file template is taken.
            setLocal(QStringLiteral("Konekcija"), QStringLiteral("Provider=PG;Host=server;"));
        } else {
            // A catalog name with the file template: the shared server template is taken.
            MojModul::IniVrednost(QStringLiteral("WRITE"), shared, QStringLiteral("KonekcijaSQL"), local);
            setLocal(QStringLiteral("Konekcija"), QStringLiteral("Provider=SQLITE;"));
        }
        QVERIFY(open());
        QCOMPARE(int(db::runState().conBaza->dialect()), dialect);
        // The connection, the run state and the stored kind must all tell the same dialect, as a
        // later opening relies on them.
        QCOMPARE(db::runState().TipBaze, dialect);
        QCOMPARE(MojModul::LokalniIniVrednost(QStringLiteral("GET"), section(), QStringLiteral("TipKonekcije")),
                 dialect == 1 ? QStringLiteral("JET") : QStringLiteral("SQL"));
    }

    // Asking for a version also repairs what is missing, in two ways. A missing row in an existing
    // table is made with "0.0.0", while a missing table is made anew and its row gets the
    // program's version.
    void versionStampRows()
    {
        pointAt(QString());
        QVERIFY(open());
        QCOMPARE(Module1::DajVerziju(3), QStringLiteral("0.0.0"));
        QCOMPARE(value(QStringLiteral("SELECT VerzijaPrograma FROM Verzija WHERE Id = 3")).toString(), QStringLiteral("0.0.0"));
        // Asked again, the answer comes from the row made by the first call and stays the same.
        QCOMPARE(Module1::DajVerziju(3), QStringLiteral("0.0.0"));
        QVERIFY(con().execute(QStringLiteral("DROP TABLE Verzija")));
        QCOMPARE(Module1::DajVerziju(2), QString::fromLatin1(db::programVersion()));
        QCOMPARE(value(QStringLiteral("SELECT VerzijaPrograma FROM Verzija WHERE Id = 2")).toString(),
                 QString::fromLatin1(db::programVersion()));
    }

    // The account settings are asked for under one section and key, and the flag for the new chart
    // decides which value comes back.
    void newChartReadsItsOwnSection()
    {
        pointAt(QString());
        QVERIFY(open());
        QVERIFY(!app::appState().NoviKontniPlan);
        QCOMPARE(app::konta().KontoZavTrosak, QStringLiteral("4810"));
        QVERIFY(con().execute(QStringLiteral("UPDATE Verzija SET NoviKP = 1 WHERE Id = 1")));
        // The flag was changed directly in the database; loading the accounts again brings it into
        // the session and refreshes the accounts together with it.
        Module1::UcitajKonta();
        QVERIFY(app::appState().NoviKontniPlan);
        QCOMPARE(app::konta().KontoZavTrosak, QStringLiteral("4942"));
        QCOMPARE(app::konta().KontoPazariGotovina, QStringLiteral("24191"));
        QCOMPARE(MojModul::IniVrednost(QStringLiteral("GET"), QStringLiteral("Konta"), QStringLiteral("ZavTrosak")),
                 QStringLiteral("4942"));
        // Changed in the session alone, with the database still at 1: the next reading of the
        // setting follows at once, without a new load.
        app::appState().NoviKontniPlan = false;
        QCOMPARE(MojModul::IniVrednost(QStringLiteral("GET"), QStringLiteral("Konta"), QStringLiteral("ZavTrosak")),
                 QStringLiteral("4810"));
    }

    // A lookup that cannot run gives a zero amount, reports ok as false and shows the error. The
    // flag is needed because a zero amount alone may also be a valid rate.
    void failedRateLookupIsReported()
    {
        pointAt(QString());
        QVERIFY(open());
        // Both rate tables are dropped, so the lookup cannot get an answer from either of them.
        QVERIFY(con().execute(QStringLiteral("DROP TABLE TarifeStope")));
        QVERIFY(con().execute(QStringLiteral("DROP TABLE Tarife")));
        f->messages.clear();
        // Starts as true, so that the false checked below must have been set by the call.
        bool ok = true;
        QCOMPARE(Module1::DajStopuPdv(QStringLiteral("P1"), QDateTime::currentDateTime(), &ok), Money());
        QVERIFY(!ok);
        QVERIFY(f->messages.titles().contains(QStringLiteral("Izvestaj o gresci")));
    }

    // Compaction has to end with an open working connection and with the data still there, since
    // the program goes on using the book.
    void compactionReopens()
    {
        pointAt(QString());
        QVERIFY(open());
        QVERIFY(con().execute(QStringLiteral("INSERT INTO Objekat (Objekat, Naziv) VALUES ('01', 'Magacin')")));
        QString path;
        QVERIFY(MojModul::KompresujBazu(path));
        // Looked up anew in the run state, because the connection from before the compaction may
        // have been replaced.
        QVERIFY(db::runState().conBaza && db::runState().conBaza->isOpen());
        QCOMPARE(db::runState().conBaza->scalar(QStringLiteral("SELECT Naziv FROM Objekat")).toString(), QStringLiteral("Magacin"));
    }
};

VRK_TEST_GUILESS_MAIN(TstRadnaBaza)
#include "tst_radnabaza.moc"
