// The administration program run as a process: the system database, a demo
// firm with one year and its working database, on SQLite and on the test
// PostgreSQL server; run again it changes nothing; failures exit non-zero
// with a message.
#include "testsupport/TestMain.h"
#include "core/session/ConnectionTexts.h"
#include "core/settings/IniVrednost.h"
#include "db/ExistenceTests.h"
#include "platform/ado/Connection.h"
#include "platform/ado/ConnectionSpec.h"
#include "testsupport/TestDatabase.h"

#include <QtCore/QCryptographicHash>
#include <QtCore/QProcess>
#include <QtCore/QTemporaryDir>
#include <QtSql/QSqlQuery>
#include <QtSql/QSqlRecord>
#include <QtTest/QTest>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QProcessEnvironment>
#include <QtCore/QDir>
#include <QtCore/QDate>

#include <sys/stat.h>

using namespace vrk;

namespace {

// What one finished run of the program left behind; each test judges a command only by these three
// and by the databases and files it finds afterwards.
struct Run
{
    // Stays -1 for a run that crashed, a value no test expects, so a crash cannot pass for one of
    // the program's own exit codes 0, 1 or 2.
    int code = -1;
    QString out;
    QString err;
};

// Looked up one by one by demoCreatesAndRepeatsNothing in both dialects. A table new to the system
// database is checked only once its name is added here.
const QStringList kSystemTables = {"Firma", "Godine", "secUsers", "secUsersFirma", "Ini", "VrkSettings",
                                   "OpcijeVrk", "Opcije", "secRights", "secAudit"};

} // namespace

// The tests share two pieces of state, the temporary directory and the server text, and init sets
// both anew before each test and data row. Within one test they stay, so a second vrkadmin call
// finds what the first one made, and the test's own connections look at the same databases from
// outside the process.
class TstVrkAdmin : public QObject
{
    Q_OBJECT
    std::unique_ptr<QTemporaryDir> m_dir;
    // The server's connection text, empty on SQLite. The helpers and tests choose their branch by
    // this alone, so whoever changes it changes which server the program and openSystem talk to
    // for the rest of that test.
    QString m_pg;

    // Runs the program that lies beside the test binary and waits for its end. The caller gives
    // the command and its own options; the data folder and, on the server, the connection text are
    // added after them, so tests need not know which dialect they run on.
    Run vrkadmin(const QStringList& args, const QByteArray& input = {})
    {
        QProcess p;
        // The child keeps the usual environment but gets its config, data and state directories
        // inside m_dir. Without this a run would read and write the settings of whoever runs the
        // tests, and one test's leavings would reach the next.
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("XDG_CONFIG_HOME", m_dir->filePath("config"));
        env.insert("XDG_DATA_HOME", m_dir->filePath("data"));
        env.insert("XDG_STATE_HOME", m_dir->filePath("state"));
        // Fixes the demo's password in advance, so that demoCreatesAndRepeatsNothing can look for
        // the exact line in the output.
        env.insert("VRK_DEMO_PASSWORD", "demo-lozinka-1");
        p.setProcessEnvironment(env);
        QStringList all = args;
        all << "--data" << m_dir->filePath("deljeno");
        // The tests that pass a --pg of their own run only for dialect 1, where m_pg is empty, so
        // the option is never given twice.
        if (!m_pg.isEmpty())
            all << "--pg" << m_pg;
        p.start(QCoreApplication::applicationDirPath() + "/vrkadmin", all);
        p.waitForStarted();
        if (!input.isEmpty())
            p.write(input);
        // Ends the child's standard input. A command that reads a password gets what was written
        // and then the end of input, instead of waiting until the 60 seconds below are over.
        p.closeWriteChannel();
        p.waitForFinished(60000);
        // The exit code counts only after a normal exit; a crash gives -1. The output is decoded
        // as UTF-8 because the tests compare Serbian letters, such as those in "već postoji".
        return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1, QString::fromUtf8(p.readAllStandardOutput()),
                QString::fromUtf8(p.readAllStandardError())};
    }

    // The system database and what is in it, as the next run should find it.
    std::unique_ptr<ado::Connection> openSystem()
    {
        // The connection is returned whether or not it opened. Callers check isOpen() first and
        // show lastErrorText(), which says more than a later query that finds nothing.
        auto c = std::make_unique<ado::Connection>();
        if (m_pg.isEmpty()) {
            c->open("Provider=SQLITE;Data Source=" + m_dir->filePath("deljeno/VRKSys.db"));
        } else {
            auto s = ado::ConnectionSpec::parse(m_pg);
            s.dialect = ado::Dialect::Postgres;
            // Replaces whatever database the server text names, and also serves a text that names
            // none, as in serverTextWithoutDatabase.
            s.database = app::systemDatabaseName();
            c->open(s);
        }
        return c;
    }

    // Flattens the system database into one text, so that two moments can be compared with a
    // single QCOMPARE. Each value is followed by '|': a row of secUsersFirma for user ana and firm
    // 02 reads "ana|02|".
    QString snapshot(ado::Connection& c)
    {
        QString all;
        // Every query that returns several rows has an ORDER BY, since without one the database
        // may return the same rows in another order and the texts would differ. PasswordHash is
        // among the columns, so hashing the same password again with a new salt would count as a
        // change.
        for (const char* sql : {"SELECT Id, Sifra, Firma, Aktivno FROM Firma ORDER BY Id",
                                "SELECT Sifra, Godina, Baza, Aktivno FROM Godine ORDER BY Sifra",
                                "SELECT ID, Login, Name, PasswordHash FROM secUsers ORDER BY ID",
                                "SELECT UserId, FirmaSifra FROM secUsersFirma ORDER BY FirmaSifra",
                                "SELECT COUNT(*) FROM Opcije"}) {
            QSqlQuery q;
            if (!c.select(q, QString::fromLatin1(sql)))
                return "fails: " + QString::fromLatin1(sql);
            while (q.next())
                for (int i = 0; i < q.record().count(); ++i)
                    all += q.value(i).toString() + '|';
            // Closes each query's part, so a value that left one table and appeared in the next
            // cannot give the same text.
            all += '\n';
        }
        return all;
    }

    // Databases on the server outlive the temporary directory, so they are dropped by name. This
    // runs before a test, for what a broken-off run left, and after it. A test that makes a
    // database under another name must add that name to the list below.
    void dropServerDatabases()
    {
        // On SQLite the databases are files in m_dir and go with it. This also covers a skipped
        // PostgreSQL case, where m_pg is empty too.
        if (m_pg.isEmpty())
            return;
        ado::Connection admin;
        // Takes the full server text and not m_pg, because serverTextWithoutDatabase cuts the
        // database name out of m_pg and cleanup still runs after it.
        auto s = ado::ConnectionSpec::parse(test::postgresServerSpec());
        s.dialect = ado::Dialect::Postgres;
        QVERIFY(admin.open(s));
        // "VRKSys" carries its own quotes because PostgreSQL folds unquoted names to lower case
        // and would look for vrksys. The rest are firm 01's current year, the next year that one
        // test opens, and firm 02's 2025. FORCE ends sessions still open on a database, which
        // would otherwise block the drop.
        for (const QString& db : {QStringLiteral("\"VRKSys\""), QStringLiteral("vrk_01_%1").arg(QDate::currentDate().year()),
                                  QStringLiteral("vrk_01_%1").arg(QDate::currentDate().year() + 1),
                                  QStringLiteral("vrk_02_2025")})
            // clean-up only
            (void)admin.execute("DROP DATABASE IF EXISTS " + db + " WITH (FORCE)");
    }

