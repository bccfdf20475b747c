// Whole flows through the stand-in companions: the program starts them as
// it would start the real ones, and their logs and the rows they write show
// what arrived.
#include "testsupport/TestMain.h"
#include "core/session/AppState.h"
#include "core/settings/IniVrednost.h"
#include "core/launch/Kasa.h"
#include "core/settings/Opcije.h"
#include "core/launch/PrateciProgrami.h"
#include "core/launch/RunControls.h"
#include "companions/support/CompanionLog.h"
#include "companions/support/Fiskalizacija.h"
#include "core/launch/PrateciProgramiVeza.h"
#include "db/ExistenceTests.h"
#include "db/RunState.h"
#include "db/Vrednosti.h"
#include "platform/ado/Connection.h"
#include "db/template/WorkingTemplate.h"
#include "testsupport/ScriptedMessageService.h"
#include "testsupport/TestDatabase.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QJsonArray>
#include <QtCore/QJsonDocument>
#include <QtCore/QLockFile>
#include <QtCore/QProcess>
#include <QtCore/QSemaphore>
#include <QtCore/QThread>
#include <QtCore/QTemporaryDir>
#include <QtSql/QSqlQuery>
#include <QtTest/QTest>
#include <QtCore/QElapsedTimer>
#include <QtCore/QFileInfo>
#include <QtCore/QRandomGenerator>
#include <QtCore/QJsonObject>

#include <signal.h>

#include <functional>
#include <sys/stat.h>
#include <tuple>

using namespace MojModul;
using vrk::companions::readLog;
using vrk::db::runState;

namespace {

// Also used for files that lie beside the companions, such as the terminal's popis.txt, not just
// for the programs.
QString companion(const char* name)
{
    return QDir(QStringLiteral(VRK_COMPANION_DIR)).filePath(QString::fromLatin1(name));
}

// Resolves links and relative parts, so two spellings of one folder compare equal. A path that
// does not exist gives an empty string, so both sides of a comparison have to exist.
QString canonical(const QString& path)
{
    return QFileInfo(path).canonicalFilePath();
}

// What the companion's process received, in order. An entry without the key gives an empty list,
// so a comparison fails with readable output instead of a crash.
QStringList arguments(const QJsonObject& entry)
{
    QStringList out;
    for (const QJsonValue& v : entry.value(QStringLiteral("arguments")).toArray())
        out << v.toString();
    return out;
}

// A missing key and an empty text both come back as an empty string. The till test relies on this
// when it expects no user for a command that carried none.
QString text(const QJsonObject& entry, const char* key)
{
    return entry.value(QString::fromLatin1(key)).toString();
}

// The part of the arguments or of the file's line that the till took as its command. For a start
// with "/O", "/Petar Petrović", "/FIOKA" this is just "/FIOKA", while arguments() still has all
// three.
QStringList komanda(const QJsonObject& entry)
{
    QStringList out;
    for (const QJsonValue& v : entry.value(QStringLiteral("komanda")).toArray())
        out << v.toString();
    return out;
}

} // namespace

// The companions run as real processes, so the tests see them from outside: through their logs,
// their exit codes and the rows they leave. A companion started by the program's own launch
// functions is waited for by polling its log; one started by a test's QProcess is waited for
// directly. The program's global state is shared by the tests and is therefore rebuilt by init()
// before each of them.
class TestCompanionFlows : public QObject
{
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> home;
    // Collects what the program would show the user: the fiscalisation test expects nothing here,
    // the balances test expects the companion's answer.
    std::unique_ptr<vrk::test::ScriptedMessageService> messages;

    // Tells the program where to find a companion by way of its settings, so it has to run before
    // the launch it is meant for.
    void opsti(const char* key, const QString& value)
    {
        IniVrednost(QStringLiteral("WRITE"), QStringLiteral("Opsti"), QString::fromLatin1(key), value);
    }

private slots:
    // Qt Test calls this before each test function and again for each data row, so both dialect
    // rows and neighbouring tests begin with an empty log. Started processes inherit the
    // environment set here, which is why test and companion agree on where the logs are.
    void init()
    {
        home = std::make_unique<QTemporaryDir>();
        qputenv("XDG_DATA_HOME", home->filePath(QStringLiteral("data")).toLocal8Bit());
        qputenv("XDG_CONFIG_HOME", home->filePath(QStringLiteral("config")).toLocal8Bit());
        qputenv("XDG_STATE_HOME", home->filePath(QStringLiteral("state")).toLocal8Bit());
        QDir().mkpath(home->filePath(QStringLiteral("data/vrk")));
        // These objects outlive a single test. Without fresh ones, a path or connection pointer
        // from the previous test would still be in force.
        runState() = vrk::db::RunState{};
        runState().PutBaze = home->filePath(QStringLiteral("data/vrk"));
        vrk::app::appState() = vrk::app::AppState{};
        vrk::app::opcije() = vrk::app::Opcije{};
        // The settings now lie in a new home, so values remembered from the previous one must not
        // answer for it.
        vrk::app::resetIniTableCache();
        messages = std::make_unique<vrk::test::ScriptedMessageService>();
    }
    // Runs after a failed test too. A check that fails returns at once and skips the test's own
    // reset of conBaza, so the pointer to a connection already gone is dropped here at the latest.
    void cleanup()
    {
        runState() = vrk::db::RunState{};
        messages.reset();
        home.reset();
    }

