// Security component: login with Argon2id hashes, first administrator,
// rights by key and level, audit trail, user administration; on SQLite and
// PostgreSQL.
#include "testsupport/TestMain.h"
#include "platform/ado/Connection.h"
#include "platform/ado/WaitLimits.h"
#include "platform/security/Audit.h"
#include "platform/security/LoginDialog.h"
#include "platform/security/LoginPrompt.h"
#include "platform/security/UserAdminDialog.h"
#include "platform/security/UserStore.h"
#include "platform/security/Users.h"
#include "testsupport/CuttingProxy.h"
#include "testsupport/ScriptedMessageService.h"
#include "testsupport/TestDatabase.h"

#include <sys/stat.h>
#include <QtCore/QFile>
#include <QtCore/QQueue>
#include <QtSql/QSqlQuery>
#include <QtTest/QTest>
#include <QtCore/QTimer>
#include <QtWidgets/QApplication>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTableWidget>

#include <thread>

using namespace vrk;
using namespace vrk::security;

namespace {

// Plain ASCII, so its upper-case form differs from it only in letter case; the login rows rely on
// that to show that passwords are compared case-sensitively.
const QString kAnaPassword = QStringLiteral("Tajna-Ana-123");
// Begins with a letter outside ASCII and Latin-1, so logging in with it also checks that non-ASCII
// passwords survive hashing and comparison.
const QString kAdminPassword = QStringLiteral("Šifra-Admin-9");

// Answers the login dialog from a script; an exhausted script cancels.
class ScriptedPrompt : public LoginPrompt
{
public:
    // Answers are taken from the front, one per dialog. A test that logs in again needs a new
    // answer queued for it or a new prompt.
    QQueue<Credentials> credentials;
    QQueue<NewAdministrator> administrators;
    // Holds the message handed to each dialog, cancelled ones included, so its size is the number
    // of times the user was asked.
    QStringList messages;

    bool askCredentials(const QString&, const QString& message, Credentials& answer) override
    {
        // Recorded before the queue is looked at, so a cancelled dialog counts as asked too. On
        // cancel the answer stays as the caller passed it.
        messages << message;
        if (credentials.isEmpty())
            return false;
        answer = credentials.dequeue();
        return true;
    }
    bool askAdministrator(const QString&, const QString& message, NewAdministrator& answer) override
    {
        messages << message;
        if (administrators.isEmpty())
            return false;
        answer = administrators.dequeue();
        return true;
    }
};

// A file that cannot be opened gives an empty list, which callers notice by comparing the number
// of lines. Skipping empty parts drops the piece after the final newline, so two written lines
// count as two and not three.
QStringList readLines(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

} // namespace

// Qt Test runs each slot once for every global dialect row, multiplied by the rows of the slot's
// own _data function. init() gives each run a new database and cleanup() drops it, so no test sees
// users left by another. Most tests first call addStandardUsers() and then work either on a
// UserStore directly or through a Users object fed by ScriptedPrompt. Both go over the same
// connection, so what one writes the other reads.
class TstSecurity : public QObject
{
    Q_OBJECT
    std::unique_ptr<test::TestDatabase> m_db;
    // Ids given by the database of the current run. addStandardUsers() sets them, and they mean
    // nothing in a test that has not called it.
    int m_adminId = 0;
    int m_anaId = 0;

    // Valid only between init() and cleanup(), as it dereferences the database held for the
    // current run.
    ado::Connection& db() { return m_db->connection(); }

    // An administrator and a clerk "ana" who may open and add goods
    // documents and delete journal orders.
    void addStandardUsers()
    {
        // The store works on the borrowed connection, so this local one can go while its rows stay
        // for the stores and Users objects made later.
        UserStore store(db());
        QVERIFY(store.ensureSchema());
        // The fields are id, login, name, administrator flag and active flag. The id passed is 0
        // because the store assigns it and returns it; a result above 0 means the user was stored.
        m_adminId = store.addUser({0, QStringLiteral("admin"), QStringLiteral("Administrator"), true, true}, kAdminPassword);
        m_anaId = store.addUser({0, QStringLiteral("ana"), QStringLiteral("Ana Anić"), false, true}, kAnaPassword);
        QVERIFY2(m_adminId > 0 && m_anaId > 0, qPrintable(store.lastError()));
        Rights r;
        r.grant(QStringLiteral("Robno"), 1);
        r.grant(QStringLiteral("Robno"), 2);
        // Spelled with a capital K on purpose: the rights test asks for the same key with a small
        // k.
        r.grant(QStringLiteral("Glavna Knjiga"), 4);
        QVERIFY(store.setRights(m_anaId, r));
    }

    // Makes one attempt. The script holds a single answer, so after a refusal the next dialog is
    // cancelled and Login() returns false instead of asking on.
    bool loginAs(Users& users, const QString& login, const QString& password)
    {
        ScriptedPrompt prompt;
        prompt.credentials.enqueue({login, password});
        users.setConnection(&db());
        users.setPrompt(&prompt);
        const bool ok = users.Login();
        // The prompt lives only in this function while the Users object outlives it, so the
        // pointer has to be taken back before returning.
        users.setPrompt(nullptr);
        return ok;
    }

private slots:
    // Global data: the dialect column filled here is what QFETCH_GLOBAL reads in init() and in the
    // tests that run for one dialect only.
    void initTestCase_data() { test::addDialectRows(); }
    // Qt Test calls this before every data row and not just once per slot, so a row may change or
    // break its tables freely.
    void init()
    {
        QFETCH_GLOBAL(int, dialect);
        m_db = test::TestDatabase::create(dialect);
        VRK_REQUIRE_DB(m_db);
    }
    void cleanup() { m_db.reset(); }