private slots:
    // Global data: Qt Test runs every test function once for each row added here, and within a
    // function's own data rows once for each combination. The tests read the row with
    // QFETCH_GLOBAL.
    void initTestCase_data() { test::addDialectRows(); }
    // Runs before every test and every data row. Assigning a new directory deletes the previous
    // one with all its files, so no test sees another's databases or settings.
    void init()
    {
        QFETCH_GLOBAL(int, dialect);
        m_dir = std::make_unique<QTemporaryDir>();
        // Must be emptied each time, as the previous row may have been a server row and a text
        // left here would send an SQLite case to the server.
        m_pg.clear();
        if (dialect == 3) {
            m_pg = test::postgresServerSpec();
            if (m_pg.isEmpty())
                QSKIP("VRK_TEST_PG is not set, PostgreSQL case skipped");
            // The tests count on an empty server: the demo reports that it made the system
            // database, which it could not do if one were left over. m_pg has to be set by now, or
            // the call would return at once.
            dropServerDatabases();
        }
    }
    void cleanup() { dropServerDatabases(); }

    void demoCreatesAndRepeatsNothing()
    {
        // The first half checks what the demo makes, the second half runs it again and compares
        // the system database's snapshot and the bytes of vrk.ini from before and after.
        const Run first = vrkadmin({"demo"});
        QVERIFY2(first.code == 0, qPrintable(first.err));
        QVERIFY(first.out.contains("Sistemska baza napravljena"));
        QVERIFY(first.out.contains("Prijava: admin"));
        QVERIFY(first.out.contains("Lozinka: demo-lozinka-1"));
        // Success must leave standard error empty as well; a warning there fails the test even
        // with exit code 0.
        QVERIFY(first.err.isEmpty());

        auto c = openSystem();
        QVERIFY2(c->isOpen(), qPrintable(c->lastErrorText()));
        for (const QString& t : kSystemTables)
            QVERIFY2(MojModul::PostojiTabela(t, c.get()), qPrintable(t));
        const QString year = QString::number(QDate::currentDate().year());
        QCOMPARE(c->scalar("SELECT Firma FROM Firma WHERE Sifra = '01'").toString(), QStringLiteral("Demo firma"));
        // Exactly one row: the demo opens the current year once. The query for Baza below can
        // therefore name the firm alone.
        QCOMPARE(c->scalar("SELECT COUNT(*) FROM Godine WHERE Sifra = '01' AND Godina = ?", {year}).toInt(), 1);
        const QString baza = c->scalar("SELECT Baza FROM Godine WHERE Sifra = '01'").toString();
        QCOMPARE(c->scalar("SELECT IsAdmin FROM secUsers WHERE Login = 'admin'").toInt(), 1);
        // The prefix of the encoded Argon2id form, which carries its parameters and salt with the
        // hash; a plain digest or the bare password would not begin like this.
        QVERIFY(c->scalar("SELECT PasswordHash FROM secUsers").toString().startsWith("$argon2id$"));
        // The year's working database exists and has the template's tables.
        ado::Connection work;
        // Baza holds the path of a file on SQLite and the name of a database on the server, so it
        // goes into the connection in two different ways.
        if (m_pg.isEmpty()) {
            QVERIFY(work.open("Provider=SQLITE;Data Source=" + baza));
        } else {
            auto s = ado::ConnectionSpec::parse(m_pg);
            s.dialect = ado::Dialect::Postgres;
            s.database = baza;
            QVERIFY(work.open(s));
        }
        QVERIFY(MojModul::PostojiTabela("Artikli", &work));
        QVERIFY(MojModul::PostojiTabela("Robno", &work));

        const QString before = snapshot(*c);
        // Compared as bytes, not as settings, so that even a rewrite with the same values in
        // another order shows.
        const QByteArray ini = [&] {
            QFile f(m_dir->filePath("deljeno/vrk.ini"));
            f.open(QIODevice::ReadOnly);
            return f.readAll();
        }();
        const Run second = vrkadmin({"demo"});
        QVERIFY2(second.code == 0, qPrintable(second.err));
        QVERIFY(second.out.contains("već postoji"));
        // The admin exists by now and keeps the password, so the second run must not print one as
        // if it had been set.
        QVERIFY(!second.out.contains("Lozinka:"));
        QCOMPARE(snapshot(*c), before);
        QFile f(m_dir->filePath("deljeno/vrk.ini"));
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), ini);
    }

    // The demo run again after its next year was opened and chosen on this
    // workstation: the sample books stay in the demo's own year, and the
    // next year, empty, gets no sample document of that year.
    void demoAgainAfterTheNextYearWasChosen()
    {
        // Sets up the case in three steps: the demo makes the current year, a separate command
        // opens the next one for the same firm, and the workstation's settings then name that next
        // year as chosen. Only after that is the demo run again.
        QVERIFY2(vrkadmin({"demo"}).code == 0, "demo");
        const QString next = QString::number(QDate::currentDate().year() + 1);
        const Run year = vrkadmin({"year", "--firm", "01", "--year", next});
        QVERIFY2(year.code == 0, qPrintable(year.err));
        auto c = openSystem();
        QVERIFY2(c->isOpen(), qPrintable(c->lastErrorText()));
        const QString baza = c->scalar("SELECT Baza FROM Godine WHERE Sifra = '01' AND Godina = ?", {next}).toString();
        QVERIFY(!baza.isEmpty());
        // Opens firm 01's working database for the given year. The name is looked up in Godine
        // each time, so the test follows whatever name the program gave it; the caller checks that
        // it opened.
        const auto otvori = [&](const QString& godina) {
            auto w = std::make_unique<ado::Connection>();
            const QString ime = c->scalar("SELECT Baza FROM Godine WHERE Sifra = '01' AND Godina = ?", {godina}).toString();
            if (m_pg.isEmpty()) {
                w->open("Provider=SQLITE;Data Source=" + ime);
            } else {
                auto s = ado::ConnectionSpec::parse(m_pg);
                s.dialect = ado::Dialect::Postgres;
                s.database = ime;
                w->open(s);
            }
            return w;
        };
        // Adds up the rows of five document and journal tables. No count can be below 0, so a
        // total of 0 means that all five are empty.
        const auto dokumenata = [](ado::Connection& w) {
            return w.scalar("SELECT (SELECT COUNT(*) FROM Kalk0) + (SELECT COUNT(*) FROM Racun0) + "
                            "(SELECT COUNT(*) FROM Robno) + (SELECT COUNT(*) FROM Promet) + (SELECT COUNT(*) FROM tPromet)")
                .toInt();
        };
        const QString ova = QString::number(QDate::currentDate().year());
        int uDemu = 0;
        {
            // The connection lives only in this block and is closed before the program runs again.
            // The total has to be above 0, or the later comparison of this year's books would
            // prove nothing.
            auto w = otvori(ova);
            QVERIFY2(w->isOpen(), qPrintable(w->lastErrorText()));
            uDemu = dokumenata(*w);
            QVERIFY(uDemu > 0);
        }
        // The program remembers the year last chosen on this workstation.
        qputenv("XDG_CONFIG_HOME", m_dir->filePath("config").toLocal8Bit());
        // Gives the test process the same directories that vrkadmin() gives the child.
        // LokalniIniVrednost below then writes the local settings file that the next run reads.
        qputenv("XDG_DATA_HOME", m_dir->filePath("data").toLocal8Bit());
        const QString sekcija = MojModul::DajPrefiksSekcije() + QStringLiteral("Baza");
        // The choice is made of three keys, the database, the firm and the year, and all three
        // point at the next year here.
        MojModul::LokalniIniVrednost("WRITE", sekcija, "ImeBaze", baza);
        MojModul::LokalniIniVrednost("WRITE", sekcija, "Knj", "01");
        MojModul::LokalniIniVrednost("WRITE", sekcija, "Godina", next);
        // Reads the choice back before the run; had the write gone nowhere, the demo would find no
        // chosen year and the test would pass without testing anything.
        QCOMPARE(MojModul::LokalniIniVrednost("GET", sekcija, "ImeBaze"), baza);

        const Run again = vrkadmin({"demo"});
        QVERIFY2(again.code == 0, qPrintable(again.err));
        QVERIFY2(again.err.isEmpty(), qPrintable(again.err));
        auto w = otvori(next);
        QVERIFY2(w->isOpen(), qPrintable(w->lastErrorText()));
        QCOMPARE(dokumenata(*w), 0);
        auto d = otvori(ova);
        // The same total as after the first run: the sample books were neither lost nor entered a
        // second time.
        QCOMPARE(dokumenata(*d), uDemu);
        // The choice stays this workstation's.
        QCOMPARE(MojModul::LokalniIniVrednost("GET", sekcija, "ImeBaze"), baza);
    }

    // The demo beside a firm of this installation: the firm's stored
    // settings (its output VAT accounts among them) and its books are as
    // they were, and the demo stores no posting setting of its own.
    void demoLeavesOtherFirm()
    {
        // Firm 02 is made first, with its settings and its year's database, so that the demo
        // arrives in an installation already in use.
        QCOMPARE(vrkadmin({"init"}).code, 0);
        QCOMPARE(vrkadmin({"firm", "--code", "02", "--name", "Pekara"}).code, 0);
        const Run year = vrkadmin({"year", "--firm", "02", "--year", "2025"});
        QVERIFY2(year.code == 0, qPrintable(year.err));
        auto c = openSystem();
        QVERIFY2(c->isOpen(), qPrintable(c->lastErrorText()));
        // The firm's bookkeeper chose the old chart's accounts.
        for (const auto& [kljuc, vrednost] : {std::pair{"Porez", "5430"}, std::pair{"PorezNS", "54307"},
                                             std::pair{"PorezUkalk", "21142"}})
            QVERIFY(c->execute("INSERT INTO Ini (Konfiguracija, Sekcija, Kljuc, Vrednost) VALUES ('vrk', 'Konta', ?, ?)",
                               {QString::fromLatin1(kljuc), QString::fromLatin1(vrednost)}));
        // Each stored setting becomes one line of four parts, such as "vrk|Konta|Porez|5430". The
        // value is part of the line, so a changed value makes the old line disappear from the
        // list.
        const auto podesavanja = [&] {
            QStringList out;
            QSqlQuery q;
            if (c->select(q, "SELECT Konfiguracija, Sekcija, Kljuc, Vrednost FROM Ini ORDER BY Konfiguracija, Sekcija, "
                             "Kljuc"))
                while (q.next())
                    out << QStringList{q.value(0).toString(), q.value(1).toString(), q.value(2).toString(),
                                       q.value(3).toString()}
                               .join('|');
            return out;
        };
        const QStringList pre = podesavanja();
        const QString baza = c->scalar("SELECT Baza FROM Godine WHERE Sifra = '02'").toString();
        // Reads the firm's books through a connection of its own that closes on return, so none is
        // held open while the demo runs. It takes four row counts and each tariff's two accounts;
        // the accounts are read by value because a change there would leave the counts alone.
        const auto knjige = [&] {
            ado::Connection work;
            if (m_pg.isEmpty()) {
                work.open("Provider=SQLITE;Data Source=" + baza);
            } else {
                auto s = ado::ConnectionSpec::parse(m_pg);
                s.dialect = ado::Dialect::Postgres;
                s.database = baza;
                work.open(s);
            }
            QStringList out;
            for (const char* sql : {"SELECT COUNT(*) FROM Promet", "SELECT COUNT(*) FROM tPromet",
                                    "SELECT COUNT(*) FROM KontniPlan", "SELECT COUNT(*) FROM Objekat",
                                    "SELECT Tarifa, KontoR_VP, KontoR_MP FROM Tarife ORDER BY Tarifa"}) {
                QSqlQuery q;
                if (!work.select(q, QString::fromLatin1(sql)))
                    return QStringList{"fails: " + QString::fromLatin1(sql)};
                while (q.next())
                    for (int i = 0; i < q.record().count(); ++i)
                        out << q.value(i).toString();
            }
            return out;
        };
        const QStringList knjigePre = knjige();
        // A failed query gives a "fails" text, and two equal failures would compare as equal
        // books. The first reading must therefore be a real one.
        QVERIFY(!knjigePre.first().startsWith("fails"));

        const Run r = vrkadmin({"demo"});
        QVERIFY2(r.code == 0, qPrintable(r.err));
        // The demo may add settings of its own, so the lists are not compared for equality: each
        // old line must still be there, and the new list is then searched for the keys that must
        // not appear.
        const QStringList posle = podesavanja();
        // Every setting stored before holds its value.
        for (const QString& red : pre)
            QVERIFY2(posle.contains(red), qPrintable(red));
        // None of the takings' posting choices was made for the firm.
        for (const QString& red : posle)
            QVERIFY2(!red.contains("|VrstaNalogaPazar|") && !red.contains("|Konta|Pazari|")
                         && !red.contains("|KontaNova|Pazari|"),
                     qPrintable(red));
        // Counts and tariff accounts together must match the reading from before the demo.
        QCOMPARE(knjige(), knjigePre);
    }

    // The books, the system database with its password hashes and both
    // settings files are their owner's alone under a usual umask, or the
    // owner's and the group's in a shared folder with the set-group-id bit.
    void booksArePrivate_data()
    {
        // Both rows run the same demo; only the mode of the data folder beforehand differs, and
        // with it the mode expected of the files inside.
        QTest::addColumn<bool>("zajednicki");
        QTest::newRow("one user") << false;
        QTest::newRow("shared folder of a group") << true;
    }
    void booksArePrivate()
    {
        QFETCH(bool, zajednicki);
        const QString deljeno = m_dir->filePath("deljeno");
        // The folder is made before the run, since its mode has to be set before the program puts
        // its first file there.
        QVERIFY(QDir().mkpath(deljeno));
        // Set with chmod because a mode given at creation is cut by the umask. The leading 2 is
        // the set-group-id bit, by which new files take the folder's group; 770 gives owner and
        // group full access and others none.
        if (zajednicki)
            QCOMPARE(::chmod(QFile::encodeName(deljeno).constData(), 02770), 0);
        // The child inherits this. Under 022 a file created with the common 0666 comes out as
        // 0644, readable by all, so the modes below hold only if the program sets them itself. The
        // old umask is put back right after the run, before a failed check can leave the function.
        const mode_t staro = ::umask(022);
        const Run r = vrkadmin({"demo"});
        ::umask(staro);
        QVERIFY2(r.code == 0, qPrintable(r.err));

        // Applies to the files in the data folder only. The workstation's own vrklokal.ini is one
        // user's file and must be 0600 in both rows.
        const int zajednicka = zajednicki ? 0660 : 0600;
        QList<QPair<QString, int>> fajlovi{{deljeno + "/vrk.ini", zajednicka},
                                           {m_dir->filePath("config/vrk/vrklokal.ini"), 0600}};
        if (m_pg.isEmpty()) {
            auto c = openSystem();
            const QString baza = c->scalar("SELECT Baza FROM Godine WHERE Sifra = '01'").toString();
            // Closed before the files are listed: SQLite may remove its -wal and -shm files when
            // the last connection closes, and one listed earlier would be missing at stat.
            c.reset();
            QVERIFY(baza.startsWith(deljeno));
            // The two main files are listed without asking whether they exist, so a missing one
            // fails at stat. The side files come and go and are listed only when present, but must
            // then have the same mode, as they hold pages of the same data.
            for (const QString& db : {deljeno + "/VRKSys.db", baza})
                for (const char* kraj : {"", "-wal", "-shm"})
                    if (!*kraj || QFileInfo::exists(db + QLatin1String(kraj)))
                        fajlovi << qMakePair(db + QLatin1String(kraj), zajednicka);
        }
        for (const auto& [putanja, mod] : fajlovi) {
            struct stat st {};
            QVERIFY2(::stat(QFile::encodeName(putanja).constData(), &st) == 0, qPrintable(putanja));
            // The mask keeps the set-id and sticky bits besides the nine permission bits, so an
            // extra bit on a file fails too. The message shows the mode in octal with four digits,
            // such as 0644.
            QVERIFY2(int(st.st_mode & 07777) == mod,
                     qPrintable(QStringLiteral("%1: %2").arg(putanja).arg(st.st_mode & 07777, 4, 8, QLatin1Char('0'))));
        }
    }

    void commandsOneByOne()
    {
        // Has to come before init: the command must fail without a system database and not make
        // one in passing.
        QCOMPARE(vrkadmin({"firm", "--code", "01", "--name", "X"}).code, 1);  // no system database yet
        QCOMPARE(vrkadmin({"init"}).code, 0);
        QCOMPARE(vrkadmin({"firm", "--code", "02", "--name", "Pekara"}).code, 0);
        const Run year = vrkadmin({"year", "--firm", "02", "--year", "2025"});
        QVERIFY2(year.code == 0, qPrintable(year.err));
        // The password comes through standard input as one line, not among the arguments. The name
        // has a letter outside ASCII, and the query below shows that it reaches the database
        // whole.
        const Run user = vrkadmin({"user", "--login", "ana", "--name", "Ana Anić", "--firm", "02"}, "ana-lozinka-9\n");
        QVERIFY2(user.code == 0, qPrintable(user.err));
        auto c = openSystem();
        QVERIFY2(c->isOpen(), qPrintable(c->lastErrorText()));
        QCOMPARE(c->scalar("SELECT Name FROM secUsers WHERE Login = 'ana'").toString(), QStringLiteral("Ana Anić"));
        QCOMPARE(c->scalar("SELECT FirmaSifra FROM secUsersFirma WHERE UserId = 'ana'").toString(), QStringLiteral("02"));
        QCOMPARE(c->scalar("SELECT IsAdmin FROM secUsers WHERE Login = 'ana'").toInt(), 0);

        // A limit given under another letter case is kept under the stored login.
        QVERIFY(vrkadmin({"firm", "--code", "03", "--name", "Mlin"}).code == 0);
        // No password is sent, because the login already exists and only gains a second firm. The
        // message must name the stored spelling, ana, and not the one typed.
        const Run veliko = vrkadmin({"user", "--login", "ANA", "--firm", "03"});
        QVERIFY2(veliko.code == 0, qPrintable(veliko.err));
        QVERIFY2(veliko.out.contains(QStringLiteral("Korisnik ana sme da otvara firmu 03.")), qPrintable(veliko.out));
        // Every limit so far belongs to ana, so a row under any other spelling would be one the
        // stored login does not match.
        QCOMPARE(c->scalar("SELECT COUNT(*) FROM secUsersFirma WHERE UserId <> 'ana'").toInt(), 0);
        QCOMPARE(c->scalar("SELECT COUNT(*) FROM secUsersFirma WHERE UserId = 'ana' AND FirmaSifra = '03'").toInt(), 1);

        // The password is stored as a salted hash only: neither it nor a plain digest of it is in the file.
        if (m_pg.isEmpty()) {
            // The test's connection is closed before the bytes are read, so that pages still in a
            // write-ahead log can go into the main file and be searched too. On the server there
            // is no such file to read.
            c->close();
            QFile f(m_dir->filePath("deljeno/VRKSys.db"));
            QVERIFY(f.open(QIODevice::ReadOnly));
            const QByteArray bytes = f.readAll();
            const QByteArray password = "ana-lozinka-9";
            QVERIFY(!bytes.contains(password));
            // The digests are searched for as lower-case hexadecimal text, the form toHex() gives.
            for (auto alg : {QCryptographicHash::Md5, QCryptographicHash::Sha1, QCryptographicHash::Sha256})
                QVERIFY(!bytes.contains(QCryptographicHash::hash(password, alg).toHex()));
        }
    }

    // The server text as its help shows it, naming no database: the
    // databases are made from the server's maintenance database.
    void serverTextWithoutDatabase()
    {
        QFETCH_GLOBAL(int, dialect);
        if (dialect != 3)
            QSKIP("a server case");
        // Cuts the dbname part out and joins the rest: "host=a;dbname=b;user=c" becomes
        // "host=a;user=c". The result goes back into m_pg, so the program gets the shortened text
        // and openSystem works from it too; init restores the full one for the next test.
        QStringList parts = m_pg.split(';', Qt::SkipEmptyParts);
        parts.removeIf([](const QString& p) { return p.trimmed().startsWith("dbname", Qt::CaseInsensitive); });
        m_pg = parts.join(';');
        QVERIFY(!m_pg.contains("dbname"));
        const Run r = vrkadmin({"demo"});
        QVERIFY2(r.code == 0, qPrintable(r.err));
        QVERIFY(r.out.contains("Sistemska baza napravljena"));
        auto c = openSystem();
        QVERIFY2(c->isOpen(), qPrintable(c->lastErrorText()));
        QCOMPARE(c->scalar("SELECT Firma FROM Firma WHERE Sifra = '01'").toString(), QStringLiteral("Demo firma"));
    }

    // A wrong server text stops before anything is made and says which
    // part is wrong, with an example to copy.
    void badServerTextSaysWhich_data()
    {
        // Each row gives a whole command line and a piece of the message that must name the faulty
        // part. Most use init; the last row shows that another command checks the text the same
        // way.
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QString>("message");
        QTest::newRow("unknown key") << QStringList{"init", "--pg", "host=db;port=5432;user=vrk;sslmode=require"}
                                     << "Nepoznat ključ \"sslmode\"";
        QTest::newRow("no host") << QStringList{"init", "--pg", "port=5432;user=vrk"} << "nedostaje host";
        QTest::newRow("bad port") << QStringList{"init", "--pg", "host=db;port=pet"} << "Neispravan port \"pet\"";
        QTest::newRow("empty value") << QStringList{"init", "--pg", "host=db;user="} << "Ključ \"user\"";
        QTest::newRow("not a pair") << QStringList{"init", "--pg", "host db"} << "nije oblika ključ=vrednost";
        QTest::newRow("other provider") << QStringList{"init", "--pg", "Provider=ODBC;host=db"} << "ne za \"ODBC\"";
        QTest::newRow("password") << QStringList{"init", "--pg", "host=db;user=vrk;Password=tajna-1"}
                                  << "ne navodi se u komandnoj liniji";
        QTest::newRow("other commands too") << QStringList{"firm", "--code", "01", "--name", "X", "--pg", "host=db;x=1"}
                                            << "Nepoznat ključ \"x\"";
    }
    void badServerTextSaysWhich()
    {
        // One dialect is enough, as no server is reached. In this one m_pg is empty, so the row's
        // own --pg is the only one on the command line.
        QFETCH_GLOBAL(int, dialect);
        if (dialect != 1)
            QSKIP("the text is checked before any server is asked");
        QFETCH(QStringList, args);
        QFETCH(QString, message);
        const Run r = vrkadmin(args);
        QCOMPARE(r.code, 1);
        QVERIFY2(r.err.contains(message), qPrintable(r.err));
        QVERIFY2(r.err.contains("Primer: --pg \"host=db.firma.lan;port=5432;user=vrk\""), qPrintable(r.err));
        // The text holding a password is refused, and the message must not repeat that password on
        // the screen. The check holds for the other rows as well, which never contain it.
        QVERIFY(!r.err.contains("tajna-1"));
        // init makes only the temporary directory itself, so a data folder here would mean that
        // the program began its work before it had checked the text.
        QVERIFY(!QFileInfo::exists(m_dir->filePath("deljeno")));
    }

    void helpShowsAWholeExample()
    {
        const Run r = vrkadmin({"--help"});
        QCOMPARE(r.code, 0);
        QVERIFY2(r.out.contains("vrkadmin demo --data /srv/vrk --pg \"host=db.firma.lan;port=5432;user=vrk\""),
                 qPrintable(r.out));
        // The help names the password file's real place for this run, worked out from the config
        // directory the child was given, and not a fixed path.
        QVERIFY(r.out.contains(m_dir->filePath("config/vrk/pgpass")));
    }

    // The working database of the demo's year, for a write the program
    // would never make.
    std::unique_ptr<ado::Connection> openWorking()
    {
        // Builds the name from the naming rule instead of asking Godine: for 2026 it is
        // VRK01_2026.db in the data folder or vrk_01_2026 on the server. If the program's naming
        // changes, this must change with it.
        const QString year = QString::number(QDate::currentDate().year());
        auto c = std::make_unique<ado::Connection>();
        if (m_pg.isEmpty()) {
            c->open("Provider=SQLITE;Data Source=" + m_dir->filePath("deljeno/VRK01_" + year + ".db"));
        } else {
            auto s = ado::ConnectionSpec::parse(m_pg);
            s.dialect = ado::Dialect::Postgres;
            s.database = "vrk_01_" + year;
            c->open(s);
        }
        return c;
    }

    void helpCommandPrintsTheUsage()
    {
        const Run r = vrkadmin({"help"});
        QCOMPARE(r.code, 0);
        // The year here is fixed text of the usage and does not follow the calendar.
        QVERIFY2(r.out.contains("check [--firm 01] [--year 2026]"), qPrintable(r.out));
        QVERIFY(r.out.contains("Izlaz 0: knjige se slažu, 1: ima razlika, 2: baza se ne čita"));
    }

    // The demo's books agree; one figure written past the program in one
    // book makes the check name that book's place and exit 1.
    void checkNamesTheBookThatDiffers_data()
    {
        // A row holds one statement that changes a single figure and the text by which the check
        // must name the place. An empty statement leaves the books as the demo made them; %1
        // stands for the journal number, known only after the demo has run.
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QString>("named");
        QTest::newRow("the demo as made") << QString() << QString();
        // Picks the first line with a debit in the lowest-numbered journal. Raising one side by 1
        // leaves that journal out of balance.
        QTest::newRow("a ledger line's debit raised")
            << "UPDATE Promet SET Duguje = Duguje + 1 WHERE Nalog = (SELECT MIN(Nalog) FROM Promet) AND RedBroj = "
               "(SELECT MIN(RedBroj) FROM Promet WHERE Nalog = (SELECT MIN(Nalog) FROM Promet) AND Duguje <> 0)"
            << "Nalog %1: duguje";
        // COALESCE is needed because NULL + 10 is NULL in SQL, and the row would then count as
        // changed without holding a new figure.
        QTest::newRow("a location's stock value raised")
            << "UPDATE RobnoStavke SET IznosUlaz = COALESCE(IznosUlaz, 0) + 10 WHERE Objekat = '01' AND Protokol = "
               "(SELECT MIN(Protokol) FROM RobnoStavke WHERE Objekat = '01') AND RedBroj = 1"
            << "Zaliha 01 (konto ";
        QTest::newRow("an output VAT row's VAT raised")
            << "UPDATE ira SET PorObvez = PorObvez + 1 WHERE RedBroj = (SELECT MIN(RedBroj) FROM ira WHERE PorObvez <> 0)"
            << "Knjiga izlaznih računa, opšta stopa";
    }
    void checkNamesTheBookThatDiffers()
    {
        QFETCH(QString, sql);
        QFETCH(QString, named);
        QVERIFY2(vrkadmin({"demo"}).code == 0, "demo");
        const QString year = QString::number(QDate::currentDate().year());
        QString nalog;
        if (!sql.isEmpty()) {
            // The connection closes at the end of this block, so the check reads the books with no
            // other connection of the test open on them.
            auto w = openWorking();
            QVERIFY2(w->isOpen(), qPrintable(w->lastErrorText()));
            nalog = w->scalar("SELECT MIN(Nalog) FROM Promet").toString();
            qint64 n = 0;
            // Exactly one row must change. With none, the check would rightly find nothing, and
            // the failure further down would point at the wrong place.
            QVERIFY2(w->execute(sql, {}, &n) && n == 1, qPrintable(w->lastErrorText()));
        }
        const Run r = vrkadmin({"check"});
        // For untouched books the whole output is compared, so one stray line fails the test.
        if (sql.isEmpty()) {
            QCOMPARE(r.err, QString());
            QCOMPARE(r.out, "Knjige se slažu: firma 01, godina " + year + "\n");
            QCOMPARE(r.code, 0);
            return;
        }
        QCOMPARE(r.code, 1);
        // arg() is called only when the text has a %1, since Qt warns about an argument that has
        // no place to go.
        QVERIFY2(r.out.contains(named.contains("%1") ? named.arg(nalog) : named), qPrintable(r.out));
        // The last line sums up the ones above it, one for each difference: three lines in all
        // must end with "2 razlik". The word is cut short there because its ending varies with the
        // number.
        const QStringList lines = r.out.trimmed().split('\n');
        QVERIFY2(lines.last().startsWith("Firma 01, godina " + year + ": " + QString::number(lines.size() - 1) + " razlik"),
                 qPrintable(r.out));
        // The one firm and year asked for reads the same; another year is none.
        QCOMPARE(vrkadmin({"check", "--firm", "01", "--year", year}).out, r.out);
        // A year that does not exist gives 2, not 1: exit 1 is kept for books that were read and
        // differ.
        const Run none = vrkadmin({"check", "--firm", "01", "--year", "1999"});
        QCOMPARE(none.code, 2);
        QVERIFY2(none.err.contains("nema poslovnu godinu firme 01 1999"), qPrintable(none.err));
    }

    // A database that cannot be read is exit 2 with why, and the check
    // writes nothing into the books it reads.
    void checkReadsOnly()
    {
        QVERIFY2(vrkadmin({"demo"}).code == 0, "demo");
        const QString year = QString::number(QDate::currentDate().year());
        // Opens a connection of its own each time and reads counts, the debit total and the
        // version rows, so a change to the Verzija table by the check would show as well as a
        // change in the books.
        const auto stamp = [&] {
            auto w = openWorking();
            QString all;
            for (const char* sql : {"SELECT COUNT(*), SUM(Duguje) FROM Promet", "SELECT COUNT(*) FROM Robno",
                                    "SELECT Id, NoviKP FROM Verzija ORDER BY Id"}) {
                QSqlQuery q;
                if (!w->select(q, QString::fromLatin1(sql))) return QStringLiteral("fails");
                while (q.next())
                    for (int i = 0; i < q.record().count(); ++i)
                        all += q.value(i).toString() + (i + 1 < q.record().count() ? '|' : '\n');
            }
            return all;
        };
        const QString before = stamp();
        QByteArray fileBefore;
        const QString file = m_dir->filePath("deljeno/VRK01_" + year + ".db");
        // On SQLite the file's digest is compared too, which also catches writes that the three
        // queries do not look at.
        if (m_pg.isEmpty()) {
            QFile f(file);
            QVERIFY(f.open(QIODevice::ReadOnly));
            fileBefore = QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256);
        }
        QCOMPARE(vrkadmin({"check"}).code, 0);
        QCOMPARE(stamp(), before);
        if (m_pg.isEmpty()) {
            QFile f(file);
            QVERIFY(f.open(QIODevice::ReadOnly));
            QCOMPARE(QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256), fileBefore);
            f.close();
            // A working file that is no database.
            QFile::remove(file + "-wal");
            QFile::remove(file + "-shm");
            // The side files are removed first, as SQLite could otherwise take pages of the old
            // database from a log left beside the new content.
            QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
            // A valid SQLite file starts with a fixed header text, so a file filled with one
            // letter is refused when it is read, though it exists and can be opened as a file.
            f.write(QByteArray(8192, 'x'));
            f.close();
        } else {
            // On the server the same state is reached by dropping the database while Godine still
            // lists the year. FORCE is there for sessions that may still be connected.
            ado::Connection admin;
            auto s = ado::ConnectionSpec::parse(test::postgresServerSpec());
            s.dialect = ado::Dialect::Postgres;
            QVERIFY(admin.open(s));
            QVERIFY(admin.execute("DROP DATABASE vrk_01_" + year + " WITH (FORCE)"));
        }
        const Run r = vrkadmin({"check"});
        // Unreadable books must not look like books that differ, so the code is 2 and the message
        // names the firm and the year.
        QCOMPARE(r.code, 2);
        QVERIFY2(r.err.contains("Firma 01, godina " + year + ": knjige se ne čitaju: "), qPrintable(r.err));
    }

    void failuresSayWhy_data()
    {
        // The rows show two kinds of failure: a command line that cannot be understood, such as an
        // unknown command or a missing option, exits with 2, and a value that was understood but
        // refused exits with 1.
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QByteArray>("input");
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("message");
        QTest::newRow("unknown command") << QStringList{"nesto"} << QByteArray() << 2 << "Nepoznata komanda";
        QTest::newRow("missing option") << QStringList{"firm", "--code", "05"} << QByteArray() << 2 << "Nedostaje --name";
        // The apostrophe would end a text constant in SQL; the code must be refused with the
        // message about the firm's code and not surface as a database error.
        QTest::newRow("bad code") << QStringList{"firm", "--code", "0'1", "--name", "X"} << QByteArray() << 1
                                  << "Neispravna šifra firme";
        QTest::newRow("bad year") << QStringList{"year", "--firm", "01", "--year", "25"} << QByteArray() << 1
                                  << "Neispravna godina";
        QTest::newRow("firm missing") << QStringList{"year", "--firm", "77", "--year", "2025"} << QByteArray() << 1
                                      << "Firma 77 ne postoji";
        // The input is a single line end, so a password is read but is empty, which differs from
        // no input at all.
        QTest::newRow("empty password") << QStringList{"user", "--login", "mika"} << QByteArray("\n") << 1
                                        << "Unesite lozinku";
        // The password given here is acceptable, which leaves the missing firm as the only reason
        // to fail.
        QTest::newRow("rights on a missing firm") << QStringList{"user", "--login", "mika", "--firm", "77"}
                                                  << QByteArray("dovoljno-duga\n") << 1 << "Firma 77 ne postoji";
    }
    void failuresSayWhy()
    {
        QFETCH(QStringList, args);
        QFETCH(QByteArray, input);
        QFETCH(int, code);
        QFETCH(QString, message);
        // The system database is made first. Without one, commands fail with 1 anyway, as
        // commandsOneByOne shows, and the rows would not reach the check they are meant for.
        QCOMPARE(vrkadmin({"init"}).code, 0);
        const Run r = vrkadmin(args, input);
        QCOMPARE(r.code, code);
        QVERIFY2(r.err.contains(message), qPrintable(r.err));
    }
};

VRK_TEST_GUILESS_MAIN(TstVrkAdmin)
#include "tst_vrkadmin.moc"