    // The fiscalisation companion starts in its folder with the document
    // command and writes the fiscal codes into the invoice head.
    void fiscalisation_data() { vrk::test::addDialectRows(); }
    // Goes through the program's own PosaljiDokument first, then calls fiskalizuj directly for the
    // refusals whose exact wording matters.
    void fiscalisation()
    {
        QFETCH(int, dialect);
        auto db = vrk::test::TestDatabase::create(dialect);
        VRK_REQUIRE_DB(db);
        auto& c = db->connection();
        QVERIFY(c.execute(QStringLiteral("CREATE TABLE Fiskalizacija (Id INTEGER)")));
        QVERIFY(c.execute(QStringLiteral(
            "CREATE TABLE Racun0 (Broj INTEGER PRIMARY KEY, Dokument VARCHAR(20), Datum DATE, Ikof VARCHAR(32), "
            "Jikr VARCHAR(36), QrCode VARCHAR(255), DatumFiskal TIMESTAMP, TCRCODE VARCHAR(20), BUCODE VARCHAR(20), "
            "OPERATERCODE VARCHAR(20), INVNUM VARCHAR(60), BrojNoCash INTEGER)")));
        QVERIFY(c.execute(QStringLiteral("INSERT INTO Racun0 (Broj, Dokument, Datum) VALUES (5, '123', ?), "
                                         "(6, '124', ?)"),
                          {QDate(2024, 3, 15), QDate(2024, 3, 16)}));
        runState().conBaza = &c;
        runState().KonekcijaBaze = db->spec();
        opsti("VrkFisk", companion("vrkfisk"));

        PosaljiDokument(QStringLiteral("123"), QStringLiteral("VP"));
        // The launched companion works on its own time, so its log is polled for up to 15 seconds.
        // The log grows through the test, hence the expected sizes 1, 2 and 3 further down.
        QTRY_COMPARE_WITH_TIMEOUT(readLog("vrkfisk").size(), 1, 15000);
        const QJsonObject entry = readLog("vrkfisk").first();
        QCOMPARE(arguments(entry), QStringList({"/EMAILVP", "/123"}));
        QCOMPARE(canonical(text(entry, "folder")), canonical(QStringLiteral(VRK_COMPANION_DIR)));
        QCOMPARE(text(entry, "rezultat"), QStringLiteral("fiskalizovan"));

        // The expected codes are computed from the same kind, number, Broj and date as the row
        // has. The comparison holds because these inputs alone are handed over here; if the codes
        // came to depend on the clock or on chance, it would fail.
        const auto k = vrk::companions::napraviKodove("VP", "123", 5, QDate(2024, 3, 15));
        QSqlQuery q;
        QVERIFY(c.select(q, QStringLiteral("SELECT Ikof, Jikr, QrCode, TCRCODE, BUCODE, OPERATERCODE, INVNUM, "
                                           "BrojNoCash, DatumFiskal FROM Racun0 ORDER BY Broj")));
        QVERIFY(q.next());
        QCOMPARE(q.value(0).toString(), k.Ikof);
        QCOMPARE(q.value(1).toString(), k.Jikr);
        QCOMPARE(q.value(2).toString(), k.QrCode);
        QCOMPARE(q.value(3).toString(), QStringLiteral("tc000vrk001"));
        QCOMPARE(q.value(4).toString(), QStringLiteral("bu000vrk001"));
        QCOMPARE(q.value(5).toString(), QStringLiteral("op000vrk001"));
        // Put together from the row and the fixed codes: "bu000vrk001" is BUCODE, 5 the Broj, 2024
        // the year of the invoice date and "tc000vrk001" is TCRCODE.
        QCOMPARE(q.value(6).toString(), QStringLiteral("bu000vrk001/5/2024/tc000vrk001"));
        QCOMPARE(q.value(7).toInt(), 5);
        QCOMPARE(q.value(8).toDateTime().date(), QDate(2024, 3, 15));
        QCOMPARE(k.Jikr.size(), 36);
        QCOMPARE(k.Ikof.size(), 32);
        // The other invoice is left alone.
        QVERIFY(q.next());
        QVERIFY(q.value(1).isNull());
        // Ends the result set before another process writes to the same tables; on some engines an
        // open read would hold that writer up.
        q.finish();

        // A document that is not there is reported in the log, nothing written.
        PosaljiDokument(QStringLiteral("999"), QStringLiteral("VP"));
        QTRY_COMPARE_WITH_TIMEOUT(readLog("vrkfisk").size(), 2, 15000);
        QCOMPARE(text(readLog("vrkfisk").last(), "rezultat"), QStringLiteral("greska"));
        QVERIFY(messages->shown().isEmpty());

        // A till document is looked up among the till's documents only: the
        // invoice of the same number keeps its codes empty.
        QVERIFY(c.execute(QStringLiteral("CREATE TABLE Izlaz0 (Broj INTEGER PRIMARY KEY, Dokument VARCHAR(20), "
                                         "Datum DATE)")));
        // The same number is placed in both tables, so a lookup in the wrong one would find an
        // invoice and fill its codes. Izlaz0 as made here has no columns for codes, and the run is
        // expected to end as "greska".
        QVERIFY(c.execute(QStringLiteral("INSERT INTO Racun0 (Broj, Dokument, Datum) VALUES (7, '1234', ?)"),
                          {QDate(2024, 3, 17)}));
        QVERIFY(c.execute(QStringLiteral("INSERT INTO Izlaz0 (Broj, Dokument, Datum) VALUES (1, '1234', ?), "
                                         "(2, '555', ?), (3, '555', ?)"),
                          {QDate(2024, 3, 17), QDate(2024, 3, 17), QDate(2024, 3, 17)}));
        PosaljiDokument(QStringLiteral("1234"), QStringLiteral("MP"));
        QTRY_COMPARE_WITH_TIMEOUT(readLog("vrkfisk").size(), 3, 15000);
        QCOMPARE(arguments(readLog("vrkfisk").last()), QStringList({"/EMAILMP", "/1234"}));
        QCOMPARE(text(readLog("vrkfisk").last(), "rezultat"), QStringLiteral("greska"));
        QVERIFY(text(readLog("vrkfisk").last(), "greska").contains(QStringLiteral("MP 1234")));
        QVERIFY(c.scalar(QStringLiteral("SELECT Ikof FROM Racun0 WHERE Broj = 7")).isNull());
        // Unknown or doubled till numbers: nothing fiscalised, kind and number named.
        const auto nema = vrk::companions::fiskalizuj(c, QStringLiteral("MP"), QStringLiteral("777"));
        QVERIFY(!nema.uspeh());
        QCOMPARE(nema.greska, QStringLiteral("nema dokumenta MP 777 u Izlaz0"));
        // 555 stands in Izlaz0 twice, as Broj 2 and 3, so the number does not single out a
        // document. The call is refused instead of taking the first match. It runs in this process
        // on the test's connection, so the result is read from the returned value and not from the
        // log.
        const auto vise = vrk::companions::fiskalizuj(c, QStringLiteral("MP"), QStringLiteral("555"));
        QVERIFY(!vise.uspeh());
        QCOMPARE(vise.greska, QStringLiteral("više dokumenata MP 555 u Izlaz0"));
        QVERIFY(c.scalar(QStringLiteral("SELECT Ikof FROM Racun0 WHERE Broj = 7")).isNull());
        // The connection belongs to db, which is destroyed on leaving this function, before
        // cleanup() runs. The global pointer is therefore cleared first.
        runState().conBaza = nullptr;
    }

