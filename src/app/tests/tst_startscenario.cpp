// The start headless, up to the choice of firm and year: a user limited to
// firm 02 on a workstation that remembers firm 01 is offered only firm 02
// after his login; three wrong passwords end the start with the audit
// lines and no main window; the system database holds no password.
#include "testsupport/TestMain.h"
#include "core/session/AppState.h"
#include "core/settings/IniVrednost.h"
#include "core/session/ServerSetup.h"
#include "core/session/StartLogin.h"
#include "core/schema/SystemAdministration.h"
#include "core/session/SystemDatabase.h"
#include "app/start/StartForms.h"
#include "db/RunState.h"
#include "platform/grid/DataGrid.h"
#include "platform/security/Audit.h"
#include "platform/security/LoginPrompt.h"
#include "platform/security/Users.h"
#include "testsupport/ScriptedMessageService.h"

#include <QtCore/QCryptographicHash>
#include <QtCore/QTemporaryDir>
#include <QtCore/QTimer>
#include <QtTest/QTest>
#include <QtCore/QFile>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMainWindow>
#include <QtWidgets/QPushButton>

using namespace vrk;

namespace {

// Stands in for the login dialog: each request gets the same login and password and is never
// cancelled, so a refused login is repeated until the caller gives up. The counter shows how often
// that was.
class Prompt : public security::LoginPrompt
{
public:
    QString login, password;
    int asked = 0;
    bool askCredentials(const QString&, const QString&, security::Credentials& a) override
    {
        ++asked;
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
        // Stopped before act runs, so the action happens once, and released with deleteLater()
        // because the timer is still inside its own signal.
        timer->stop();
        timer->deleteLater();
        act(w);
    });
    timer->start();
}

} // namespace

// initTestCase makes the firms and users once for the whole class; init() then clears the
// process-wide state before each test, so no login or choice of firm carries over.
class TstStartScenario : public QObject
{
    Q_OBJECT
    QTemporaryDir m_dir;

    QString shared() const { return m_dir.filePath("deljeno"); }

private slots:
    void initTestCase()
    {
        // Set before anything reads settings, so that configuration, data and state all stay in
        // the temporary folder.
        qputenv("XDG_CONFIG_HOME", m_dir.filePath("config").toUtf8());
        qputenv("XDG_DATA_HOME", m_dir.filePath("data").toUtf8());
        qputenv("XDG_STATE_HOME", m_dir.filePath("state").toUtf8());
        app::SystemAdministration admin(shared(), QString(), [](const QString&) {});
        QVERIFY2(admin.init(), qPrintable(admin.error()));
        QVERIFY(admin.addFirm("01", "Mesara"));
        QVERIFY(admin.addFirm("02", "Pekara"));
        QVERIFY(admin.addYear("01", "2025"));
        QVERIFY2(admin.addYear("02", "2025"), qPrintable(admin.error()));
        QVERIFY(admin.addUser("admin", "Administrator", true, {}, [] { return QStringLiteral("admin-lozinka-1"); }));
        // The list holds the firms the user may open: ana gets 02 alone. Her password comes from
        // the callback, and systemDatabaseHoldsNoPassword() later looks for it in the file.
        QVERIFY(admin.addUser("ana", "Ana Anić", false, {"02"}, [] { return QStringLiteral("ana-lozinka-9"); }));
        // OtvoriKnj() brings up frmKnj although no test here creates one; the forms have to be
        // registered before it is called.
        app::registerStartForms();
    }

    // A fresh start of the program on this workstation.
    void init()
    {
        db::runState() = db::RunState();
        app::appState() = app::AppState();
        // The workstation remembers firm 01, which ana may not open. It is written anew before
        // each test because a successful choice replaces it with "02".
        MojModul::LokalniIniVrednost("WRITE", "Vrk ProBaza", "Knj", "01");
        MojModul::LokalniIniVrednost("WRITE", "Vrk ProBaza", "Godina", "2025");
        QVERIFY(MojModul::VidiServer(false));
        // PutBaze was cleared with the run state above, so the folder found here is the one
        // VidiServer() took from the settings.
        QCOMPARE(db::runState().PutBaze, shared());
    }