    void firstStartAsksForAdministrator()
    {
        test::ScriptedMessageService messages;
        ScriptedPrompt prompt;
        // Three answers for one login: passwords that differ, two empty passwords, then a matching
        // pair. The first two have to be turned down with a message and asked again.
        prompt.administrators.enqueue({QStringLiteral("Petar Petrović"), QStringLiteral("petar"), kAdminPassword,
                                       QStringLiteral("nešto drugo")});
        prompt.administrators.enqueue({QStringLiteral("Petar Petrović"), QStringLiteral("petar"), QString(),
                                       QString()});
        prompt.administrators.enqueue({QStringLiteral("Petar Petrović"), QStringLiteral("petar"), kAdminPassword,
                                       kAdminPassword});
        Users users;
        users.setConnection(&db());
        users.setPrompt(&prompt);
        QVERIFY(users.Login());
        // Each message belongs to the dialog it was shown in, so it tells what was wrong with the
        // answer before. The first is the plain request, the second refuses the differing
        // passwords, the third refuses the empty ones.
        QCOMPARE(prompt.messages,
                 QStringList({QStringLiteral("U sistemu još nema korisnika. Unesite podatke administratora."),
                              QStringLiteral("Lozinke se ne slažu."),
                              QStringLiteral("Unesite lozinku.")}));
        QVERIFY(users.id() > 0);
        QCOMPARE(users.Ime(), QStringLiteral("Petar Petrović"));
        QCOMPARE(users.Korisnik(), QStringLiteral("petar"));
        QVERIFY(users.isAdministrator());
        // One row after three answers: the two refused ones left nothing behind.
        QCOMPARE(db().scalar(QStringLiteral("SELECT COUNT(*) FROM secUsers")).toInt(), 1);

        // The next start logs in normally with the password chosen, here on
        // a connection the component opens itself from the connection text.
        Users next;
        ScriptedPrompt again;
        again.credentials.enqueue({QStringLiteral("petar"), kAdminPassword});
        // Takes the connection text instead of an open connection, the other way to give Users a
        // database. It must reach the same data, so the id compared below has to match.
        next.setConnectString(m_db->spec());
        next.setPrompt(&again);
        QVERIFY(next.Login());
        QCOMPARE(next.id(), users.id());
    }

    // The empty script cancels the first dialog. Login() must then fail without leaving a
    // half-made administrator, or the next start would no longer ask for one.
    void firstStartCancelledCreatesNobody()
    {
        ScriptedPrompt prompt;
        Users users;
        users.setConnection(&db());
        users.setPrompt(&prompt);
        QVERIFY(!users.Login());
        QVERIFY(!users.isLoggedIn());
        QCOMPARE(db().scalar(QStringLiteral("SELECT COUNT(*) FROM secUsers")).toInt(), 0);
    }