    // A companion's log and its folder are never open to others, under
    // whatever mask the program that starts it had: each companion sets the
    // program's rule for the files it makes first thing.
    void companionLogsArePrivate()
    {
        const QString poslati = home->filePath(QStringLiteral("racun.pdf"));
        // Stays -1 when the companion crashes or does not end in time. Both 0 and 1 are accepted
        // below, because the file named to it is never created and the log is what matters here.
        int kraj = -1;
        {
            // A mask of 022 would by itself give files 0644 and folders 0755, both readable by
            // others. The child inherits it, so the permissions checked below can come out closed
            // only if the companion sets a stricter mask or mode itself.
            const mode_t staro = ::umask(022);
            QProcess p;
            p.start(companion("vrkfisk"), {QStringLiteral("/FAJLNAMAIL"), u'/' + poslati});
            // The result is kept in a variable and checked after the block: a failing QVERIFY here
            // would return before the old mask is restored and leave it changed for the rest of
            // the run.
            kraj = p.waitForFinished(30000) && p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
            ::umask(staro);
        }
        QVERIFY(kraj == 0 || kraj == 1);
        const QString log = vrk::companions::logPath(QStringLiteral("vrkfisk"));
        QVERIFY(QFileInfo::exists(log));
        for (const QString& put : {log, QFileInfo(log).absolutePath()}) {
            struct stat st {};
            QVERIFY(::stat(QFile::encodeName(put).constData(), &st) == 0);
            // Tests the read, write and execute bits for others. The bits of the group are not
            // looked at.
            QVERIFY2((st.st_mode & S_IRWXO) == 0, qPrintable(put));
        }
    }

