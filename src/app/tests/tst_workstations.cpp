// The README's section on several workstations, run as written: its shell
// blocks are taken from the README itself, so the section cannot drift from
// what the programs do.  A first user folder makes the books on the test
// server; a second, fresh one is pointed at the same server and shared
// folder and then starts as the program does (server set-up, login, choice
// of firm and year, working database) and finds the demo firm and year.
#include "testsupport/TestMain.h"
#include "app/start/StartForms.h"
#include "core/session/AppState.h"
#include "core/session/Credentials.h"
#include "core/session/ServerSetup.h"
#include "core/session/StartLogin.h"
#include "core/session/SystemDatabase.h"
#include "core/settings/IniVrednost.h"
#include "core/schema/RadnaBaza.h"
#include "db/ConnectionHelpers.h"
#include "db/RunState.h"
#include "platform/ado/Connection.h"
#include "platform/ado/ConnectionSpec.h"
#include "platform/security/Audit.h"
#include "platform/security/LoginPrompt.h"
#include "platform/security/Users.h"
#include "testsupport/ScriptedMessageService.h"
#include "testsupport/TestDatabase.h"

#include <QtCore/QFile>
#include <QtCore/QProcess>
#include <QtCore/QRegularExpression>
#include <QtCore/QTemporaryDir>
#include <QtCore/QTimer>
#include <QtTest/QTest>
#include <QtCore/QDir>
#include <QtCore/QFileDevice>
#include <QtCore/QProcessEnvironment>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>

#include "platform/grid/DataGrid.h"

using namespace vrk;

namespace {

// The shell block that follows the marker "<!-- vrk-pg: NAME -->".
QString readmeBlock(const QString& readme, const QString& name)
{
    const QString marker = QStringLiteral("<!-- vrk-pg: %1 -->").arg(name);
    const int at = readme.indexOf(marker);
    if (at < 0)
        return QString();
    const int open = readme.indexOf(QStringLiteral("```sh\n"), at);
    const int close = readme.indexOf(QStringLiteral("\n```"), open);
    if (open < 0 || close < 0)
        return QString();
    return readme.mid(open + 6, close - open - 6) + u'\n';
}

QString shellQuoted(QString v)
{
    return u'\'' + v.replace(u'\'', QStringLiteral("'\\''")) + u'\'';
}

class Prompt : public security::LoginPrompt
{
public:
    QString login, password;
    bool askCredentials(const QString&, const QString&, security::Credentials& a) override
    {
        a.login = login;
        a.password = password;
        return true;
    }
    bool askAdministrator(const QString&, const QString&, security::NewAdministrator&) override { return false; }
};

// Acts on the first modal dialog of the given name as soon as it shows.
void whenShown(const QString& name, std::function<void(QWidget*)> act)
{
    auto* timer = new QTimer;
    timer->setInterval(10);
    QObject::connect(timer, &QTimer::timeout, [timer, name, act] {
        QWidget* w = QApplication::activeModalWidget();
        if (!w || w->objectName() != name)
            return;
        timer->stop();
        timer->deleteLater();
        act(w);
    });
    timer->start();
}

struct Shell
{
    int code = -1;
    QString out;
    QString err;
};

} // namespace

class TstWorkstations : public QObject
{
    Q_OBJECT
    QTemporaryDir m_dir;
    ado::ConnectionSpec m_server;
    QString m_year = QString::number(QDate::currentDate().year());

    QString home(const QString& name) const { return m_dir.filePath(name); }
    QString shared() const { return m_dir.filePath("deljeno"); }

    // The site's values of the README, for the test server and folder.
    QString siteValues(const QString& block)
    {
        const QMap<QString, QString> values = {
            {"VRK_HOST", m_server.host},
            {"VRK_PORT", QString::number(m_server.port ? m_server.port : 5432)},
            {"VRK_USER", m_server.user.isEmpty() ? QStringLiteral("postgres") : m_server.user},
            {"VRK_SHARED", shared()},
        };
        QStringList named;
        static const QRegularExpression assignment(QStringLiteral("^([A-Z_]+)="), QRegularExpression::MultilineOption);
        for (auto it = assignment.globalMatch(block); it.hasNext();)
            named << it.next().captured(1);
        named.sort();
        if (named != values.keys())
            return QString();
        QString text;
        for (auto it = values.begin(); it != values.end(); ++it)
            text += it.key() + u'=' + shellQuoted(it.value()) + u'\n';
        return text;
    }

    // Runs the blocks as a user in a fresh home folder would, in a folder
    // that holds the build as a clone does.
    Shell run(const QString& user, const QString& script, const QByteArray& input)
    {
        QDir().mkpath(home(user));
        const QString clone = m_dir.filePath("klon-" + user);
        QDir().mkpath(clone);
        QFile::link(QStringLiteral(VRK_BINARY_DIR), clone + "/build");
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        for (const char* v : {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_STATE_HOME", "XDG_CACHE_HOME",
                              "VRK_DEMO_PASSWORD", "PGPASSFILE", "PGPASSWORD"})
            env.remove(v);
        env.insert("HOME", home(user));
        QProcess p;
        p.setProcessEnvironment(env);
        p.setWorkingDirectory(clone);
        p.start("bash", {"-c", "set -eu -o pipefail\n" + script});
        p.waitForStarted();
        p.write(input);
        p.closeWriteChannel();
        p.waitForFinished(180000);
        return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1,
                QString::fromUtf8(p.readAllStandardOutput()), QString::fromUtf8(p.readAllStandardError())};
    }

    void dropServerDatabases()
    {
        ado::Connection admin;
        if (!admin.open(m_server))
            return;
        for (const QString& db : {QStringLiteral("\"VRKSys\""), QStringLiteral("vrk_01_") + m_year,
                                  QStringLiteral("vrk_02_2025")})
            // clean-up only
            (void)admin.execute("DROP DATABASE IF EXISTS " + db + " WITH (FORCE)");
    }