    // Every refused try is one audit line under the login typed, in the
    // file and in the table the users' window shows; the refused login
    // itself adds a line only when no try was made (a cancel).
    void login_data()
    {
        QTest::addColumn<QStringList>("attempts");  // "login:password", one per dialog
        QTest::addColumn<bool>("loggedIn");
        // Counts the dialogs, including one that an exhausted script cancels. A single wrong
        // answer therefore gives 2: the refused try and the cancelled dialog after it.
        QTest::addColumn<int>("asked");
        QTest::addColumn<QStringList>("auditLines");  // user, event and result, in order
        const QString ok = QStringLiteral("ana:") + kAnaPassword;
        const QString okLine = QStringLiteral("ana\tPrijava\tOK");
        const auto refused = [](const char* login) {
            return QString::fromUtf8(login) + QStringLiteral("\tPrijava\tNeispravan pokušaj");
        };
        QTest::newRow("right password") << QStringList{ok} << true << 1 << QStringList{okLine};
        // The login is matched without regard to case, yet the audit line carries the stored
        // spelling, ana, and not the ANA that was typed.
        QTest::newRow("login in other case") << QStringList{QStringLiteral("ANA:") + kAnaPassword} << true << 1
                                             << QStringList{okLine};
        QTest::newRow("wrong then right") << QStringList{QStringLiteral("ana:pogresna"), ok} << true << 2
                                          << QStringList{refused("ana"), okLine};
        // The right answer stands fourth in the script and is not reached: after three refusals
        // Login() gives up, so three dialogs are asked and not four.
        QTest::newRow("three wrong") << QStringList{"ana:a1", "ana:a2", "ana:a3", ok} << false << 3
                                     << QStringList{refused("ana"), refused("ana"), refused("ana")};
        // Tries are counted over the whole login and not per name, so three different names use up
        // the limit just as one name does.
        QTest::newRow("three logins wrong")
            << QStringList{"bojanb:x1", "admin:x2", "nepostoji:x3"} << false << 3
            << QStringList{refused("bojanb"), refused("admin"), refused("nepostoji")};
        QTest::newRow("administrator wrong, then right")
            << QStringList{"admin:pogresna", ok} << true << 2 << QStringList{refused("admin"), okLine};
        // The password is the right one, so the refusal comes from the inactive flag alone. It
        // looks to the user like a wrong password and is audited in the same way.
        QTest::newRow("inactive user, then right")
            << QStringList{QStringLiteral("neaktivan:") + kAnaPassword, ok} << true << 2
            << QStringList{refused("neaktivan"), okLine};
        // One refused try and then a cancel. The cancel adds no line of its own, because a try has
        // already been written.
        QTest::newRow("password in other case") << QStringList{QStringLiteral("ana:") + kAnaPassword.toUpper()}
                                                << false << 2 << QStringList{refused("ana")};
        QTest::newRow("unknown user") << QStringList{"niko:" + kAnaPassword} << false << 2
                                      << QStringList{refused("niko")};
        // Nobody typed a login, so the user field is empty and the line starts with the tab that
        // follows it.
        QTest::newRow("cancelled") << QStringList{} << false << 1 << QStringList{"\tPrijava\tNeispravan"};
    }
    void login()
    {
        QFETCH(QStringList, attempts);
        QFETCH(bool, loggedIn);
        QFETCH(int, asked);
        QFETCH(QStringList, auditLines);
        addStandardUsers();
        {
            // Stored with ana's password, so that the row for this user can fail for no other
            // reason than the inactive flag.
            UserStore store(db());
            QVERIFY(store.addUser({0, QStringLiteral("neaktivan"), QStringLiteral("Neaktivan"), false, false},
                                  kAnaPassword) > 0);
        }
        ScriptedPrompt prompt;
        // Only the first colon separates: section 0 is the login and everything from section 1 on
        // is the password, even if it held further colons.
        for (const QString& a : attempts)
            prompt.credentials.enqueue({a.section(QLatin1Char(':'), 0, 0), a.section(QLatin1Char(':'), 1)});
        const QString logFile = m_db->folder() + QStringLiteral("/vrk.log");
        Audit audit;
        audit.setFileHeader(QStringLiteral("vrk"));
        audit.setFileName(logFile);
        // With a connection text the audit writes to the table secAudit as well as to the file;
        // both are compared below.
        audit.setConnectString(m_db->spec());
        Users users;
        users.setConnection(&db());
        users.setPrompt(&prompt);
        // Through this link Login() writes the refused tries itself and the audit learns who
        // logged in. The test never names a user to the audit, yet the line for a success must
        // carry ana.
        users.setAudit(&audit);

        // What the start sequence does with the answer.
        const bool result = users.Login();
        // Login() leaves the line for a success to its caller. After a failure the caller writes
        // one only when no try was refused; otherwise three wrong passwords would give four lines.
        if (result)
            QVERIFY(audit.WriteLog(QStringLiteral("Prijava"), QStringLiteral("OK")));
        else if (users.RefusedTries() == 0)
            QVERIFY(audit.WriteLog(QStringLiteral("Prijava"), QStringLiteral("Neispravan")));

        QCOMPARE(result, loggedIn);
        QCOMPARE(prompt.messages.size(), asked);
        QCOMPARE(users.isLoggedIn(), loggedIn);
        // Ana is the only user who gets in here, so her id is expected on success and 0 when
        // nobody is logged in.
        QCOMPARE(users.id(), loggedIn ? m_anaId : 0);
        QCOMPARE(users.Ime(), loggedIn ? QStringLiteral("Ana Anić") : QString());
        // The second dialog exists only after a refusal. Its message is compared by its beginning,
        // so that further text may follow.
        if (asked > 1)
            QVERIFY(prompt.messages.at(1).startsWith(QStringLiteral("Pogrešno korisničko ime ili lozinka.")));
        const QStringList lines = readLines(logFile);
        // Has to come before the loop, which indexes both lists with the same counter.
        QCOMPARE(lines.size(), auditLines.size());
        for (qsizetype i = 0; i < lines.size(); ++i) {
            // Compared by the end, as the line begins with the time, the program and the computer
            // name, of which the time and the computer vary from run to run.
            QVERIFY2(lines.at(i).endsWith(auditLines.at(i)), qPrintable(lines.at(i)));
            // The password typed is never written.
            QVERIFY2(!lines.at(i).contains(QStringLiteral("x2")) && !lines.at(i).contains(QStringLiteral("pogresna"))
                         && !lines.at(i).contains(kAnaPassword),
                     qPrintable(lines.at(i)));
        }
        QSqlQuery q;
        // Ordered by ID to get the rows in the order they were written. Here whole values are
        // compared, so the table must match the expected lines exactly.
        QVERIFY(db().select(q, QStringLiteral("SELECT UserLogin, Event, Detail, Program FROM secAudit ORDER BY ID")));
        QStringList rows;
        while (q.next()) {
            rows << QStringList({q.value(0).toString(), q.value(1).toString(), q.value(2).toString()}).join('\t');
            QCOMPARE(q.value(3).toString(), QStringLiteral("vrk"));
        }
        QCOMPARE(rows, auditLines);
    }

    // Deactivates a user who could log in before, while the login table covers one who was
    // inactive from the start.
    void inactiveUserCannotLogIn()
    {
        addStandardUsers();
        UserStore store(db());
        QVERIFY(store.updateUser({m_anaId, QStringLiteral("ana"), QStringLiteral("Ana Anić"), false, false}));
        Users users;
        QVERIFY(!loginAs(users, QStringLiteral("ana"), kAnaPassword));
    }

    void rights_data()
    {
        QTest::addColumn<QString>("login");
        QTest::addColumn<QString>("key");
        QTest::addColumn<int>("level");
        QTest::addColumn<bool>("granted");
        // Ana holds Robno at levels 1 and 2 and Glavna Knjiga at level 4. A key is matched without
        // regard to case or outer blanks, but the level must be granted itself: holding 1 and 2
        // does not give 3.
        QTest::newRow("granted level") << "ana" << "Robno" << 1 << true;
        QTest::newRow("lower case key") << "ana" << "robno" << 2 << true;
        QTest::newRow("upper case key") << "ana" << "ROBNO" << 1 << true;
        QTest::newRow("blanks around key") << "ana" << " Robno " << 1 << true;
        QTest::newRow("level not granted") << "ana" << "Robno" << 3 << false;
        QTest::newRow("both spellings") << "ana" << "Glavna knjiga" << 4 << true;
        QTest::newRow("other key") << "ana" << "Finansijsko" << 1 << false;
        QTest::newRow("superuser") << "ana" << "SUPERUSER" << 4 << false;
        // Valid levels are 1 to 4. Level 0 here and level 5 in the next row are refused, the
        // latter even for the administrator, who otherwise holds keys nobody granted him.
        QTest::newRow("level 0") << "ana" << "Robno" << 0 << false;
        QTest::newRow("level 5") << "admin" << "Robno" << 5 << false;
        QTest::newRow("admin any key") << "admin" << "Partneri" << 1 << true;
        QTest::newRow("admin superuser") << "admin" << "superuser" << 4 << true;
        // This key and the next one restrict their holder instead of allowing him something. An
        // administrator must not get them by being administrator, or he would be tied to one firm.
        QTest::newRow("admin not bound to a firm") << "admin" << "F12" << 2 << false;
        QTest::newRow("admin may sell below zero") << "admin" << "VP ZabranaMinus" << 4 << false;
    }
    void rights()
    {
        QFETCH(QString, login);
        QFETCH(QString, key);
        QFETCH(int, level);
        QFETCH(bool, granted);
        addStandardUsers();
        Users users;
        QVERIFY(loginAs(users, login, login == QLatin1String("admin") ? kAdminPassword : kAnaPassword));
        QCOMPARE(users.CheckRights(key, level), granted);
        // After logging out every right must be gone, also those an administrator has without any
        // grant.
        users.LogOut();
        QVERIFY(!users.CheckRights(key, level));
    }