    // A service invoice is registered once: a second "Fiskal" finds its
    // codes, two runs at once register it once, a run holds the head
    // against an edit, and a head of another kind or number is refused
    // with the reason and a failing exit.
    void fiscalisedOnce_data() { vrk::test::addDialectRows(); }
    // The heads inserted below are shared out among the steps, so one step does not disturb the
    // next: 7 is registered twice, 8 is the credit note, 9 goes to two processes at once, 10 is
    // for refusals and 11 is held open.
    void fiscalisedOnce()
    {
        using vrk::companions::RezultatFiskalizacije;
        QFETCH(int, dialect);
        auto db = vrk::test::TestDatabase::createWorking(dialect);
        VRK_REQUIRE_DB(db);
        auto& c = db->connection();
        QVERIFY(c.execute(QStringLiteral("CREATE TABLE Fiskalizacija (Id INTEGER)")));
        // The working database may already have this table; it is made here only when it does not.
        if (!MojModul::PostojiTabela(QStringLiteral("RacunIkofRef"), &c))
            QVERIFY(c.execute(QStringLiteral("CREATE TABLE RacunIkofRef (Id INTEGER PRIMARY KEY, Broj INTEGER, "
                                             "BrojRacun0 INTEGER, BrojRacunU0 INTEGER, Ikof VARCHAR(40), Datum DATE, "
                                             "Iznos NUMERIC(12, 2))")));
        const QDate dan(2024, 3, 15);
        // Promena sets the kind of a head: 229 goes with the command for USL and 239 with the one
        // for KNJ, as the refusal texts further down spell out.
        for (const auto& [broj, dokument, promena] :
             {std::tuple{7, "U-00007", 229}, std::tuple{8, "K-1", 239}, std::tuple{9, "U-00009", 229},
              std::tuple{10, "U-00010", 229}, std::tuple{11, "U-00011", 229}})
            QVERIFY(c.execute(QStringLiteral("INSERT INTO RacunU0 (Broj, Dokument, Promena, Datum, Objekat, Partner, "
                                             "Opis) VALUES (?, ?, ?, ?, '01', '000001', 'Usluge')"),
                              {broj, QString::fromLatin1(dokument), promena, dan}));
        // Both rows belong to head 8, the credit note, and point to invoices 7 and 9. The amounts
        // 100.5 and 20 are chosen to show that the log writes two decimals in either case.
        QVERIFY(c.execute(QStringLiteral("INSERT INTO RacunIkofRef (Id, Broj, BrojRacunU0, Ikof, Datum, Iznos) VALUES "
                                         "(1, 8, 7, 'IKOF-A', ?, 100.5), (2, 8, 9, 'IKOF-B', ?, 20)"),
                          {QDate(2024, 3, 1), QDate(2024, 3, 2)}));
        runState().conBaza = &c;
        runState().KonekcijaBaze = db->spec();
        opsti("VrkFisk", companion("vrkfisk"));
        // This test starts the companion itself instead of through PosaljiDokument, so the
        // connection has to be published for it. That must follow the setting of conBaza and
        // KonekcijaBaze.
        vrk::app::publishWorkingConnection();
        // Waits for the end, so the log can be read straight afterwards without polling. The exit
        // code is 0 for a document registered now or earlier and 1 for a refusal; -1 stands for a
        // crash or a timeout.
        auto pokreni = [](const QString& komanda, const QString& broj) {
            QProcess p;
            p.start(companion("vrkfisk"), {u'/' + komanda, u'/' + broj});
            return p.waitForFinished(30000) && p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
        };
        // The five columns as text, with nulls as empty strings; index 1 is Jikr. A row that
        // cannot be read gives the single word "nema", which makes a comparison fail visibly
        // instead of comparing blanks.
        auto kodovi = [&](int broj) {
            QSqlQuery q;
            if (!c.select(q, QStringLiteral("SELECT Ikof, Jikr, QrCode, INVNUM, DatumFiskal FROM RacunU0 WHERE Broj = ?"),
                          {broj})
                || !q.next())
                return QStringList{QStringLiteral("nema")};
            QStringList out;
            for (int i = 0; i < 5; ++i)
                out << q.value(i).toString();
            return out;
        };
        auto poslednji = [] { return readLog("vrkfisk").last(); };

        // Registered, then found registered: the codes stay as written.
        QCOMPARE(pokreni(QStringLiteral("EMAILUSL"), QStringLiteral("U-00007")), 0);
        const auto k = vrk::companions::napraviKodove("USL", "U-00007", 7, dan);
        QCOMPARE(text(poslednji(), "rezultat"), QStringLiteral("fiskalizovan"));
        QCOMPARE(text(poslednji(), "Jikr"), k.Jikr);
        // All five columns are kept, DatumFiskal among them. A second run that wrote the same
        // codes again with a new time would therefore be noticed as well.
        const QStringList upisani = kodovi(7);
        QCOMPARE(upisani.mid(0, 2), QStringList({k.Ikof, k.Jikr}));
        QCOMPARE(pokreni(QStringLiteral("EMAILUSL"), QStringLiteral("U-00007")), 0);
        QCOMPARE(text(poslednji(), "rezultat"), QStringLiteral("vec fiskalizovan"));
        QCOMPARE(text(poslednji(), "Ikof"), k.Ikof);
        QCOMPARE(text(poslednji(), "Jikr"), k.Jikr);
        QCOMPARE(kodovi(7), upisani);

        // Refused, nothing written, the reason naming kind and number.
        struct Odbijanje
        {
            const char* komanda;
            const char* broj;
            const char* razlog;
        };
        // Four different reasons. In the first two the number exists but its Promena belongs to
        // the other kind; in the third there is no such number; in the fourth the number exists in
        // RacunU0, while VP is looked up in Racun0.
        for (const Odbijanje& o : {Odbijanje{"EMAILKNJ", "U-00010", "KNJ U-00010 je vrste 229 (USL)"},
                                   Odbijanje{"EMAILUSL", "K-1", "USL K-1 je vrste 239 (KNJ)"},
                                   Odbijanje{"EMAILUSL", "U-99999", "nema dokumenta USL U-99999 u RacunU0"},
                                   Odbijanje{"EMAILVP", "U-00010", "nema dokumenta VP U-00010 u Racun0"}}) {
            // Taken before the run, so that a refusal must add exactly one log entry and an older
            // "greska" cannot pass for the new one.
            const int n = readLog("vrkfisk").size();
            QCOMPARE(pokreni(QLatin1String(o.komanda), QLatin1String(o.broj)), 1);
            QCOMPARE(readLog("vrkfisk").size(), n + 1);
            QCOMPARE(text(poslednji(), "rezultat"), QStringLiteral("greska"));
            QVERIFY2(text(poslednji(), "greska").contains(QLatin1String(o.razlog)), qPrintable(text(poslednji(), "greska")));
        }
        QVERIFY(c.scalar(QStringLiteral("SELECT Jikr FROM RacunU0 WHERE Broj = 10")).isNull());
        // Has to be checked here: the next step registers this very head with the right command.
        QVERIFY(c.scalar(QStringLiteral("SELECT Jikr FROM RacunU0 WHERE Broj = 8")).isNull());

        // A credit note's log names the invoices it corrects.
        QCOMPARE(pokreni(QStringLiteral("EMAILKNJ"), QStringLiteral("K-1")), 0);
        QCOMPARE(text(poslednji(), "rezultat"), QStringLiteral("fiskalizovan"));
        QStringList reference;
        for (const QJsonValue& v : poslednji().value(QStringLiteral("reference")).toArray())
            reference << v.toString();
        QCOMPARE(reference, QStringList({QStringLiteral("IKOF-A 01.03.2024 100.50"),
                                         QStringLiteral("IKOF-B 02.03.2024 20.00")}));

        // Two programs started at once: one registration, both logged.
        {
            // Entries from the earlier steps are cut off with mid(n), leaving those of the two
            // processes.
            const int n = readLog("vrkfisk").size();
            QProcess a, b;
            a.start(companion("vrkfisk"), {QStringLiteral("/EMAILUSL"), QStringLiteral("/U-00009")});
            b.start(companion("vrkfisk"), {QStringLiteral("/EMAILUSL"), QStringLiteral("/U-00009")});
            QVERIFY(a.waitForFinished(30000) && b.waitForFinished(30000));
            // Neither code can be negative here, so a sum of 0 means that both ended with 0:
            // finding the invoice already registered counts as success.
            QCOMPARE(a.exitCode() + b.exitCode(), 0);
            const QList<QJsonObject> log = readLog("vrkfisk").mid(n);
            QCOMPARE(log.size(), 2);
            QStringList rezultati{text(log[0], "rezultat"), text(log[1], "rezultat")};
            // Which process comes first is left open, so the two outcomes are sorted before they
            // are compared.
            rezultati.sort();
            QCOMPARE(rezultati, QStringList({QStringLiteral("fiskalizovan"), QStringLiteral("vec fiskalizovan")}));
            QCOMPARE(text(log[0], "Jikr"), text(log[1], "Jikr"));
            QCOMPARE(kodovi(9).value(1), text(log[0], "Jikr"));
        }

        // While a run holds the head, a second run waits and then finds it
        // registered, and an edit on another connection fails rather than
        // slip in between the reading and the writing.
        {
            // Two signals between the threads: drzi says that the first run has reached the
            // callback with the head held, pusti lets it go on to write. Without them the overlap
            // would depend on luck.
            QSemaphore drzi, pusti;
            // Written by the worker threads and read here only after wait() has returned for both,
            // so they need no lock.
            RezultatFiskalizacije prvi, drugi;
            const QString spec = db->spec();
            auto run = [&](RezultatFiskalizacije& r, bool cekaj) {
                // Each thread opens a connection of its own, because a Qt SQL connection may be
                // used only from the thread that created it. If the first one cannot open, drzi is
                // never released and tryAcquire below gives up after 30 seconds instead of
                // hanging.
                vrk::ado::Connection veza;
                if (!veza.open(spec))
                    return;
                r = vrk::companions::fiskalizuj(veza, QStringLiteral("USL"), QStringLiteral("U-00011"), [&] {
                    if (cekaj) {
                        drzi.release();
                        pusti.acquire();
                    }
                });
            };
            std::unique_ptr<QThread> t1(QThread::create([&] { run(prvi, true); }));
            t1->start();
            // From here on the first run is known to hold the head. Starting the second any
            // earlier would leave open which of them registers.
            QVERIFY(drzi.tryAcquire(1, 30000));
            std::unique_ptr<QThread> t2(QThread::create([&] { run(drugi, false); }));
            t2->start();
            vrk::ado::Connection izmena;
            QVERIFY(izmena.open(spec));
            // The lock is released further down by this same thread, so an edit that waited
            // without limit would never return. With a limit of one second it fails and the test
            // goes on.
            izmena.setCommandTimeout(1);
            QVERIFY(!izmena.execute(QStringLiteral("UPDATE RacunU0 SET Opis = 'izmena', Jikr = 'RUCNO' WHERE Broj = 11")));
            QVERIFY(!t2->wait(200));  // still waiting for the head
            // Comes after the failed edit and after the look at t2, since both need the head to be
            // still held.
            pusti.release();
            QVERIFY(t1->wait(30000) && t2->wait(30000));
            QVERIFY2(prvi.ishod == RezultatFiskalizacije::Ishod::Fiskalizovan, qPrintable(prvi.greska));
            QVERIFY2(drugi.ishod == RezultatFiskalizacije::Ishod::VecFiskalizovan, qPrintable(drugi.greska));
            QCOMPARE(drugi.kodovi.Jikr, prvi.kodovi.Jikr);
            QCOMPARE(kodovi(11).value(1), prvi.kodovi.Jikr);
            // The edit tried to change Opis and Jikr in one statement. The old Opis together with
            // the registered Jikr shows that no part of it arrived.
            QCOMPARE(c.scalar(QStringLiteral("SELECT Opis FROM RacunU0 WHERE Broj = 11")).toString(),
                     QStringLiteral("Usluge"));
        }
        runState().conBaza = nullptr;
    }