    void limitedUserIsOfferedOnlyHisFirm()
    {
        security::Users users;
        security::Audit audit;
        Prompt prompt;
        prompt.login = "ana";
        prompt.password = "ana-lozinka-9";
        users.setPrompt(&prompt);
        test::ScriptedMessageService msg;
        // The login comes before the choice of firm, since the list offered depends on who is
        // logged in.
        QVERIFY(app::prijaviKorisnika(users, audit));
        QCOMPARE(app::appState().KorisnikLogin, QStringLiteral("ana"));

        QStringList offered;
        QString preset;
        // Set up before OtvoriKnj(), which waits for the dialog. What the list and the code box
        // held is copied out, because the dialog is closed by the time it is compared.
        whenShown("frmKnj", [&](QWidget* dlg) {
            auto* grid = dlg->findChild<DataGrid*>("lista");
            for (int r = 0; r < grid->rowCount(); ++r)
                offered << grid->viewModel()->index(r, 0).data().toString();
            preset = dlg->findChild<QLineEdit*>("txtKnj")->text();
            dlg->findChild<QLineEdit*>("txtGodina")->setText("2025");
            dlg->findChild<QPushButton*>("cmdOk")->click();
        });
        QVERIFY(MojModul::OtvoriKnj(false));
        QCOMPARE(offered, QStringList{"02"});
        QCOMPARE(preset, QStringLiteral("02"));
        QCOMPARE(app::appState().SifraFirme, QStringLiteral("02"));
        QCOMPARE(app::appState().NaslovKnjigovodstva, QStringLiteral("Pekara 02 / 2025"));
        // The remembered firm has moved from 01 to the one just chosen.
        QCOMPARE(MojModul::LokalniIniVrednost("GET", "Vrk ProBaza", "Knj"), QStringLiteral("02"));
        QVERIFY(app::appState().ImeBaze.endsWith("VRK02_2025.db"));
        QVERIFY(msg.shown().isEmpty());
    }

    void threeWrongPasswordsEndTheStart()
    {
        security::Users users;
        security::Audit audit;
        Prompt prompt;
        prompt.login = "ana";
        prompt.password = "pogresna-lozinka";
        users.setPrompt(&prompt);
        test::ScriptedMessageService msg;
        QVERIFY(!app::prijaviKorisnika(users, audit));
        // The prompt would go on answering for ever, so the count of 3 is the limit kept by
        // prijaviKorisnika().
        QCOMPARE(prompt.asked, 3);
        QVERIFY(!users.isLoggedIn());
        QFile log(audit.FileName());
        QVERIFY2(log.open(QIODevice::ReadOnly), qPrintable(audit.FileName()));
        const QStringList lines = QString::fromUtf8(log.readAll()).split('\n', Qt::SkipEmptyParts);
        // One line per wrong try, each under the login typed, and none more.
        const QStringList odbijeni = lines.filter(QStringLiteral("Neispravan"));
        QCOMPARE(odbijeni.size(), 3);
        // Fields are separated by tabs, and only the end of the line is compared: login, action
        // and outcome.
        for (const QString& l : odbijeni)
            QVERIFY2(l.endsWith(QStringLiteral("ana\tPrijava\tNeispravan pokušaj")), qPrintable(l));
        for (QWidget* w : QApplication::topLevelWidgets())
            QVERIFY(!qobject_cast<QMainWindow*>(w));
    }

    void systemDatabaseHoldsNoPassword()
    {
        QFile f(shared() + "/VRKSys.db");
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QByteArray bytes = f.readAll();
        // Shows that the password hashes really are in this file. Without it the searches below
        // would also pass on a file that holds no users.
        QVERIFY(bytes.contains("$argon2id$"));
        for (const QByteArray password : {QByteArray("ana-lozinka-9"), QByteArray("admin-lozinka-1")}) {
            QVERIFY(!bytes.contains(password));
            // Looks for unsalted digests in hexadecimal too, so that a password stored as a plain
            // MD5, SHA-1 or SHA-256 text would be found.
            for (auto alg : {QCryptographicHash::Md5, QCryptographicHash::Sha1, QCryptographicHash::Sha256})
                QVERIFY(!bytes.contains(QCryptographicHash::hash(password, alg).toHex()));
        }
    }
};

VRK_TEST_MAIN(TstStartScenario)
#include "tst_startscenario.moc"