    // The counterpart of the last two rows of the rights table: a restriction stored for an
    // administrator does bind him. Only the one granted applies; the other restricting key stays
    // off.
    void restrictingRightGivenToAdministrator()
    {
        addStandardUsers();
        UserStore store(db());
        Rights r;
        r.grant(QStringLiteral("f12"), 2);
        QVERIFY(store.setRights(m_adminId, r));
        Users users;
        QVERIFY(loginAs(users, QStringLiteral("admin"), kAdminPassword));
        QVERIFY(users.CheckRights(QStringLiteral("F12"), 2));
        QVERIFY(!users.CheckRights(QStringLiteral("VP ZabranaMinus"), 4));
    }

    void passwordsOnlyAsArgon2idHashes()
    {
        addStandardUsers();
        Users users;
        QVERIFY(loginAs(users, QStringLiteral("ana"), kAnaPassword));
        UserStore store(db());
        // Replaces a password after it has been used, so the search below covers the old one, the
        // new one and the administrator's.
        QVERIFY(store.setPassword(m_anaId, QStringLiteral("Nova-Lozinka-77")));
        QSqlQuery q;
        QVERIFY(db().select(q, QStringLiteral("SELECT PasswordHash FROM secUsers")));
        int rows = 0;
        while (q.next()) {
            ++rows;
            QVERIFY2(q.value(0).toString().startsWith(QStringLiteral("$argon2id$")), qPrintable(q.value(0).toString()));
        }
        QCOMPARE(rows, 2);
        if (m_db->dialect() != ado::Dialect::Sqlite)
            return;
        // Nothing of the passwords in the database file or its write-ahead log.
        db().close();
        QByteArray bytes;
        for (const QString& suffix : {QString(), QStringLiteral("-wal")}) {
            QFile f(m_db->folder() + QStringLiteral("/test.db") + suffix);
            // The write-ahead log may be gone after the close, so a file that does not open is
            // passed over. The checks after the loop make sure that something was read.
            if (f.open(QIODevice::ReadOnly))
                bytes += f.readAll();
        }
        QVERIFY(bytes.size() > 0);
        // Finding the hash marker shows that the user rows are in the bytes read. Without this
        // check an empty or wrong file would pass the search for passwords.
        QVERIFY(bytes.contains("$argon2id$"));
        // Searched as UTF-8, Latin-1 and UTF-16, since text could have been stored in any of them.
        // The UTF-16 length is size() times 2, because QString counts units of two bytes.
        for (const QString& secret : {kAnaPassword, kAdminPassword, QStringLiteral("Nova-Lozinka-77")}) {
            QVERIFY(!bytes.contains(secret.toUtf8()));
            QVERIFY(!bytes.contains(secret.toLatin1()));
            const QByteArray utf16(reinterpret_cast<const char*>(secret.utf16()), secret.size() * 2);
            QVERIFY(!bytes.contains(utf16));
        }
    }

    void storeRefusals_data()
    {
        QTest::addColumn<QString>("action");
        QTest::addColumn<QString>("error");
        QTest::newRow("duplicate login") << "duplicate" << "Korisnik sa korisničkim imenom ana već postoji.";
        QTest::newRow("empty login") << "emptyLogin" << "Unesite korisničko ime.";
        QTest::newRow("empty password") << "short" << "Unesite lozinku.";
        QTest::newRow("demote last admin") << "demote" << "Mora ostati bar jedan aktivan administrator.";
        QTest::newRow("deactivate last admin") << "deactivate" << "Mora ostati bar jedan aktivan administrator.";
        QTest::newRow("remove last admin") << "remove" << "Mora ostati bar jedan aktivan administrator.";
    }
    void storeRefusals()
    {
        QFETCH(QString, action);
        QFETCH(QString, error);
        addStandardUsers();
        UserStore store(db());
        // Starts as true, so an action name that matches no branch fails at the check below
        // instead of passing as a refusal.
        bool ok = true;
        // ANA clashes with the stored ana because logins differ by more than case. addUser()
        // returns an id, so a refusal is a result that is not above 0.
        if (action == QLatin1String("duplicate"))
            ok = store.addUser({0, QStringLiteral("ANA"), QStringLiteral("Druga Ana"), false, true}, kAnaPassword) > 0;
        else if (action == QLatin1String("emptyLogin"))
            ok = store.addUser({0, QStringLiteral("  "), QStringLiteral("Neko"), false, true}, kAnaPassword) > 0;
        else if (action == QLatin1String("short"))
            ok = store.setPassword(m_anaId, QString());
        else if (action == QLatin1String("demote"))
            ok = store.updateUser({m_adminId, QStringLiteral("admin"), QStringLiteral("Administrator"), false, true});
        else if (action == QLatin1String("deactivate"))
            ok = store.updateUser({m_adminId, QStringLiteral("admin"), QStringLiteral("Administrator"), true, false});
        else if (action == QLatin1String("remove"))
            ok = store.removeUser(m_adminId);
        QVERIFY(!ok);
        QCOMPARE(store.lastError(), error);
        // A refusal must also leave the data alone: still two users, and the administrator still
        // both administrator and active.
        QCOMPARE(store.users().size(), 2);
        QVERIFY(store.user(m_adminId)->admin && store.user(m_adminId)->active);
    }