    // Reports and inventory terminal: what they were given arrives whole.
    void reportsAndTerminal()
    {
        // Set before the launch because it turns up as the firm in the command: "/PRPDV", "01",
        // "2024", "05".
        vrk::app::appState().SifraFirme = QStringLiteral("01");
        opsti("VrkPro.Net", companion("vrkizvestaji"));
        vrk::app::opcije().VrkPopisPCPutanja = companion("vrkpopispc");
        PosaljiPdvObrazac(QStringLiteral("2024"), QStringLiteral("05"));
        // The numbers 55 and 3 travel as "/b55" and "/p3", and the companion's log has them
        // without the prefixes. Each companion has a log of its own, so the two launches may end
        // in either order.
        PokreniProgramZaPopis(55, 3);
        QTRY_COMPARE_WITH_TIMEOUT(readLog("vrkizvestaji").size(), 1, 15000);
        QTRY_COMPARE_WITH_TIMEOUT(readLog("vrkpopispc").size(), 1, 15000);
        const QJsonObject pdv = readLog("vrkizvestaji").first();
        QCOMPARE(arguments(pdv), QStringList({"/PRPDV", "01", "2024", "05"}));
        // No working database here: no file, and the log says for when.
        QCOMPARE(text(pdv, "rezultat"), QStringLiteral("greska"));
        QVERIFY2(text(pdv, "greska").contains(QStringLiteral("2024/05")), qPrintable(text(pdv, "greska")));
        const QJsonObject popis = readLog("vrkpopispc").first();
        QCOMPARE(arguments(popis), QStringList({"/dok", "/b55", "/p3"}));
        QCOMPARE(text(popis, "dokument"), QStringLiteral("55"));
        QCOMPARE(text(popis, "promena"), QStringLiteral("3"));
        QCOMPARE(canonical(text(popis, "folder")), canonical(QStringLiteral(VRK_COMPANION_DIR)));
    }

    // The inventory terminal's stand-in reads the terminal's file beside it
    // into the count in the published working database, once.
    void terminalFileIntoTheCount_data() { vrk::test::addDialectRows(); }
    // Runs the import twice with one delivered file: the first run must count it, the second must
    // find nothing to count.
    void terminalFileIntoTheCount()
    {
        QFETCH(int, dialect);
        auto db = vrk::test::TestDatabase::create(dialect);
        VRK_REQUIRE_DB(db);
        auto& c = db->connection();
        QString why;
        QVERIFY2(vrk::db::createWorkingDatabase(c, &why), qPrintable(why));
        // The file names the article by its barcode, while the count is kept by Sifra, so the
        // import has to get from 5901234123457 to 20.
        QVERIFY(c.execute(QStringLiteral("INSERT INTO Artikli (Sifra, Artikal, NazivArtikla, Barkod, Tip, Cena, NabCena, FakCena) "
                                         "VALUES (20, 'B20', 'Caj', '5901234123457', 0, 4, 2, 0)")));
        QVERIFY(c.execute(QStringLiteral("INSERT INTO Popis0 (Broj, Promena, Dokument, Datum, Objekat, Knjizeno) "
                                         "VALUES (1, 104, 'P-1', ?, '01', 0)"),
                          {QDate(2024, 6, 10)}));
        runState().conBaza = &c;
        runState().KonekcijaBaze = db->spec();
        vrk::app::publishWorkingConnection();
        // This lies in the companions' own folder and not in the test's temporary home, so it is
        // not removed with the home and has to be tidied up by hand.
        const QString fajl = companion("popis.txt");
        {
            QFile out(fajl);
            QVERIFY(out.open(QIODevice::WriteOnly));
            // Two readings of one barcode, the second with a decimal comma. They must add up in a
            // single item: 3 + 2.5 = 5.5, the quantity checked below.
            out.write("5901234123457;3\r\n5901234123457;2,5\r\n");
        }
        // "/b1" and "/p104" are the Broj and Promena of the count inserted above.
        auto pokreni = [] {
            QProcess p;
            p.start(companion("vrkpopispc"), {QStringLiteral("/dok"), QStringLiteral("/b1"), QStringLiteral("/p104")});
            return p.waitForFinished(30000) && p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
        };
        QCOMPARE(pokreni(), 0);
        QCOMPARE(text(readLog("vrkpopispc").last(), "rezultat"), QStringLiteral("ucitano"));
        QCOMPARE(c.scalar(QStringLiteral("SELECT Kolicina FROM Popis WHERE Broj = 1 AND Sifra = 20")).toDouble(), 5.5);
        QVERIFY(!QFile::exists(fajl));
        // An imported file stays in the folder under a new name. It is removed here because the
        // next dialect row and the other import test use the same folder.
        for (const QString& ostalo : QDir(QStringLiteral(VRK_COMPANION_DIR)).entryList({QStringLiteral("popis.txt.ucitano-*")}))
            QFile::remove(companion(qPrintable(ostalo)));
        // The file is gone: nothing more is read, and the log says so.
        QCOMPARE(pokreni(), 1);
        QCOMPARE(text(readLog("vrkpopispc").last(), "rezultat"), QStringLiteral("greska"));
        QCOMPARE(c.scalar(QStringLiteral("SELECT Kolicina FROM Popis WHERE Broj = 1 AND Sifra = 20")).toDouble(), 5.5);
        runState().conBaza = nullptr;
    }

