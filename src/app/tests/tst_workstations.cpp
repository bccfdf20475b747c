// The README's section on several workstations, run as written: its shell
// blocks are taken from the README itself, so the section cannot drift from
// what the programs do.  A first user folder makes the books on the test
// server; a second, fresh one is pointed at the same server and shared
// folder and then starts as the program does (server set-up, login, choice
// of firm and year, working database) and finds the demo firm and year.
#include "testsupport/TestMain.h"
#include "app/DomainServices.h"
#include "app/Module1.h"
#include "app/ProgramServices.h"
#include "app/RunObjects.h"
#include "app/frmMain.h"
#include "app/start/StartForms.h"
#include "app/start/frmSQLServersLogin.h"
#include "core/session/AppState.h"
#include "core/session/Credentials.h"
#include "core/session/ServerSetup.h"
#include "core/session/modPrs.h"
#include "core/session/Sesija.h"
#include "core/session/StartLogin.h"
#include "core/session/SystemDatabase.h"
#include "core/settings/IniVrednost.h"
#include "core/settings/SettingsFiles.h"
#include "core/schema/RadnaBaza.h"
#include "db/ConnectionHelpers.h"
#include "db/ErrorReport.h"
#include "db/Vrednosti.h"
#include "master/items/clsArtikal.h"
#include "master/partners/Partner.h"
#include "db/RunState.h"
#include "platform/ado/Connection.h"
#include "platform/ado/ConnectionSpec.h"
#include "platform/security/Audit.h"
#include "platform/security/LoginPrompt.h"
#include "platform/security/Users.h"
#include "platform/settings/IniFile.h"
#include "testsupport/ScriptedMessageService.h"
#include "testsupport/TestDatabase.h"

#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QProcess>
#include <QtCore/QRegularExpression>
#include <QtCore/QTemporaryDir>
#include <QtCore/QTimer>
#include <QtSql/QSqlQuery>
#include <QtTest/QTest>
#include <QtCore/QDir>
#include <QtCore/QFileDevice>
#include <QtCore/QProcessEnvironment>
#include <QtGui/QAction>
#include <QtWidgets/QApplication>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QDialog>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QMdiArea>
#include <QtWidgets/QMenu>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTableWidget>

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

// Closes whatever modal window a menu item opened, answering no question.
class ModalCloser
{
public:
    ModalCloser()
    {
        m_timer.setInterval(20);
        QObject::connect(&m_timer, &QTimer::timeout, [] {
            if (QWidget* w = QApplication::activeModalWidget()) {
                if (auto* d = qobject_cast<QDialog*>(w))
                    d->reject();
                else
                    w->close();
            }
        });
        m_timer.start();
    }

private:
    QTimer m_timer;
};

// Items of the main menu the walk does not click: they end the program, go
// to another bookkeeping, or start work outside the window (a backup, the
// updater, the remote-support program, a companion's download).
const QStringList kNotClicked = {
    QStringLiteral("mnuExit_0"), QStringLiteral("mnuExit_2"), QStringLiteral("mnuExit_3"), QStringLiteral("mnuExit_5"),
    QStringLiteral("Stop"), QStringLiteral("mnuOpenDatabase"), QStringLiteral("mnuKompres"), QStringLiteral("mnuSnimi"),
    QStringLiteral("mnuSnimiWs"), QStringLiteral("mnuAzurirajSve"), QStringLiteral("mnuTeamViewer"),
    QStringLiteral("mnuUsers")};