    void auditWritersDoNotInterleave()
    {
        QFETCH_GLOBAL(int, dialect);
        // One dialect is enough here, since the audit gets no connection text and writes to the
        // file only.
        if (dialect != 1)
            QSKIP("file behaviour, independent of the database");
        const QString logFile = m_db->folder() + QStringLiteral("/vrk.log");
        constexpr int perWriter = 400;
        // Makes every line over 5000 characters long, so that a line written in several pieces
        // would most likely be cut into by the other thread.
        const QString longDetail(5000, QLatin1Char('x'));
        // Each thread has its own Audit object on the same file, so a lock inside one object would
        // not be enough to pass. The captured locals are only read, and the joins below keep them
        // alive long enough.
        auto writer = [&](const QString& who) {
            Audit audit;
            audit.setFileHeader(QStringLiteral("vrk"));
            audit.setFileName(logFile);
            audit.setKorisnik(who);
            for (int i = 0; i < perWriter; ++i)
                audit.WriteLog(QStringLiteral("Brisanje racuna"), who + QString::number(i) + longDetail);
        };
        std::thread a(writer, QStringLiteral("prvi"));
        std::thread b(writer, QStringLiteral("drugi"));
        // Both writers must be finished before the file is read and counted.
        a.join();
        b.join();
        const QStringList lines = readLines(logFile);
        QCOMPARE(lines.size(), 2 * perWriter);
        // Keeps the next number expected from each writer. A missing entry starts at 0, so the
        // first line of prvi must carry prvi0, its second prvi1. The two writers may alternate in
        // any way, but each one's lines must be complete and in order.
        QHash<QString, int> next;
        for (const QString& line : lines) {
            const QStringList f = line.split(QLatin1Char('\t'));
            // The six fields are time, program, computer, user, event and detail, so index 3 is
            // the writer's name and index 5 the numbered detail.
            QCOMPARE(f.size(), 6);
            const QString who = f.at(3);
            QCOMPARE(f.at(5), who + QString::number(next[who]++) + longDetail);
        }
        QCOMPARE(next.value(QStringLiteral("prvi")), perWriter);
        QCOMPARE(next.value(QStringLiteral("drugi")), perWriter);
    }