    // An import cut off at any moment (the process killed) loses no
    // reading and counts none twice: the file it set aside is read by the
    // next import; a new file from the terminal beside it stops the import
    // and both stay.
    void terminalImportKilledMidway_data() { vrk::test::addDialectRows(); }
    void terminalImportKilledMidway()
    {
        QFETCH(int, dialect);
        auto db = vrk::test::TestDatabase::create(dialect);
        VRK_REQUIRE_DB(db);
        auto& c = db->connection();
        QString why;
        QVERIFY2(vrk::db::createWorkingDatabase(c, &why), qPrintable(why));
        // The readings must divide evenly among the articles: 60000 / 300 = 200 for each. That
        // lets one check on lowest and highest quantity find a single lost or doubled line.
        constexpr int kArtikala = 300, kOcitavanja = 60000;
        {
            // One transaction for all the articles, so the 300 inserts are committed together.
            vrk::ado::Transaction t(c);
            for (int i = 1; i <= kArtikala; ++i)
                QVERIFY(c.execute(QStringLiteral("INSERT INTO Artikli (Sifra, Artikal, NazivArtikla, Tip, Cena, NabCena, FakCena) "
                                                 "VALUES (?, ?, 'Artikal', 0, 4, 2, 0)"),
                                  {i, QStringLiteral("A%1").arg(i, 4, 10, QChar(u'0'))}));
            QVERIFY(t.commit());
        }
        QByteArray sadrzaj;
        // The articles take turns, A0001 to A0300 and over again, so a count made from only part
        // of the file falls short. A line such as "A0001;1" with its line end has 9 bytes, and
        // 60000 of them make the 540000 checked below.
        for (int i = 0; i < kOcitavanja; ++i)
            sadrzaj += QStringLiteral("A%1;1\r\n").arg(i % kArtikala + 1, 4, 10, QChar(u'0')).toLatin1();
        QCOMPARE(sadrzaj.size(), 540000);
        runState().conBaza = &c;
        runState().KonekcijaBaze = db->spec();
        vrk::app::publishWorkingConnection();
        // The terminal's file beside the stand-in, as the stand-in looks for it.
        const QString fajl = companion("popis.txt");
        const QString zaostao = fajl + QStringLiteral(".ucitava");
        const QDir folder(QStringLiteral(VRK_COMPANION_DIR));
        // The pattern covers the delivered file, the one set aside and those already imported, so
        // a round cannot pick up anything from the one before.
        const auto pocisti = [&] {
            for (const QString& staro : folder.entryList({QStringLiteral("popis.txt*")}, QDir::Files))
                QFile::remove(folder.filePath(staro));
        };
        pocisti();
        // A failing check returns at once, so the tidying is left to a destructor, which runs on
        // that way out too. The function it holds refers to folder, which is declared earlier and
        // therefore still alive then.
        struct Pocisti
        {
            std::function<void()> f;
            ~Pocisti() { f(); }
        } naKraju{pocisti};
        // A failed check in here returns from the lambda alone; the failure is recorded, but the
        // calling test carries on.
        const auto pisi = [&](const QString& ime) {
            QFile out(ime);
            QVERIFY(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
            QCOMPARE(out.write(sadrzaj), qint64(sadrzaj.size()));
        };
        // "lines, sum of quantities, lowest and highest quantity of an item"
        const auto stanje = [&] {
            // With no lines the sum, minimum and maximum are null and NzBroj turns them into 0,
            // giving "0 0 0 0". A failed query gives the error text instead, which then appears in
            // the failed comparison.
            QSqlQuery q;
            if (!c.select(q, QStringLiteral("SELECT COUNT(*), SUM(Kolicina), MIN(Kolicina), MAX(Kolicina) FROM Popis "
                                            "WHERE Broj = ?"),
                          {1})
                || !q.next())
                return c.lastErrorText();
            return QStringLiteral("%1 %2 %3 %4")
                .arg(q.value(0).toInt())
                .arg(MojModul::NzBroj(q.value(1)))
                .arg(MojModul::NzBroj(q.value(2)))
                .arg(MojModul::NzBroj(q.value(3)));
        };
        // Comes to "300 60000 200 200"; the last argument fills both places of %3.
        const QString svi = QStringLiteral("%1 %2 %3 %3").arg(kArtikala).arg(kOcitavanja).arg(kOcitavanja / kArtikala);
        // Only starts the import. The process stays with the caller, who may let it finish or kill
        // it.
        const auto uvoz = [](QProcess& p) {
            p.start(companion("vrkpopispc"), {QStringLiteral("/dok"), QStringLiteral("/b1"), QStringLiteral("/p104")});
            return p.waitForStarted();
        };

        // An import let run to its end sets the scale of a random moment.
        QVERIFY(c.execute(QStringLiteral("INSERT INTO Popis0 (Broj, Promena, Dokument, Datum, Objekat, Knjizeno) "
                                         "VALUES (1, 104, 'P-1', ?, '01', 0)"),
                          {QDate(2024, 6, 10)}));
        pisi(fajl);
        // Until the import has set the file aside (or ended).
        const auto uzeto = [&](QProcess& p) {
            // The one-millisecond wait is more than a pause: no event loop runs here, so it is
            // also what lets QProcess notice that the process has ended. Without it, an import
            // that finished before its file was seen would keep this loop going.
            while (!QFile::exists(zaostao) && p.state() != QProcess::NotRunning && !p.waitForFinished(1)) {
            }
        };
        QElapsedTimer sat;
        sat.start();
        qint64 doUzimanja = 0;
        {
            QProcess p;
            QVERIFY(uvoz(p));
            uzeto(p);
            doUzimanja = sat.elapsed();
            QVERIFY(p.waitForFinished(300000));
            QVERIFY2(p.exitCode() == 0, QJsonDocument(readLog("vrkpopispc").last()).toJson().constData());
        }
        // The time the import needs once it has the file. If it ends after 900 ms and took the
        // file at 150, this is 750; a very fast one is raised to 20, so the random moment still
        // has a range to fall in.
        const qint64 trajanje = std::max<qint64>(sat.elapsed() - doUzimanja, 20);
        // The uninterrupted import has to be right before cut-off ones can be measured against it.
        QCOMPARE(stanje(), svi);

        int prekinuto = 0;
        for (int krug = 0; krug < 5; ++krug) {
            // The head in Popis0 stays; only its lines go, so each round starts from an empty
            // count and a full file.
            QVERIFY(c.execute(QStringLiteral("DELETE FROM Popis WHERE Broj = 1")));
            pocisti();
            pisi(fajl);
            QProcess p;
            QVERIFY(uvoz(p));
            uzeto(p);
            // From 0 up to, but not including, the measured time, counted from when the file was
            // taken. A round may therefore also finish before the kill, which is allowed.
            const int trenutak = int(QRandomGenerator::global()->bounded(trajanje));
            if (!p.waitForFinished(trenutak)) {
                ::kill(pid_t(p.processId()), SIGKILL);
                // SIGKILL cannot be caught, so the companion gets no chance to put anything in
                // order. Waiting for its end makes sure that it no longer touches the files
                // examined next.
                QVERIFY(p.waitForFinished(30000));
            }
            // Three endings are possible: the file is still set aside, it is still as delivered,
            // or neither is there because the import finished. The last needs no further run and
            // goes straight to the check of the count.
            if (QFile::exists(zaostao)) {
                ++prekinuto;
                // The file was moved and not copied, so the two names are not expected side by
                // side until the test itself writes a new one.
                QVERIFY(!QFile::exists(fajl));
                // The terminal delivers anew before anyone looks: the import
                // stops, naming both files, and both stay as they were.
                pisi(fajl);
                QProcess drugi;
                QVERIFY(uvoz(drugi));
                QVERIFY(drugi.waitForFinished(60000));
                QCOMPARE(drugi.exitCode(), 1);
                // Takes the second message. value(1) gives an empty value when the list is
                // shorter, so the check below fails with its text instead of reading past the end.
                const QString poruka = QJsonValue(readLog("vrkpopispc").last().value(QStringLiteral("poruke")))
                                           .toArray()
                                           .toVariantList()
                                           .value(1)
                                           .toString();
                // The path of the delivered file is also the beginning of the one set aside, so
                // looking for it alone would prove nothing. The words before it and the semicolon
                // after it make sure that the new file itself is named.
                QVERIFY2(poruka.contains(zaostao) && poruka.contains(QStringLiteral("novi fajl ") + fajl + u';'), qPrintable(poruka));
                QCOMPARE(QFileInfo(zaostao).size(), qint64(sadrzaj.size()));
                QCOMPARE(QFileInfo(fajl).size(), qint64(sadrzaj.size()));
                // Must go before the next import, which would otherwise stop for the same reason.
                // What remains is the set-aside file with the readings of this round.
                QVERIFY(QFile::remove(fajl));
                // A plain import then brings the readings set aside, once.
                QProcess treci;
                QVERIFY(uvoz(treci));
                QVERIFY(treci.waitForFinished(300000));
                QCOMPARE(treci.exitCode(), 0);
                QVERIFY(!QFile::exists(zaostao));
            } else if (QFile::exists(fajl)) {
                // Cut off before it took the file: the file waits as delivered.
                QCOMPARE(stanje(), QStringLiteral("0 0 0 0"));
                QProcess treci;
                QVERIFY(uvoz(treci));
                QVERIFY(treci.waitForFinished(300000));
                QCOMPARE(treci.exitCode(), 0);
            }
            // The same expectation for all three endings: whatever the moment of the kill, each
            // article ends with 200.
            QVERIFY2(stanje() == svi, qPrintable(QStringLiteral("round %1: %2").arg(krug).arg(stanje())));
            // The folder was cleared at the start of the round, so exactly one such file means
            // that the readings were finished with once.
            QCOMPARE(folder.entryList({QStringLiteral("popis.txt.ucitano-*")}).size(), 1);
        }
        // Reported and not checked, since how many rounds are really cut off depends on the
        // machine and the random moments.
        qInfo("%d of 5 imports were cut off (an import takes %lld ms once it has the file)", prekinuto, trajanje);
        runState().conBaza = nullptr;
    }

    // The balances of the new chart: the stand-in takes the command, makes
    // nothing and says so, and the user is shown its answer.
    void balancesOfNewChart()
    {
        opsti("VrkPro.Net", companion("vrkizvestaji"));
        PokreniBilanse();
        QTRY_COMPARE_WITH_TIMEOUT(messages->texts(),
                                  QStringList{"Bilansi po novom kontnom planu nisu dostupni na ovom računaru."}, 15000);
        // Read without polling: once the answer has been shown, the log entry is expected to be
        // there already.
        const QList<QJsonObject> log = readLog("vrkizvestaji");
        QCOMPARE(log.size(), 1);
        QCOMPARE(arguments(log.first()), QStringList{"/BILANS"});
        QCOMPARE(text(log.first(), "rezultat"), QStringLiteral("primljeno"));
    }

    // The till started with a command, then fed commands through its file
    // while it runs; the user's full name arrives as one value every time.
    void till()
    {
        const QString folder = home->filePath(QStringLiteral("VrkPos"));
        QDir().mkpath(folder);
        const QString link = QDir(folder).filePath(QStringLiteral("vrkpos"));
        // The till is started through a link in a folder of its own. Its log must later name this
        // folder, not the one the program really lies in.
        QVERIFY(QFile::link(companion("vrkpos"), link));
        vrk::app::opcije().VrkPosPutanja = link;
        vrk::app::appState().KorisnikIme = QStringLiteral("Petar Petrović");
        const QString naslov = QStringLiteral("VrkPos - [Kasa]");

        // Makes sure that no till is left from elsewhere; otherwise the next check could find that
        // window and pass without a start.
        QVERIFY(!basPrevInst::AktivirajProzorKase(naslov));
        PokreniKasu(QStringLiteral("/FIOKA"));
        QTRY_VERIFY_WITH_TIMEOUT(basPrevInst::AktivirajProzorKase(naslov), 15000);
        // The window and the first log entry are both awaited before anything is sent, so the
        // commands below meet a till that is already running.
        QTRY_COMPARE_WITH_TIMEOUT(readLog("vrkpos").size(), 1, 15000);

        PosaljiKomanduKasi(KomandaIzlazKasi(7));
        // The till removes the file once it has taken the command. Waiting for that keeps the next
        // command from being written while this one is still unread.
        QTRY_VERIFY_WITH_TIMEOUT(!QFile::exists(vrk::app::komandniFajlKase()), 15000);
        PosaljiKomanduKasi(QStringLiteral("/ZREPORT"));
        QTRY_VERIFY_WITH_TIMEOUT(!QFile::exists(vrk::app::komandniFajlKase()), 15000);
        QTRY_COMPARE_WITH_TIMEOUT(readLog("vrkpos").size(), 3, 15000);

        // A second start while it runs is refused by the till itself.
        PokreniKasu(QStringLiteral("/DEPOZIT"));
        // The refused start still writes an entry, the fourth, and that is how the test learns of
        // it.
        QTRY_COMPARE_WITH_TIMEOUT(readLog("vrkpos").size(), 4, 15000);

        const auto log = readLog("vrkpos");
        QCOMPARE(arguments(log[0]), QStringList({"/O", "/Petar Petrović", "/FIOKA"}));
        QCOMPARE(text(log[0], "korisnik"), QStringLiteral("Petar Petrović"));
        QCOMPARE(komanda(log[0]), QStringList{"/FIOKA"});
        QCOMPARE(text(log[0], "rezultat"), QStringLiteral("stampac nije povezan"));
        QCOMPARE(text(log[0], "odgovor"), QStringLiteral("Fiskalni štampač nije povezan sa ovim računarom. Kasa bi "
                                                         "sada otvorila fioku kase; ništa od toga nije urađeno."));
        QCOMPARE(canonical(text(log[0], "folder")), canonical(folder));
        QCOMPARE(text(log[1], "izvor"), QStringLiteral("komanda_gax.txt"));
        // In the file the name stands unquoted, with its space, between "/O" and the next slash.
        // The two checks that follow show that it is still read as one user and that "/IZLAZ0" and
        // "/7" stay separate.
        QCOMPARE(text(log[1], "linija"), QStringLiteral("/O Petar Petrović /IZLAZ0 /7"));
        QCOMPARE(text(log[1], "korisnik"), QStringLiteral("Petar Petrović"));
        QCOMPARE(komanda(log[1]), QStringList({"/IZLAZ0", "/7"}));
        QCOMPARE(komanda(log[2]), QStringList{"/ZREPORT"});
        QCOMPARE(text(log[2], "korisnik"), QString());
        QCOMPARE(text(log[3], "rezultat"), QStringLiteral("vec pokrenut"));
        QCOMPARE(vrk::app::statusPanel(), nullptr);

        // The program started the till, so the test has no QProcess for it and takes the process
        // number from the till's lock file.
        QLockFile brava(vrk::app::bravaKase());
        qint64 pid = 0;
        QString host, app;
        QVERIFY(brava.getLockInfo(&pid, &host, &app));
        QCOMPARE(::kill(pid_t(pid), SIGTERM), 0);
        // Waits until the window is gone, so the next test that starts a till does not run into
        // this one.
        QTRY_VERIFY_WITH_TIMEOUT(!basPrevInst::AktivirajProzorKase(naslov), 15000);
    }

    // No fiscal printer is connected: a receipt command is answered with
    // what the till would have done, nothing is printed and the document's
    // sent mark stays as it was, marked or not.
    void tillLeavesTheSentMark_data() { vrk::test::addDialectRows(); }
    // Asks for one document without a mark and one with a mark, first by starting the till and
    // then through the running one, and compares the table afterwards.
    void tillLeavesTheSentMark()
    {
        QFETCH(int, dialect);
        auto db = vrk::test::TestDatabase::create(dialect);
        VRK_REQUIRE_DB(db);
        auto& c = db->connection();
        QVERIFY(c.execute(QStringLiteral("CREATE TABLE Izlaz0 (Broj INTEGER PRIMARY KEY, Knjizeno SMALLINT, "
                                         "TekstPre VARCHAR(255))")));
        // Both documents are posted and differ in TekstPre alone, so the mark is the one thing
        // that could lead to different answers.
        QVERIFY(c.execute(QStringLiteral("INSERT INTO Izlaz0 (Broj, Knjizeno, TekstPre) VALUES (2, 1, NULL), "
                                         "(3, 1, 'POSLATO NA KASU 1 09:00')")));
        runState().conBaza = &c;
        runState().KonekcijaBaze = db->spec();
        // Done before the till starts, so that it has a working database to reach; the unchanged
        // marks would otherwise say little.
        vrk::app::publishWorkingConnection();
        const QString folder = home->filePath(QStringLiteral("VrkPos"));
        QDir().mkpath(folder);
        const QString link = QDir(folder).filePath(QStringLiteral("vrkpos"));
        QVERIFY(QFile::link(companion("vrkpos"), link));
        vrk::app::opcije().VrkPosPutanja = link;
        vrk::app::appState().KorisnikIme = QStringLiteral("Administrator");

        PrenesiIzlazNaKasu(2);
        QTRY_COMPARE_WITH_TIMEOUT(readLog("vrkpos").size(), 1, 15000);
        QJsonObject log = readLog("vrkpos").last();
        QCOMPARE(komanda(log), QStringList({"/IZLAZ0", "/2"}));
        QCOMPARE(text(log, "rezultat"), QStringLiteral("stampac nije povezan"));
        QCOMPARE(text(log, "odgovor"),
                 QStringLiteral("Fiskalni štampač nije povezan sa ovim računarom. Kasa bi sada odštampala fiskalni "
                                "račun za dokument kase broj 2 i označila ga kao poslat; ništa od toga nije urađeno."));
        // While its answer is open, a command through its file gets the same.
        QTRY_VERIFY_WITH_TIMEOUT(basPrevInst::AktivirajProzorKase(QStringLiteral("VrkPos - [Kasa]")), 15000);
        // Document 3 already has its mark and goes to the same running till. The answer must be
        // the one about the printer here too.
        PosaljiKomanduKasi(KomandaIzlazKasi(3));
        QTRY_COMPARE_WITH_TIMEOUT(readLog("vrkpos").size(), 2, 15000);
        QCOMPARE(text(readLog("vrkpos").last(), "rezultat"), QStringLiteral("stampac nije povezan"));
        // Looked at after both commands are in the log, so a late write by the first would not be
        // missed.
        QVERIFY(c.scalar(QStringLiteral("SELECT TekstPre FROM Izlaz0 WHERE Broj = 2")).isNull());
        QCOMPARE(c.scalar(QStringLiteral("SELECT TekstPre FROM Izlaz0 WHERE Broj = 3")).toString(),
                 QStringLiteral("POSLATO NA KASU 1 09:00"));

        QLockFile brava(vrk::app::bravaKase());
        qint64 pid = 0;
        QString host, app;
        QVERIFY(brava.getLockInfo(&pid, &host, &app));
        // Ends the till while the database still exists; the connection pointer is cleared after
        // its window has gone.
        QCOMPARE(::kill(pid_t(pid), SIGTERM), 0);
        QTRY_VERIFY_WITH_TIMEOUT(!basPrevInst::AktivirajProzorKase(QStringLiteral("VrkPos - [Kasa]")), 15000);
        runState().conBaza = nullptr;
    }
};

VRK_TEST_GUILESS_MAIN(TestCompanionFlows)
#include "tst_companionflows.moc"