// What a connection refused for want of its password leaves in a message
// or in the error log.
bool passwordRefused(const QString& text)
{
    return text.contains(QLatin1String("fe_sendauth")) || text.contains(QLatin1String("no password supplied"))
           || text.contains(QLatin1String("password authentication failed"))
           || text.contains(QLatin1String("nije upisana lozinka korisnika"));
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
    // The server as the workstations reach it: the role that must give its
    // password, which only the credentials files hold.
    ado::ConnectionSpec m_server;
    // The test server's administrator, for the clean-up.
    ado::ConnectionSpec m_admin;
    QString m_serverPassword;
    QString m_year = QString::number(QDate::currentDate().year());
    QString m_demoPassword;
    Prompt m_prompt;

    QString home(const QString& name) const { return m_dir.filePath(name); }
    QString shared() const { return m_dir.filePath("deljeno"); }
    QString port() const { return QString::number(m_server.port ? m_server.port : 5432); }

    QString readme()
    {
        QFile f(QStringLiteral(VRK_SOURCE_DIR "/README.md"));
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
    }

    // The site's values of the README, for the test server and folder.
    QString siteValues(const QString& block, const QString& host = QString())
    {
        const QMap<QString, QString> values = {
            {"VRK_HOST", host.isEmpty() ? m_server.host : host},
            {"VRK_PORT", port()},
            {"VRK_USER", m_server.user},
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
        p.waitForFinished(300000);
        return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1,
                QString::fromUtf8(p.readAllStandardOutput()), QString::fromUtf8(p.readAllStandardError())};
    }

    // The README's blocks for every workstation, with this test's site.
    QString siteAndEvery()
    {
        const QString text = readme();
        return siteValues(readmeBlock(text, "site")) + readmeBlock(text, "every");
    }

    // The in-process program reads the settings and credentials of the
    // user's home folder, as the program started there would.
    void becomeUser(const QString& user)
    {
        qputenv("XDG_CONFIG_HOME", (home(user) + "/.config").toUtf8());
        qputenv("XDG_DATA_HOME", (home(user) + "/.local/share").toUtf8());
        qputenv("XDG_STATE_HOME", (home(user) + "/.local/state").toUtf8());
        qputenv("XDG_CACHE_HOME", (home(user) + "/.cache").toUtf8());
    }

    // The program started on a workstation as it starts itself: server,
    // login, the choice of firm and year (typed in the chooser when it
    // shows), the working database and the main window.
    bool startAs(const QString& user, const QString& login, const QString& password, const QString& firm,
                 const QString& year, bool* chooserShown = nullptr, QStringList* offered = nullptr)
    {
        endProgram();
        becomeUser(user);
        db::runState() = db::RunState();
        app::appState() = app::AppState();
        app::resetIniTableCache();
        app::registerStartForms();
        m_prompt.login = login;
        m_prompt.password = password;
        app::runObjects().prompt = &m_prompt;
        bool shown = false;
        QTimer chooser;
        chooser.setInterval(10);
        connect(&chooser, &QTimer::timeout, [&] {
            QWidget* dlg = QApplication::activeModalWidget();
            if (!dlg || dlg->objectName() != QLatin1String("frmKnj"))
                return;
            chooser.stop();
            shown = true;
            auto* grid = dlg->findChild<DataGrid*>("lista");
            if (offered)
                for (int r = 0; grid && r < grid->rowCount(); ++r)
                    *offered << grid->viewModel()->index(r, 0).data().toString();
            auto* knj = dlg->findChild<QLineEdit*>("txtKnj");
            auto* godina = dlg->findChild<QLineEdit*>("txtGodina");
            knj->selectAll();
            QTest::keyClicks(knj, firm);
            godina->selectAll();
            QTest::keyClicks(godina, year);
            QTest::mouseClick(dlg->findChild<QPushButton*>("cmdOk"), Qt::LeftButton);
        });
        chooser.start();
        const bool started = Module1::Main();
        chooser.stop();
        if (chooserShown)
            *chooserShown = shown;
        return started;
    }

    // What the end of the program releases: the window, the shared item
    // and partner objects over the working database, the database itself.
    void endProgram()
    {
        app::releaseRunObjects();
        master::oslobodiCArtikal();
        master::oslobodiCPartner();
        app::zatvoriRadnuBazu();
    }

    ado::Connection* working()
    {
        ado::Connection* work = app::radnaKonekcija();
        return work && work->isOpen() ? work : nullptr;
    }

    void dropServerDatabases()
    {
        ado::Connection admin;
        if (!admin.open(m_admin))
            return;
        for (const QString& db : {QStringLiteral("\"VRKSys\""), QStringLiteral("vrk_01_") + m_year,
                                  QStringLiteral("vrk_02_2025"), QStringLiteral("\"Web\""), QStringLiteral("\"Presale\"")})
            // clean-up only
            (void)admin.execute("DROP DATABASE IF EXISTS " + db + " WITH (FORCE)");
    }

    // The README's blocks run as written on two workstations, the first
    // with the books: what every later case works on, made once whichever
    // case runs first.
    Shell m_first, m_second;
    bool booksReady()
    {
        if (!m_demoPassword.isEmpty())
            return true;
        const QString text = readme();
        const QString site = siteValues(readmeBlock(text, "site"));
        const QString every = readmeBlock(text, "every");
        const QString first = readmeBlock(text, "first");
        if (site.isEmpty() || every.isEmpty() || first.isEmpty()) {
            qWarning("the README's site, every or first block is missing or names other values");
            return false;
        }
        // The server password and a user's password, typed as the README asks.
        m_first = run("prvi", site + every + first, (m_serverPassword + "\nana-lozinka-9\n").toUtf8());
        if (m_first.code != 0) {
            qWarning("%s", qPrintable(m_first.out + m_first.err));
            return false;
        }
        m_second = run("drugi", site + every, (m_serverPassword + '\n').toUtf8());
        if (m_second.code != 0) {
            qWarning("%s", qPrintable(m_second.out + m_second.err));
            return false;
        }
        m_demoPassword = QRegularExpression(QStringLiteral("^Lozinka: (\\S+)$"), QRegularExpression::MultilineOption)
                             .match(m_first.out)
                             .captured(1);
        if (m_demoPassword.isEmpty())
            qWarning("%s", qPrintable(m_first.out));
        return !m_demoPassword.isEmpty();
    }

private slots:
    void initTestCase()
    {
        const QString pg = test::postgresServerSpec();
        if (pg.isEmpty())
            QSKIP("VRK_TEST_PG is not set: the README's server commands need a PostgreSQL server");
        m_admin = ado::ConnectionSpec::parse(pg);
        m_admin.dialect = ado::Dialect::Postgres;
        if (m_admin.database.isEmpty())
            m_admin.database = QStringLiteral("postgres");
        const test::PasswordRole role = test::passwordRole();
        QVERIFY2(!role.name.isEmpty(), "the test server has no role that gives its password");
        m_server = m_admin;
        m_server.user = role.name;
        m_server.password.clear();
        m_serverPassword = role.password;
        // Only a role that must give its password shows a connection that
        // would open without it.
        becomeUser("nikog");
        ado::Connection probe;
        if (probe.open(m_server))
            qWarning("The test server lets %s in without its password: the password's way is not proven",
                     qPrintable(role.name));
        probe.close();
        dropServerDatabases();
        app::postaviRegistracijuUsluga(registerDomainServices);
        app::registrujUsluge();
        app::installProgramServices();
    }
    void cleanupTestCase()
    {
        if (m_server.dialect != ado::Dialect::Postgres)
            return;
        endProgram();
        app::runObjects().prompt = nullptr;
        MojModul::ZatvoriKonekciju(db::runState().conSisBaza);
        dropServerDatabases();
    }

    void readmeMakesBooksThatASecondWorkstationOpens()
    {
        QVERIFY(booksReady());
        const QString one = m_first.out + m_first.err;
        QVERIFY(!one.contains(m_serverPassword));
        QVERIFY2(m_second.out.contains("Sistemska baza već postoji"), qPrintable(m_second.out));

        // The second user's own credentials file holds the password as typed.
        const app::CredentialStore store(home("drugi") + "/.config/vrk/pgpass");
        QCOMPARE(store.password(m_server.host, port(), "VRKSys", m_server.user).value_or(QString()), m_serverPassword);
        QCOMPARE(QFile::permissions(store.path()) & (QFileDevice::ReadGroup | QFileDevice::ReadOther),
                 QFileDevice::Permissions());

        // The first workstation keeps no login of the demo's administrator
        // and no chosen bookkeeping: it logs in and chooses as the others do.
        {
            QFile lozinke(home("prvi") + "/.config/vrk/pgpass");
            QVERIFY(lozinke.open(QIODevice::ReadOnly));
            QVERIFY(!QString::fromUtf8(lozinke.readAll()).contains(QStringLiteral("vrk-prijava")));
            bool izbor = false;
            QVERIFY(startAs("prvi", "admin", m_demoPassword, "01", m_year, &izbor));
            QVERIFY(izbor);
            QCOMPARE(app::appState().NazivFirme, QStringLiteral("Demo firma"));
            endProgram();
        }

        // The program as it starts on the second workstation.
        becomeUser("drugi");
        db::runState() = db::RunState();
        app::resetIniTableCache();
        // Else the start would ask for the server in its dialog.
        QCOMPARE(MojModul::LokalniIniVrednost("GET", app::serverSection(), "PutBaze"), shared());

        test::ScriptedMessageService msg;
        bool chooser = false;
        QStringList offered;
        QVERIFY2(startAs("drugi", "admin", m_demoPassword, "01", m_year, &chooser, &offered),
                 qPrintable(msg.texts().join(u'|')));
        QVERIFY(chooser);
        QCOMPARE(offered, (QStringList{"01", "02"}));
        QCOMPARE(db::runState().PutBaze, shared());
        QVERIFY(db::runState().Mreza);
        QCOMPARE(app::appState().NazivFirme, QStringLiteral("Demo firma"));
        ado::Connection* work = working();
        QVERIFY(work);
        QCOMPARE(work->dialect(), ado::Dialect::Postgres);
        QCOMPARE(work->spec().database, QStringLiteral("vrk_01_") + m_year);
        QCOMPARE(work->scalar("SELECT current_user").toString(), m_server.user);
        QCOMPARE(work->scalar("SELECT Naziv FROM Objekat WHERE Objekat = '01'").toString(), QStringLiteral("Magacin"));
        // The demo on the server is the whole demo: the shop, a posted
        // invoice and its ledger lines.
        QCOMPARE(work->scalar("SELECT Naziv FROM Objekat WHERE Objekat = '02'").toString(), QStringLiteral("Prodavnica"));
        QVERIFY(work->scalar("SELECT COUNT(*) FROM Promet").toInt() > 0);
    }

    // The demo vrkadmin makes on the server holds what it makes in files,
    // row for row: every table's rows, the ledger's amounts to the cent.
    void serverDemoIsTheFileDemo()
    {
        QVERIFY(booksReady());
        const Shell local = run("cetvrti", "export PATH=\"$PWD/build/src/app:$PATH\"\nvrkadmin demo\n", {});
        QVERIFY2(local.code == 0, qPrintable(local.out + local.err));
        ado::Connection file;
        QVERIFY(file.open(QStringLiteral("Provider=SQLITE;Data Source=") + home("cetvrti")
                          + QStringLiteral("/.local/share/vrk/VRK01_") + m_year + QStringLiteral(".db")));
        becomeUser("drugi");
        ado::ConnectionSpec spec = m_server;
        spec.database = QStringLiteral("vrk_01_") + m_year;
        ado::Connection server;
        QVERIFY2(server.open(spec), qPrintable(server.lastErrorText()));

        QSqlQuery tables;
        QVERIFY(file.select(tables, QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' "
                                                   "AND name NOT LIKE 'sqlite%' ORDER BY name")));
        QStringList names;
        while (tables.next())
            names << tables.value(0).toString();
        QVERIFY(names.contains(QStringLiteral("Promet")));
        QStringList differ;
        for (const QString& t : names) {
            const QString count = QStringLiteral("SELECT COUNT(*) FROM \"%1\"").arg(t);
            const QVariant inFile = file.scalar(count);
            const QVariant onServer = server.scalar(QStringLiteral("SELECT COUNT(*) FROM %1").arg(t));
            if (inFile.toLongLong() != onServer.toLongLong())
                differ << QStringLiteral("%1 %2/%3").arg(t, inFile.toString(), onServer.toString());
        }
        QVERIFY2(differ.isEmpty(), qPrintable(differ.join(u'\n')));
        for (const char* column : {"Duguje", "Potrazuje"}) {
            const QString sum = QStringLiteral("SELECT COALESCE(SUM(%1), 0) FROM Promet").arg(QLatin1String(column));
            QCOMPARE(MojModul::NzIznos(server.scalar(sum)).toString(2), MojModul::NzIznos(file.scalar(sum)).toString(2));
        }
        QVERIFY(!MojModul::NzIznos(server.scalar("SELECT SUM(Duguje) FROM Promet")).isZero());
    }

    // Every item of the main menu on the second workstation, clicked as a
    // user clicks it: no window that opens a connection of its own fails
    // for want of the server password, shown or logged.
    void everyWindowOpensWithTheServerPassword()
    {
        QVERIFY(booksReady());
        test::ScriptedMessageService msg;
        QVERIFY(startAs("drugi", "admin", m_demoPassword, "01", m_year));
        frmMain* g = Module1::GlavnaForma();
        QVERIFY(g);
        const QString log = db::errorLogPath();
        const qint64 logBefore = QFileInfo(log).size();
        QStringList clicked;
        {
            ModalCloser closer;
            QMdiArea* area = g->findChild<QMdiArea*>();
            for (QAction* a : g->findChildren<QAction*>()) {
                if (a->isSeparator() || a->menu() || a->objectName().isEmpty() || !a->isVisible() || !a->isEnabled()
                    || kNotClicked.contains(a->objectName()))
                    continue;
                clicked << a->objectName();
                a->trigger();
                QCoreApplication::processEvents();
                if (area)
                    area->closeAllSubWindows();
                QCoreApplication::processEvents();
            }
        }
        QVERIFY(clicked.contains("mnuRobno_6"));
        QStringList refused;
        for (const QString& t : msg.texts())
            if (passwordRefused(t))
                refused << t;
        QFile f(log);
        if (f.open(QIODevice::ReadOnly)) {
            f.seek(logBefore);
            for (const QString& line : QString::fromLocal8Bit(f.readAll()).split(u'\n'))
                if (passwordRefused(line))
                    refused << line;
        }
        QVERIFY2(refused.isEmpty(), qPrintable(refused.join(u'\n')));
    }

    // A user made by vrkadmin without --admin sees little; the
    // administrator gives a right in "Korisnici sistema", and at the user's
    // next start its menu shows.
    void rightGivenInTheUsersWindowShowsItsMenu()
    {
        QVERIFY(booksReady());
        test::ScriptedMessageService msg;
        QVERIFY2(startAs("drugi", "ana", "ana-lozinka-9", "02", "2025"), qPrintable(msg.texts().join(u'|')));
        QVERIFY(!Module1::GlavnaForma()->akcija("mnuSifarnici")->isVisible());

        QVERIFY(startAs("drugi", "admin", m_demoPassword, "01", m_year));
        frmMain* g = Module1::GlavnaForma();
        QString granted;
        QTimer admin;
        admin.setInterval(10);
        connect(&admin, &QTimer::timeout, [&] {
            QWidget* dlg = QApplication::activeModalWidget();
            if (!dlg || dlg->objectName() != QLatin1String("frmKorisnici"))
                return;
            admin.stop();
            auto* list = dlg->findChild<QListWidget*>("lstKorisnici");
            const auto ana = list->findItems(QStringLiteral("ana"), Qt::MatchContains);
            if (ana.isEmpty())
                return;
            QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(ana.first()).center());
            auto* rights = dlg->findChild<QTableWidget*>("grdPrava");
            for (int row = 0; row < rights->rowCount(); ++row) {
                if (rights->item(row, 0)->text() != QLatin1String("Sifarnici"))
                    continue;
                rights->scrollToItem(rights->item(row, 1));
                QTest::mouseClick(rights->viewport(), Qt::LeftButton, {},
                                  rights->visualItemRect(rights->item(row, 1)).center());
                if (rights->item(row, 1)->checkState() != Qt::Checked)
                    QTest::keyClick(rights, Qt::Key_Space);
                if (rights->item(row, 1)->checkState() == Qt::Checked)
                    granted = ana.first()->text();
            }
            QTest::mouseClick(dlg->findChild<QPushButton*>("cmdSacuvaj"), Qt::LeftButton);
            QTest::mouseClick(dlg->findChild<QPushButton*>("cmdZatvori"), Qt::LeftButton);
        });
        admin.start();
        // System > Administator > Korisnici sistema, as the README names it.
        g->akcija("mnuUsers")->trigger();
        admin.stop();
        QVERIFY2(!granted.isEmpty(), qPrintable(msg.texts().join(u'|')));

        QVERIFY(startAs("drugi", "ana", "ana-lozinka-9", "02", "2025"));
        QVERIFY(Module1::GlavnaForma()->akcija("mnuSifarnici")->isVisible());
    }

    // The README's web database: its command run as written on the first
    // workstation, then on the second the exchange window, "SQL server"
    // and "Primi podatke" take a costing waiting on the web, the server
    // login answered as the README says (server and port, "Web", the role,
    // no password); the same window's "Primi prodaju iz Marketa" opens the
    // till-package window, whose "Primi" takes a shop's package, posted.
    void readmeWebDatabaseReceivesPackages()
    {
        QVERIFY(booksReady());
        const QString text = readme();
        const QString web = readmeBlock(text, "web");
        QVERIFY2(web.contains("vrkadmin presale"), qPrintable(web));
        const Shell one = run("prvi", siteAndEvery() + web, (m_serverPassword + '\n').toUtf8());
        QVERIFY2(one.code == 0, qPrintable(one.out + one.err));
        ado::ConnectionSpec webSpec = m_admin;
        webSpec.database = QStringLiteral("Web");
        ado::Connection w;
        QVERIFY2(w.open(webSpec), qPrintable(w.lastErrorText()));

        // A shop's package of today: three loaves sold for cash in the shop 02.
        const QDateTime sada = QDateTime::currentDateTime();
        QVERIFY(w.execute("INSERT INTO pos_Paketi (Paket, Objekat, Datum, OdDatuma, SysDatum, Preuzet, Firma) "
                          "VALUES ('W-1', '02', ?, ?, ?, 0, 'vrk')", {sada, sada, sada}));
        QVERIFY(w.execute("INSERT INTO pos_PaketIzlaz0 (Paket, Broj, Promena, Dokument, Datum, Valuta, Objekat, "
                          "Partner, Placanje, Iznos, Kasa) VALUES ('W-1', 901, 212, 'W901', ?, ?, '02', '0000', 2, 2.58, '1')",
                          {sada.date(), sada.date()}));
        QVERIFY(w.execute("INSERT INTO pos_PaketIzlaz (Paket, Broj, RedBroj, Sifra, Kolicina, Cena, Rabat, Iznos, Stopa, "
                          "Tarifa, OKup) VALUES ('W-1', 901, 1, 2, 3, 0.86, 0, 2.58, 7, 'P2', 1)"));

        // The demo's year, chosen in the chooser: the firm an earlier run
        // left chosen on this workstation is forgotten first.
        becomeUser("drugi");
        app::resetIniTableCache();
        {
            // Emptied in the file: the settings' writer keeps no empty value.
            settings::IniFile local(app::localIniPath());
            for (const char* key : {"Knj", "ImeBaze", "TipKonekcije"})
                QVERIFY(local.setValue(app::workstationDatabaseSection(), QLatin1String(key), QString()));
        }
        app::resetIniTableCache();
        test::ScriptedMessageService msg;
        app::WebKonekcija().clear();
        QVERIFY(startAs("drugi", "admin", m_demoPassword, "01", m_year));
        ado::Connection* work = working();
        QVERIFY(work);
        QCOMPARE(work->spec().database, QStringLiteral("vrk_01_") + m_year);
        const int izlaza = work->scalar("SELECT COUNT(*) FROM Izlaz0").toInt();
        msg.answer(MsgYes);  // "Prijem 1 Kalkulacija u lokalnu bazu podataka"
        int korak = 0;
        QString uloga, upisano, paketi;
        bool prijava = false;
        QString odbijeno;
        QTimer vozac;
        vozac.setInterval(20);
        connect(&vozac, &QTimer::timeout, [&] {
            QWidget* d = QApplication::activeModalWidget();
            if (!d || !d->isVisible())
                return;
            // The keys and clicks go to the dialog that came up.
            if (!d->isActiveWindow())
                QApplication::setActiveWindow(d);
            const QString ime = d->objectName();
            if (ime == QLatin1String("frmSQLServersLogin") && korak == 1) {
                korak = 2;
                const auto upisi = [d](const char* polje, const QString& t) {
                    QWidget* e = d->findChild<QWidget*>(QLatin1String(polje));
                    if (auto* c = qobject_cast<QComboBox*>(e))
                        e = c->lineEdit();
                    QTest::mouseClick(e, Qt::LeftButton);
                    QTest::keyClick(e, Qt::Key_A, Qt::ControlModifier);
                    QTest::keyClick(e, Qt::Key_Delete);
                    QTest::keyClicks(e, t);
                };
                upisi("txtServer", m_server.host + u',' + port());
                upisi("txtBaza", QStringLiteral("Web"));
                auto* windows = d->findChild<QCheckBox*>("chkAuthentication");
                if (windows->isChecked())
                    QTest::mouseClick(windows, Qt::LeftButton, {}, QPoint(4, windows->height() / 2));
                upisi("txtUsername", m_server.user);
                upisano = d->findChild<QLineEdit*>("txtPasswd")->text();
                QTest::mouseClick(d->findChild<QPushButton*>("cmdOK"), Qt::LeftButton);
                // A login refused leaves the dialog open: it goes, for the checks below.
                if (d->isVisible()) {
                    odbijeno = msg.texts().join(u'|') + QStringLiteral(" [%1|%2|%3]").arg(
                        d->findChild<QComboBox*>("txtServer")->currentText(),
                        d->findChild<QComboBox*>("txtBaza")->currentText(),
                        d->findChild<QLineEdit*>("txtUsername")->text());
                    static_cast<QDialog*>(d)->reject();
                }
            } else if (ime == QLatin1String("frmWebSync") && korak == 0) {
                korak = 1;
                // The costing waits for this workstation's own place.
                uloga = MojModul::IniVrednost("GET", "WebBaza", "Centar");
                w.execute("INSERT INTO KalkMP0 (Broj, Dokument, Datum, Partner, Objekat, Iznos, Knjizeno, Protokol, "
                          "Operater, Opis, Status) VALUES (7001, 'K-7001', ?, '000001', ?, 12.10, 0, 0, 1, 'sa weba', 0)",
                          {sada.date(), uloga});
                w.execute("INSERT INTO KalkMP (Broj, RedBroj, Sifra, Tarifa, Kolicina, FakCena, NabCena, Cena, r_izn, "
                          "Knjizeno, Protokol, Operater) VALUES (7001, 1, 1, 'P1', 2, 5, 5, 6.05, 12.10, 0, 0, 1)");
                QTest::mouseClick(d->findChild<QRadioButton*>("Option1_1"), Qt::LeftButton);
                // A click that opens a modal window is a timer's of its own:
                // this one is not run again while it runs.
                QTimer::singleShot(0, d, [&, d] {
                    QTest::mouseClick(d->findChild<QPushButton*>("cmdPrijemKalk"), Qt::LeftButton);
                    prijava = korak == 2;
                    korak = 3;
                });
            } else if (ime == QLatin1String("frmWebSync") && korak == 3) {
                korak = 4;
                // The till packages go by the other way than "SQL server".
                QTest::mouseClick(d->findChild<QRadioButton*>("Option1_0"), Qt::LeftButton);
                auto* prodaja = d->findChild<QPushButton*>("cmdPrimiProdaju");
                if (prodaja->isHidden())
                    QTest::mouseDClick(d, Qt::LeftButton, {}, QPoint(2, 2));
                QTimer::singleShot(0, d, [&, prodaja] {
                    QTest::mouseClick(prodaja, Qt::LeftButton);
                    korak = 6;
                });
            } else if (ime == QLatin1String("frmPazariPrijem") && korak == 4) {
                korak = 5;
                auto* grid = d->findChild<DataGrid*>("grid");
                for (int r = 0; grid && grid->viewModel() && r < grid->viewModel()->rowCount(); ++r)
                    paketi += grid->viewModel()->index(r, 0).data().toString() + u' ';
                QTest::mouseClick(d->findChild<QPushButton*>("cmdPrimi"), Qt::LeftButton);
                QTest::mouseClick(d->findChild<QPushButton*>("cmdIzlaz"), Qt::LeftButton);
            } else if (ime == QLatin1String("frmWebSync") && korak == 6) {
                korak = 7;
                d->close();
            }
        });
        vozac.start();
        // System > Prenos podataka ...
        Module1::GlavnaForma()->akcija("mnuExportImport_0")->trigger();
        vozac.stop();
        QVERIFY2(odbijeno.isEmpty(), qPrintable(odbijeno));
        QCOMPARE(korak, 7);
        QVERIFY(prijava);
        QVERIFY(upisano.isEmpty());
        const QString poruke = msg.texts().join(u'|');
        QVERIFY2(!passwordRefused(poruke), qPrintable(poruke));
        // The costing came in and is marked received on the web.
        QVERIFY2(work->scalar("SELECT COUNT(*) FROM KalkMP0 WHERE Broj = 7001").toInt() == 1,
                 qPrintable(uloga + QStringLiteral(": ") + poruke));
        QCOMPARE(work->scalar("SELECT COUNT(*) FROM KalkMP WHERE Broj = 7001").toInt(), 1);
        QCOMPARE(w.scalar("SELECT Status FROM KalkMP0 WHERE Broj = 7001").toInt(), 1);
        // The package was offered, received and posted, and marked taken.
        QCOMPARE(paketi.trimmed(), QStringLiteral("W-1"));
        QVERIFY2(msg.texts().contains(QStringLiteral("Podaci primljeni")), qPrintable(poruke));
        QCOMPARE(work->scalar("SELECT COUNT(*) FROM Izlaz0").toInt(), izlaza + 1);
        QCOMPARE(work->scalar("SELECT Knjizeno FROM Izlaz0 WHERE NacinOtpreme = 'W-1'").toInt(), 1);
        QCOMPARE(w.scalar("SELECT Preuzet FROM pos_Paketi WHERE Paket = 'W-1'").toInt(), 1);
        // The year keeps the login without its password.
        QCOMPARE(work->scalar("SELECT sFolder FROM Serveri WHERE ServerID = 'SQL'").toString(), QStringLiteral("Web"));
        QCOMPARE(work->scalar("SELECT COALESCE(sPassword, '') FROM Serveri WHERE ServerID = 'SQL'").toString(), QString());
        app::WebKonekcija().clear();
    }

    // A workstation whose password file lost the server's line (the
    // README's blocks for every workstation run, the file then gone): every
    // way in says in the user's words that the role's password for that
    // server is missing and where it is kept, never the driver's words nor
    // a password: the administrator's command, the start dialog's login
    // and the program's own start.
    void missingPasswordIsToldWithWhereItIsKept()
    {
        QVERIFY(booksReady());
        const Shell join = run("peti", siteAndEvery(), (m_serverPassword + '\n').toUtf8());
        QVERIFY2(join.code == 0, qPrintable(join.out + join.err));
        const QString file = home("peti") + "/.config/vrk/pgpass";
        QVERIFY(QFile::remove(file));
        const QString missing = QStringLiteral("nije upisana lozinka korisnika „%1“").arg(m_server.user);
        const auto told = [&](const QString& text) {
            return text.contains(missing) && text.contains(file) && !text.contains(QLatin1String("fe_sendauth"))
                   && !text.contains(QLatin1String("no password supplied")) && !text.contains(m_serverPassword);
        };

        const QString server = "host=" + m_server.host + ";port=" + port() + ";user=" + m_server.user;
        const Shell admin = run("peti", "export PATH=\"$PWD/build/src/app:$PATH\"\nvrkadmin init --data "
                                            + shellQuoted(shared()) + " --pg " + shellQuoted(server) + "\n",
                                {});
        QVERIFY(admin.code != 0);
        QVERIFY2(told(admin.err), qPrintable(admin.out + admin.err));

        becomeUser("peti");
        test::ScriptedMessageService msg;
        {
            frmSQLServersLogin login;
            QString host = m_server.host + ',' + port(), baza = QStringLiteral("VRKSys"), user = m_server.user, pass;
            QTimer::singleShot(0, &login, [&login] {
                QTest::mouseClick(login.findChild<QPushButton*>("cmdOK"), Qt::LeftButton);
                QTest::mouseClick(login.findChild<QPushButton*>("cmdCancel"), Qt::LeftButton);
            });
            login.Prikaz(host, baza, user, pass);
            QVERIFY(!login.bOk);
        }
        QVERIFY2(told(msg.texts().join(u'|')), qPrintable(msg.texts().join(u'|')));

        msg.clear();
        QStringList dialogs;
        QTimer closer;
        closer.setInterval(50);
        connect(&closer, &QTimer::timeout, [&] {
            if (QWidget* dlg = QApplication::activeModalWidget()) {
                dialogs << dlg->objectName();
                dlg->close();
            }
        });
        closer.start();
        const bool started = startAs("peti", "admin", m_demoPassword, "01", m_year);
        closer.stop();
        endProgram();
        QVERIFY(!started);
        const QString shown = msg.texts().join(u'|') + QStringLiteral(" [%1]").arg(dialogs.join(u','));
        QVERIFY2(told(msg.texts().join(u'|')), qPrintable(shown));
    }

    // A workstation that had opened its own demo before it joined the
    // server opens the server's books (or offers them), never its old file.
    void joinedWorkstationOpensTheServersBooks()
    {
        QVERIFY(booksReady());
        const Shell local = run("treci", "export PATH=\"$PWD/build/src/app:$PATH\"\nvrkadmin demo\n", {});
        QVERIFY2(local.code == 0, qPrintable(local.out + local.err));
        becomeUser("treci");
        app::resetIniTableCache();
        const QString section = app::workstationDatabaseSection();
        const QString localFile = MojModul::LokalniIniVrednost("GET", section, "ImeBaze");
        QVERIFY2(localFile.endsWith(".db"), qPrintable(localFile));
        QCOMPARE(MojModul::LokalniIniVrednost("GET", section, "TipKonekcije"), QStringLiteral("JET"));

        const Shell join = run("treci", siteAndEvery(), (m_serverPassword + '\n').toUtf8());
        QVERIFY2(join.code == 0, qPrintable(join.out + join.err));
        // The join forgot the local choice...
        app::resetIniTableCache();
        for (const char* key : {"Knj", "ImeBaze", "TipKonekcije"})
            QVERIFY2(MojModul::LokalniIniVrednost("GET", section, key).isEmpty(), key);

        test::ScriptedMessageService msg;
        bool chooser = false;
        QVERIFY2(startAs("treci", "admin", m_demoPassword, "01", m_year, &chooser), qPrintable(msg.texts().join(u'|')));
        QVERIFY(chooser);
        QVERIFY(working());
        QCOMPARE(working()->dialect(), ado::Dialect::Postgres);
        QCOMPARE(working()->spec().database, QStringLiteral("vrk_01_") + m_year);

        // A remembered local file that comes back (settings copied from
        // before the join) is not taken either: the chooser opens.
        endProgram();
        becomeUser("treci");
        app::resetIniTableCache();
        for (const auto& [key, value] : {std::pair<QString, QString>{"Knj", "01"}, {"ImeBaze", localFile},
                                         {"TipKonekcije", "JET"}})
            MojModul::LokalniIniVrednost("WRITE", section, key, value);
        chooser = false;
        QVERIFY(startAs("treci", "admin", m_demoPassword, "01", m_year, &chooser));
        QVERIFY(chooser);
        QCOMPARE(working()->spec().database, QStringLiteral("vrk_01_") + m_year);
    }

    // A workstation that works on the server's books is pointed at the
    // server again under another address, as when the server moves: the
    // README's blocks for every workstation run with the new VRK_HOST.  The
    // books it had chosen open at the new address, not the old one.
    void workstationPointedAgainOpensItsBooksAtTheNewAddress()
    {
        QVERIFY(booksReady());
        if (!QFileInfo(m_server.host).isDir())
            QSKIP("the test server is not reached through a socket folder");
        QVERIFY(startAs("drugi", "admin", m_demoPassword, "01", m_year));
        endProgram();
        // The same server's socket under a second folder.
        const QString novaAdresa = m_dir.filePath("nova-adresa");
        QVERIFY(QDir().mkpath(novaAdresa));
        const QString socket = QStringLiteral(".s.PGSQL.") + port();
        QVERIFY(QFile::link(QDir(m_server.host).filePath(socket), QDir(novaAdresa).filePath(socket)));
        const QString text = readme();
        const QByteArray lozinka = (m_serverPassword + '\n').toUtf8();
        const Shell opet = run("drugi", siteValues(readmeBlock(text, "site"), novaAdresa) + readmeBlock(text, "every"),
                               lozinka);
        QVERIFY2(opet.code == 0, qPrintable(opet.out + opet.err));
        test::ScriptedMessageService msg;
        const bool otvoren = startAs("drugi", "admin", m_demoPassword, "01", m_year);
        const QString host = working() ? working()->spec().host : QString();
        const QString baza = working() ? working()->spec().database : QString();
        endProgram();
        // The shared settings back at the test server's own address for the cases after.
        const Shell nazad = run("drugi", siteAndEvery(), lozinka);
        QVERIFY2(nazad.code == 0, qPrintable(nazad.out + nazad.err));
        QVERIFY2(otvoren, qPrintable(msg.texts().join(u'|')));
        QCOMPARE(host, novaAdresa);
        QCOMPARE(baza, QStringLiteral("vrk_01_") + m_year);
    }
};

VRK_TEST_MAIN(TstWorkstations)
#include "tst_workstations.moc"