    // Logins, failed logins and computer names are the owner's alone
    // whatever the umask, also in a log an earlier version left readable.
    void auditLogIsTheOwnersAlone()
    {
        // The umask belongs to the whole process. 022 would normally let a new file be read by
        // everyone (0644), so the log has to narrow the rights itself. The old value is put back
        // before the first check on the result, as a failing check leaves the function at once.
        const mode_t staro = ::umask(022);
        const QString novi = m_db->folder() + QStringLiteral("/novi.log");
        const QString stari = m_db->folder() + QStringLiteral("/stari.log");
        QFile s(stari);
        QVERIFY(s.open(QIODevice::WriteOnly));
        s.close();
        // Set explicitly to 0644, so the second log starts out readable for all whatever the umask
        // was.
        QFile::setPermissions(stari, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup
                                         | QFileDevice::ReadOther);
        bool ok = true;
        for (const QString& log : {novi, stari}) {
            Audit audit;
            audit.setFileHeader(QStringLiteral("vrk"));
            audit.setFileName(log);
            // The call stands before "&& ok" so that the second log is written even if the first
            // one failed.
            ok = audit.WriteLog(QStringLiteral("Prijava"), QStringLiteral("Neispravan")) && ok;
        }
        ::umask(staro);
        QVERIFY(ok);
        // On top of the owner's bits Qt reports what the current user may do (ReadUser,
        // WriteUser). Those are masked out, and exactly read and write for the owner must remain
        // (0600).
        for (const QString& log : {novi, stari})
            QCOMPARE(QFileInfo(log).permissions() & ~(QFileDevice::ReadUser | QFileDevice::WriteUser),
                     QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    }

    void auditLineCannotBeForged()
    {
        // Line breaks and tabs separate records and fields, so inside a detail each becomes a
        // blank. The text after "Broj 5" imitates a second record by admin; it must stay in the
        // sixth field of ana's one line.
        QCOMPARE(Audit::formatLine("2025-01-02 03:04:05", "vrk", "pc", "ana", "Brisanje racuna",
                                   "Broj 5\n2025-01-02 03:04:06\tvrk\tpc\tadmin\tOdjava\tOK"),
                 QStringLiteral("2025-01-02 03:04:05\tvrk\tpc\tana\tBrisanje racuna\t"
                                "Broj 5 2025-01-02 03:04:06 vrk pc admin Odjava OK"));
    }

    void administrationDialog()
    {
        addStandardUsers();
        test::ScriptedMessageService messages;
        UserStore store(db());
        // The second argument is the user at work, whom the dialog must refuse to delete at the
        // end of this test.
        UserAdminDialog dlg(store, m_adminId);
        auto* login = dlg.findChild<QLineEdit*>(QStringLiteral("txtKorisnik"));
        auto* name = dlg.findChild<QLineEdit*>(QStringLiteral("txtIme"));
        auto* pass = dlg.findChild<QLineEdit*>(QStringLiteral("txtLozinka"));
        auto* pass2 = dlg.findChild<QLineEdit*>(QStringLiteral("txtLozinka2"));
        auto* grid = dlg.findChild<QTableWidget*>(QStringLiteral("grdPrava"));
        QVERIFY(login && name && pass && pass2 && grid);
        QCOMPARE(login->text(), QStringLiteral("admin"));

        // A new user whose password was mistyped is not stored.
        dlg.findChild<QPushButton*>(QStringLiteral("cmdNovi"))->click();
        login->setText(QStringLiteral("marko"));
        name->setText(QStringLiteral("Marko Marković"));
        pass->setText(QStringLiteral("Marko-Lozinka-1"));
        pass2->setText(QStringLiteral("Marko-Lozinka-2"));
        dlg.findChild<QPushButton*>(QStringLiteral("cmdSacuvaj"))->click();
        QCOMPARE(messages.texts(), QStringList{QStringLiteral("Lozinke se ne slažu.")});
        QVERIFY(!store.findByLogin(QStringLiteral("marko")));

        // Typed twice alike, with rights ticked and one key typed in.
        pass2->setText(QStringLiteral("Marko-Lozinka-1"));
        // Column 0 holds the key and columns 1 to 4 its levels, so the level serves as the column
        // number. A key that is not in the grid ticks nothing, which the comparison of the stored
        // rights would then show.
        auto tick = [&](const QString& key, int level) {
            for (int row = 0; row < grid->rowCount(); ++row)
                if (grid->item(row, 0)->text() == key)
                    grid->item(row, level)->setCheckState(Qt::Checked);
        };
        tick(QStringLiteral("Partneri"), 1);
        tick(QStringLiteral("Partneri"), 4);
        dlg.findChild<QLineEdit*>(QStringLiteral("txtNovoPravo"))->setText(QStringLiteral("Kalk 12"));
        // Adds a grid row for the typed key; it has to come before the tick, which looks for that
        // row.
        dlg.findChild<QPushButton*>(QStringLiteral("cmdDodajPravo"))->click();
        tick(QStringLiteral("Kalk 12"), 3);
        messages.clear();
        QVERIFY(dlg.save());
        // The save is said, with whose rights were saved.
        QCOMPARE(messages.texts(), QStringList{QStringLiteral("Korisnik marko i njegova prava su sačuvani.")});
        const auto marko = store.findByLogin(QStringLiteral("marko"));
        QVERIFY(marko);
        // After the first save the dialog edits the stored user. Otherwise the next save() would
        // try to add marko a second time.
        QCOMPARE(dlg.editedUserId(), marko->id);
        QCOMPARE(store.rights(marko->id).keys(), QStringList({QStringLiteral("Kalk 12"), QStringLiteral("Partneri")}));
        QCOMPARE(store.rights(marko->id).levels(QStringLiteral("partneri")), QList<int>({1, 4}));
        QVERIFY(store.authenticate(QStringLiteral("marko"), QStringLiteral("Marko-Lozinka-1")));

        // Changing the name keeps the password unless a new one is typed.
        name->setText(QStringLiteral("Marko M."));
        QVERIFY(dlg.save());
        QCOMPARE(store.user(marko->id)->name, QStringLiteral("Marko M."));
        QVERIFY(store.authenticate(QStringLiteral("marko"), QStringLiteral("Marko-Lozinka-1")));
        pass->setText(QStringLiteral("Marko-Nova-3"));
        pass2->setText(QStringLiteral("Marko-Nova-3"));
        QVERIFY(dlg.save());
        QVERIFY(store.authenticate(QStringLiteral("marko"), QStringLiteral("Marko-Nova-3")));
        QVERIFY(!store.authenticate(QStringLiteral("marko"), QStringLiteral("Marko-Lozinka-1")));

        // Deleting asks first; No keeps the user, Yes removes him and his rights.
        messages.clear();
        // The answer must be set before deleteUser(), which asks its question during the call.
        messages.answer(MsgNo);
        QVERIFY(!dlg.deleteUser());
        QCOMPARE(messages.texts(), QStringList{QStringLiteral("Da li ste sigurni da želite da obrišete korisnika marko?")});
        messages.answer(MsgYes);
        QVERIFY(dlg.deleteUser());
        QVERIFY(!store.user(marko->id));
        QVERIFY(store.rights(marko->id).isEmpty());

        // The administrator at work cannot delete himself.
        messages.clear();
        dlg.selectUser(m_adminId);
        QVERIFY(!dlg.deleteUser());
        // The refusal is the only text: the question whether to delete is not even asked.
        QCOMPARE(messages.texts(), QStringList{QStringLiteral("Ne možete obrisati korisnika sa kojim ste prijavljeni.")});
        QVERIFY(store.user(m_adminId));
    }

    // The firm limits the site keeps under a login (secUsersFirma) follow
    // the user: a rename or a change of letter case takes them along, rows
    // under an older spelling too, and a removal takes them away; another
    // user's rows stay, and rows of no user under the new login are no
    // limit of his.
    void firmLimitsFollowTheLogin_data()
    {
        QTest::addColumn<QString>("novi");     // the new login; empty: the user is removed
        QTest::addColumn<QStringList>("ostaju");
        // The limits expected to remain in every row. The one of zoran belongs to no user, so it
        // is expected to go when ana takes that login and to stay otherwise.
        const QStringList pera{QStringLiteral("pera|01")};
        const QStringList drugi = pera + QStringList{QStringLiteral("zoran|04")};
        QTest::newRow("renamed") << "ana.anic" << (drugi + QStringList{"ana.anic|02", "ana.anic|03"});
        QTest::newRow("letter case") << "Ana" << (drugi + QStringList{"Ana|02", "Ana|03"});
        QTest::newRow("to a login of no user") << "zoran" << (pera + QStringList{"zoran|02", "zoran|03"});
        QTest::newRow("removed") << "" << drugi;
    }
    void firmLimitsFollowTheLogin()
    {
        QFETCH(QString, novi);
        QFETCH(QStringList, ostaju);
        addStandardUsers();
        UserStore store(db());
        QVERIFY(store.addUser({0, QStringLiteral("pera"), QStringLiteral("Pera"), false, true}, kAnaPassword) > 0);
        QVERIFY(db().execute(QStringLiteral("CREATE TABLE secUsersFirma (UserId VARCHAR(50) NOT NULL, "
                                            "FirmaSifra VARCHAR(20) NOT NULL, PRIMARY KEY (UserId, FirmaSifra))")));
        // Three rows under two spellings of ana, with firm 02 under both. After the rename ana|02
        // and ANA|02 would become the same row twice, which the primary key forbids, so they must
        // end as one: ana.anic|02 and ana.anic|03.
        for (const char* r : {"ana|02", "ANA|03", "ANA|02", "pera|01", "zoran|04"}) {
            const QStringList v = QString::fromLatin1(r).split(u'|');
            QVERIFY(db().execute(QStringLiteral("INSERT INTO secUsersFirma (UserId, FirmaSifra) VALUES (?, ?)"),
                                 {v.at(0), v.at(1)}));
        }
        // Asked with a third spelling, Ana, which has no rows. The answer lists each stored
        // spelling once, although ANA has two rows.
        QStringList spellings = store.firmLimitLogins(QStringLiteral("Ana"));
        spellings.sort();
        QCOMPARE(spellings, (QStringList{"ANA", "ana"}));
        if (novi.isEmpty()) {
            QVERIFY2(store.removeUser(m_anaId), qPrintable(store.lastError()));
        } else {
            // Reads the stored user and changes the login alone, so the update is a pure rename.
            auto u = store.user(m_anaId);
            QVERIFY(u);
            u->login = novi;
            QVERIFY2(store.updateUser(*u), qPrintable(store.lastError()));
        }
        QStringList redovi;
        QSqlQuery q;
        QVERIFY(db().select(q, QStringLiteral("SELECT UserId, FirmaSifra FROM secUsersFirma")));
        while (q.next())
            redovi << q.value(0).toString() + u'|' + q.value(1).toString();
        // The query sets no order, so both lists are sorted before they are compared.
        redovi.sort();
        ostaju.sort();
        QCOMPARE(redovi, ostaju);
    }

    // Firm limits that cannot be read are no "no limits": the read says so,
    // and a rename or a removal that could not take them along is not made,
    // for the login would then be offered every firm.  Read again once the
    // server is back, they are there.
    void unreadFirmLimitsGrantNothing_data()
    {
        QTest::addColumn<QByteArray>("cutAt");  // empty: the limits' table cannot be read
        QTest::newRow("limits table unreadable") << QByteArray();
        QTest::newRow("catalog read cut, no session for 4 s") << QByteArrayLiteral("FROM pg_class");
        QTest::newRow("limits read cut, no session for 4 s") << QByteArrayLiteral("SELECT DISTINCT UserId");
    }
    void unreadFirmLimitsGrantNothing()
    {
        QFETCH_GLOBAL(int, dialect);
        QFETCH(QByteArray, cutAt);
        // The rows with a cut need a server connection to break. The row with the unreadable table
        // runs for every dialect.
        if (!cutAt.isEmpty() && dialect != 3)
            QSKIP("server sessions only");
        // Only the start of the message is fixed; what follows the colon depends on the database
        // error.
        const QString neprocitana = QStringLiteral("Ograničenja korisnika na knjigovodstva nisu pročitana: ");
        addStandardUsers();
        if (cutAt.isEmpty()) {
            // A table of the name without the column the limits are kept in.
            QVERIFY(db().execute(QStringLiteral("CREATE TABLE secUsersFirma (Korisnik VARCHAR(50), "
                                                "FirmaSifra VARCHAR(20))")));
            UserStore store(db());
            // An empty list is also what a user without limits gets, so only lastError() tells a
            // failed read from no limits. Callers have to check it.
            QVERIFY(store.firmLimitLogins(QStringLiteral("ana")).isEmpty());
            QVERIFY2(store.lastError().startsWith(neprocitana), qPrintable(store.lastError()));
            auto u = store.user(m_anaId);
            QVERIFY(u);
            u->login = QStringLiteral("ana.anic");
            QVERIFY(!store.updateUser(*u));
            QVERIFY2(store.lastError().startsWith(neprocitana), qPrintable(store.lastError()));
            QVERIFY(!store.removeUser(m_anaId));
            QVERIFY2(store.lastError().startsWith(neprocitana), qPrintable(store.lastError()));
            // Neither refusal may leave a trace: the login is unchanged, the user still exists and
            // no transaction is left open on the connection.
            QCOMPARE(store.user(m_anaId)->login, QStringLiteral("ana"));
            QVERIFY(!db().inTransaction());
            return;
        }
        QVERIFY(db().execute(QStringLiteral("CREATE TABLE secUsersFirma (UserId VARCHAR(50) NOT NULL, "
                                            "FirmaSifra VARCHAR(20) NOT NULL, PRIMARY KEY (UserId, FirmaSifra))")));
        QVERIFY(db().execute(QStringLiteral("INSERT INTO secUsersFirma (UserId, FirmaSifra) VALUES ('ana', '02')")));
        // The wait limits are shared by the whole process, so they are saved here and put back at
        // the end. Reopening is limited to 1 second, shorter than the 4 second outage, so the read
        // has to give up while the server is away.
        const ado::WaitLimits bile = ado::waitLimits();
        ado::WaitLimits w = bile;
        w.reopenSeconds = 1;
        ado::setWaitLimits(w);
        test::CuttingProxy proxy;
        QString why;
        QVERIFY2(proxy.start(test::postgresServerSpec(), &why), qPrintable(why));
        ado::ConnectionSpec spec = db().spec();
        // Only this second connection goes through the proxy; db() keeps its direct one, so the
        // tables prepared above are not touched by the cut.
        spec.host = proxy.host();
        ado::Connection c;
        QVERIFY2(c.open(spec), qPrintable(c.lastErrorText()));
        UserStore store(c);
        // Set after the connection is open and right before the read, so the cut falls on the
        // statement containing the given text. No session can be had for the next 4000 ms.
        proxy.cutAt(cutAt, test::CuttingProxy::Cut::BeforeServer, 4000);
        const QStringList procitana = store.firmLimitLogins(QStringLiteral("ana"));
        // Shows that the cut really happened. Without it, a statement whose wording had changed
        // would slip past the proxy.
        QVERIFY(proxy.cutDone());
        QVERIFY2(procitana.isEmpty() && store.lastError().startsWith(neprocitana), qPrintable(store.lastError()));
        // Longer than the 4000 ms outage, so a session can be had again. The same store must then
        // recover on its own and clear its last error.
        QTest::qWait(4500);
        QCOMPARE(store.firmLimitLogins(QStringLiteral("ana")), QStringList{QStringLiteral("ana")});
        QVERIFY2(store.lastError().isEmpty(), qPrintable(store.lastError()));
        ado::setWaitLimits(bile);
    }

    void loginDialogAsked()
    {
        QFETCH_GLOBAL(int, dialect);
        if (dialect != 1)
            QSKIP("the dialog does not depend on the database");
        DialogLoginPrompt prompt;
        bool passwordHidden = false;
        // askCredentials() blocks in the modal dialog, so the clicks have to be arranged
        // beforehand. A timer of 0 ms fires once the dialog's own event loop runs, when it is the
        // active modal widget.
        QTimer::singleShot(0, this, [&] {
            QWidget* dlg = QApplication::activeModalWidget();
            QVERIFY(dlg && dlg->objectName() == QLatin1String("frmLogin"));
            auto* password = dlg->findChild<QLineEdit*>(QStringLiteral("txtLozinka"));
            passwordHidden = password->echoMode() == QLineEdit::Password;
            // The login passed in must already stand in its field, so the user has only the
            // password left to type.
            QCOMPARE(dlg->findChild<QLineEdit*>(QStringLiteral("txtKorisnik"))->text(), QStringLiteral("ana"));
            password->setText(kAnaPassword);
            dlg->findChild<QPushButton*>(QStringLiteral("cmdOK"))->click();
        });
        Credentials c{QStringLiteral("ana"), QString()};
        QVERIFY(prompt.askCredentials(QStringLiteral("Prijava korisnika"), QString(), c));
        QVERIFY(passwordHidden);
        QCOMPARE(c.login, QStringLiteral("ana"));
        QCOMPARE(c.password, kAnaPassword);

        QTimer::singleShot(0, this, [&] {
            QWidget* dlg = QApplication::activeModalWidget();
            QVERIFY(dlg && dlg->objectName() == QLatin1String("frmAdministrator"));
            dlg->findChild<QLineEdit*>(QStringLiteral("txtIme"))->setText(QStringLiteral("Petar Petrović"));
            dlg->findChild<QLineEdit*>(QStringLiteral("txtLozinka"))->setText(kAdminPassword);
            dlg->findChild<QLineEdit*>(QStringLiteral("txtLozinka2"))->setText(kAdminPassword);
            dlg->findChild<QPushButton*>(QStringLiteral("cmdOK"))->click();
        });
        // The login is filled in beforehand and not touched by the timer, so admin coming back
        // shows that the dialog hands over prefilled values too.
        NewAdministrator a{QString(), QStringLiteral("admin"), QString(), QString()};
        QVERIFY(prompt.askAdministrator(QStringLiteral("Prijava korisnika"), QString(), a));
        QCOMPARE(a.name, QStringLiteral("Petar Petrović"));
        QCOMPARE(a.login, QStringLiteral("admin"));
        QCOMPARE(a.repeated, kAdminPassword);

        // Cancelling must return false, which Login() takes as the end of the attempt and not as
        // an empty answer.
        QTimer::singleShot(0, this, [&] {
            QApplication::activeModalWidget()->findChild<QPushButton*>(QStringLiteral("cmdOdustani"))->click();
        });
        QVERIFY(!prompt.askCredentials(QStringLiteral("Prijava korisnika"), QString(), c));
    }

    void maintenanceOnlyForAdministrators()
    {
        addStandardUsers();
        test::ScriptedMessageService messages;
        Users users;
        QVERIFY(loginAs(users, QStringLiteral("ana"), kAnaPassword));
        // Ana gets the message and no dialog. No timer is set here, so an opened dialog would wait
        // for input and hold up the test.
        users.Maintenance();
        QCOMPARE(messages.texts(), QStringList{QStringLiteral("Nemate pravo administracije korisnika.")});

        // An administrator gets the dialog; his changes to himself apply at once.
        QVERIFY(loginAs(users, QStringLiteral("admin"), kAdminPassword));
        bool shown = false;
        QTimer::singleShot(0, this, [&] {
            auto* dlg = qobject_cast<UserAdminDialog*>(QApplication::activeModalWidget());
            shown = dlg != nullptr;
            if (!dlg)
                return;
            dlg->findChild<QLineEdit*>(QStringLiteral("txtIme"))->setText(QStringLiteral("Glavni Administrator"));
            dlg->save();
            // Closes the dialog, which lets Maintenance() return. The save() before it has already
            // stored the new name.
            dlg->accept();
        });
        users.Maintenance();
        QVERIFY(shown);
        // Read from the Users object without a new login, so Maintenance() must have taken over
        // the changed name by itself.
        QCOMPARE(users.Ime(), QStringLiteral("Glavni Administrator"));
    }
};

// The class with Q_OBJECT is defined in this .cpp file, so its moc output has to be included here,
// after the class definition.
VRK_TEST_MAIN(TstSecurity)
#include "tst_security.moc"