private slots:
    void initTestCase()
    {
        const QString pg = test::postgresServerSpec();
        if (pg.isEmpty())
            QSKIP("VRK_TEST_PG is not set: the README's server commands need a PostgreSQL server");
        m_server = ado::ConnectionSpec::parse(pg);
        m_server.dialect = ado::Dialect::Postgres;
        if (m_server.database.isEmpty())
            m_server.database = QStringLiteral("postgres");
        dropServerDatabases();
    }
    void cleanupTestCase()
    {
        if (m_server.dialect != ado::Dialect::Postgres)
            return;
        app::zatvoriRadnuBazu();
        MojModul::ZatvoriKonekciju(db::runState().conSisBaza);
        dropServerDatabases();
    }

    void readmeMakesBooksThatASecondWorkstationOpens()
    {
        QFile f(QStringLiteral(VRK_SOURCE_DIR "/README.md"));
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QString readme = QString::fromUtf8(f.readAll());
        const QString site = siteValues(readmeBlock(readme, "site"));
        QVERIFY2(!site.isEmpty(), "the README's site block names other values than host, port, user and folder");
        const QString every = readmeBlock(readme, "every");
        const QString first = readmeBlock(readme, "first");
        QVERIFY(!every.isEmpty() && !first.isEmpty());

        // The server password and a user's password, typed as the README asks.
        const QString serverPassword = QStringLiteral("srv:lozinka\\1");
        const Shell one = run("prvi", site + every + first, (serverPassword + "\nana-lozinka-9\n").toUtf8());
        QVERIFY2(one.code == 0, qPrintable(one.out + one.err));
        const QString demoPassword =
            QRegularExpression(QStringLiteral("^Lozinka: (\\S+)$"), QRegularExpression::MultilineOption)
                .match(one.out)
                .captured(1);
        QVERIFY2(!demoPassword.isEmpty(), qPrintable(one.out));
        QVERIFY(!one.out.contains(serverPassword) && !one.err.contains(serverPassword));

        const Shell two = run("drugi", site + every, (serverPassword + '\n').toUtf8());
        QVERIFY2(two.code == 0, qPrintable(two.out + two.err));
        QVERIFY2(two.out.contains("Sistemska baza već postoji"), qPrintable(two.out));

        // The second user's own credentials file holds the password as typed.
        const QString port = QString::number(m_server.port ? m_server.port : 5432);
        const QString user = m_server.user.isEmpty() ? QStringLiteral("postgres") : m_server.user;
        const app::CredentialStore store(home("drugi") + "/.config/vrk/pgpass");
        QCOMPARE(store.password(m_server.host, port, "VRKSys", user).value_or(QString()), serverPassword);
        QCOMPARE(QFile::permissions(store.path()) & (QFileDevice::ReadGroup | QFileDevice::ReadOther),
                 QFileDevice::Permissions());

        // The program as it starts on the second workstation.
        qputenv("XDG_CONFIG_HOME", (home("drugi") + "/.config").toUtf8());
        qputenv("XDG_DATA_HOME", (home("drugi") + "/.local/share").toUtf8());
        qputenv("XDG_STATE_HOME", (home("drugi") + "/.local/state").toUtf8());
        db::runState() = db::RunState();
        app::appState() = app::AppState();
        app::registerStartForms();
        test::ScriptedMessageService msg;
        // Else the start would ask for the server in its dialog.
        QCOMPARE(MojModul::LokalniIniVrednost("GET", app::serverSection(), "PutBaze"), shared());
        QVERIFY(MojModul::VidiServer(false));
        QCOMPARE(db::runState().PutBaze, shared());
        QVERIFY(db::runState().Mreza);

        security::Users users;
        security::Audit audit;
        Prompt prompt;
        prompt.login = "admin";
        prompt.password = demoPassword;
        users.setPrompt(&prompt);
        QVERIFY(app::prijaviKorisnika(users, audit));

        QStringList offered;
        whenShown("frmKnj", [&](QWidget* dlg) {
            auto* grid = dlg->findChild<DataGrid*>("lista");
            for (int r = 0; r < grid->rowCount(); ++r)
                offered << grid->viewModel()->index(r, 0).data().toString();
            dlg->findChild<QLineEdit*>("txtKnj")->setText("01");
            dlg->findChild<QLineEdit*>("txtGodina")->setText(m_year);
            dlg->findChild<QPushButton*>("cmdOk")->click();
        });
        QVERIFY(MojModul::OtvoriKnj(false));
        QCOMPARE(offered, (QStringList{"01", "02"}));
        QCOMPARE(app::appState().NazivFirme, QStringLiteral("Demo firma"));
        QCOMPARE(app::appState().ImeBaze, QStringLiteral("vrk_01_") + m_year);

        bool reported = false;
        const bool opened = MojModul::OpenDatabaseVRK(false, reported);
        QVERIFY2(opened, qPrintable(msg.shown().isEmpty() ? QString() : msg.shown().last().text));
        ado::Connection* work = app::radnaKonekcija();
        QVERIFY(work && work->isOpen());
        QCOMPARE(work->dialect(), ado::Dialect::Postgres);
        QCOMPARE(work->spec().database, QStringLiteral("vrk_01_") + m_year);
        QCOMPARE(work->scalar("SELECT Naziv FROM Objekat WHERE Objekat = '01'").toString(), QStringLiteral("Magacin"));
    }
};

VRK_TEST_MAIN(TstWorkstations)
#include "tst_workstations.moc"
