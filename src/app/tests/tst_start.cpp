// The whole start on a shared data folder made by the administration
// program, with the login and the choice of firm and year scripted; the
// main window it leaves behind, and the end of work from that window.
#include "testsupport/TestMain.h"
#include "app/Module1.h"
#include "app/PrijavaPrompt.h"
#include "app/RunObjects.h"
#include "core/session/Credentials.h"
#include "core/session/DemoPrijava.h"
#include "core/session/PravaKorisnika.h"
#include "core/session/AppState.h"
#include "core/settings/IniVrednost.h"
#include "core/settings/Opcije.h"
#include "core/launch/RunControls.h"
#include "core/session/StartDialogs.h"
#include "core/session/StartServices.h"
#include "core/schema/SystemAdministration.h"
#include "core/settings/SettingsFiles.h"
#include "app/frmMain.h"
#include "db/RunState.h"
#include "platform/ado/Connection.h"
#include "platform/ado/ConnectionSpec.h"
#include "platform/security/LoginPrompt.h"
#include "platform/settings/Registry.h"
#include "reports/engine/DefinitionLoader.h"
#include "reports/engine/Document.h"
#include "reports/engine/Report.h"
#include "ui/dialogs/frmDialog.h"
#include "testsupport/ScriptedMessageService.h"
#include "testsupport/TestDatabase.h"

#include <QtCore/QDir>
#include <QtCore/QDirIterator>
#include <QtCore/QTimer>
#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>
#include <QtGui/QAction>
#include <QtSql/QSqlQuery>
#include <QtTest/QTest>
#include <QtWidgets/QMenu>
#include <QtWidgets/QMenuBar>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLabel>
#include <QtWidgets/QProgressBar>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QMdiArea>
#include <QtWidgets/QMdiSubWindow>

using vrk::app::appState;
using vrk::db::runState;

namespace {

const QString kLozinka = QStringLiteral("Tajna-1234");

class ScriptedLogin : public vrk::security::LoginPrompt
{
public:
    QString password = kLozinka;
    int asked = 0;
    bool askCredentials(const QString&, const QString&, vrk::security::Credentials& answer) override
    {
        if (asked++ > 0)
            return false;
        answer.login = QStringLiteral("admin");
        answer.password = password;
        return true;
    }
    bool askAdministrator(const QString&, const QString&, vrk::security::NewAdministrator&) override { return false; }
};

// Picks firm 01 in the year the fixture made.
class Chooser : public vrk::app::FirmYearChooser
{
public:
    static inline int shown = 0;
    static inline QString year;
    void Prikaz(const QString&, const QVariantList&, const QString&) override
    {
        ++shown;
        vrk::ado::Connection c;
        QVERIFY(c.open(runState().SisKonekcija));
        const QVariant baza = c.scalar(QStringLiteral("SELECT Baza FROM Godine WHERE Sifra = '01' AND Godina = ?"), {year});
        QVERIFY(baza.isValid());
        appState().Godina = year;
        appState().ImeBaze = baza.toString();
        Knjigovodstvo = QStringLiteral("01");
        OK = true;
    }
};

QStringList auditLines(const QString& folder)
{
    QFile f(QDir(folder).filePath(QStringLiteral("vrk.log")));
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(f.readAll()).split(u'\n', Qt::SkipEmptyParts);
}

} // namespace

namespace vrk::test {
QByteArray readFile(const QString& path)
{
    QFile f(path);
    f.open(QIODevice::ReadOnly);
    return f.readAll();
}
} // namespace vrk::test

namespace {

int count(const QStringList& lines, const QString& event, const QString& detail)
{
    int n = 0;
    for (const QString& l : lines) {
        const QStringList f = l.split(u'\t');
        if (f.size() >= 2 && f[f.size() - 2] == event && f.last() == detail)
            ++n;
    }
    return n;
}

} // namespace

class TestStart : public QObject
{
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> home;
    std::unique_ptr<vrk::test::ScriptedMessageService> messages;
    ScriptedLogin login;
    QString shared;
    QString pgName;

    // A shared folder as the administration program leaves it: the system
    // database, the demo firm with this year and its administrator.
    void prepare(int dialect)
    {
        home = std::make_unique<QTemporaryDir>();
        qputenv("XDG_DATA_HOME", home->filePath(QStringLiteral("data")).toLocal8Bit());
        qputenv("XDG_CONFIG_HOME", home->filePath(QStringLiteral("config")).toLocal8Bit());
        qputenv("XDG_STATE_HOME", home->filePath(QStringLiteral("state")).toLocal8Bit());
        runState() = vrk::db::RunState{};
        appState() = vrk::app::AppState{};
        appState().ImePrograma = QStringLiteral("vrk");
        vrk::app::opcije() = vrk::app::Opcije{};
        vrk::app::resetIniTableCache();
        shared = home->filePath(QStringLiteral("data/vrk"));
        const QString server = dialect == 3 ? vrk::test::postgresServerSpec() : QString();
        Chooser::year = QString::number(QDate::currentDate().year());
        vrk::app::SystemAdministration admin(shared, server, [](const QString&) {});
        QVERIFY2(admin.demo(Chooser::year, kLozinka), qPrintable(admin.error()));
        runState() = vrk::db::RunState{};
        vrk::app::resetIniTableCache();
        messages = std::make_unique<vrk::test::ScriptedMessageService>();
        login = ScriptedLogin{};
        vrk::app::runObjects().prompt = &login;
        vrk::app::setFirmYearChooserFactory([] { return std::make_unique<Chooser>(); });
        Chooser::shown = 0;
    }

    // The server keeps what the demo made under fixed names.
    static void dropServerDatabases()
    {
        const QString server = vrk::test::postgresServerSpec();
        if (server.isEmpty())
            return;
        auto spec = vrk::ado::ConnectionSpec::parse(server);
        spec.dialect = vrk::ado::Dialect::Postgres;
        vrk::ado::Connection admin;
        if (!admin.open(spec))
            return;
        for (const QString& db : {QStringLiteral("\"VRKSys\""),
                                  QStringLiteral("vrk_01_%1").arg(QDate::currentDate().year())})
            // clean-up only
            (void)admin.execute(QStringLiteral("DROP DATABASE IF EXISTS ") + db + QStringLiteral(" WITH (FORCE)"));
    }

private slots:
    void init() {}
    void cleanup()
    {
        dropServerDatabases();
        vrk::app::releaseRunObjects();
        vrk::app::runObjects().prompt = nullptr;
        vrk::app::setFirmYearChooserFactory({});
        runState() = vrk::db::RunState{};
        appState() = vrk::app::AppState{};
        messages.reset();
        home.reset();
    }

    void start_data() { vrk::test::addDialectRows(); }
    void start()
    {
        QFETCH(int, dialect);
        if (dialect == 3 && vrk::test::postgresServerSpec().isEmpty())
            QSKIP("VRK_TEST_PG is not set, PostgreSQL case skipped");
        prepare(dialect);
        if (QTest::currentTestFailed())
            return;
        QVERIFY(Module1::Main());
        frmMain* g = Module1::GlavnaForma();
        QVERIFY(g);
        QVERIFY(g->isVisible());
        QCOMPARE(g->windowTitle(), QStringLiteral("Vrk Pro - Demo firma"));
        // The administration program left the embedded demo chosen on this
        // workstation; on a server every workstation chooses it once.
        QCOMPARE(Chooser::shown, dialect == 3 ? 1 : 0);
        QVERIFY(runState().conBaza && runState().conBaza->isOpen());
        QCOMPARE(runState().conSisBaza, nullptr);
        QCOMPARE(appState().KorisnikLogin, QStringLiteral("admin"));
        QCOMPARE(vrk::app::statusPanel() != nullptr, true);
        QCOMPARE(g->lblKnjig()->text(), appState().NaslovKnjigovodstva);
        QVERIFY(g->pbPuni0()->isHidden());

        // The module switches were written with their defaults ...
        const QList<std::pair<const char*, const char*>> defaults{
            {"Fin", "0"}, {"Mat", "0"}, {"Rob", "1"}, {"MP", "0"}, {"Supermarket", "0"}, {"Pumpa", "0"},
            {"Ambalaza", "0"}, {"Proizvodnja", "0"}, {"Blagajna", "0"}};
        for (const auto& [key, value] : defaults)
            QCOMPARE(MojModul::IniVrednost(QStringLiteral("GET"), QStringLiteral("VRK"), QString::fromLatin1(key)),
                     QString::fromLatin1(value));
        QCOMPARE(MojModul::IniVrednost(QStringLiteral("GET"), QStringLiteral("Opsti"), QStringLiteral("IzborFirmePriUlasku")),
                 QStringLiteral("0"));
        // ... and the menus they switch off are hidden.
        for (const char* menu : {"mnuFin0", "mnuProizv0", "mnuRobno_15", "mnuFin_5", "mnuMP_10", "mnuCashFlow"})
            QVERIFY2(!g->akcija(QString::fromLatin1(menu))->isVisible(), menu);
        QVERIFY(g->akcija(QStringLiteral("mnuRobno0"))->isVisible());
        QCOMPARE(count(auditLines(shared), QStringLiteral("Prijava"), QStringLiteral("OK")), 1);

        // "Nastavak rada" keeps everything as it was.
        auto* child = g->mdiArea()->addSubWindow(new QWidget);
        child->show();
        messages->answer(vrk::MsgNo);
        QVERIFY(!g->close());
        QCOMPARE(messages->last().text, QStringLiteral("Izlaz iz programa"));
        QCOMPARE(messages->last().captions, QStringLiteral("Izlaz;Nastavak rada;Arhiviranje"));
        QVERIFY(g->isVisible());
        QCOMPARE(g->mdiArea()->subWindowList().size(), 1);
        QVERIFY(runState().conBaza && runState().conBaza->isOpen());
        QVERIFY(appState().cAudit);
        QCOMPARE(count(auditLines(shared), QStringLiteral("Odjava"), QStringLiteral("OK")), 0);

        // "Izlaz" closes the forms, then releases the run: one logout.
        messages->answer(vrk::MsgYes);
        QVERIFY(g->close());
        QVERIFY(!g->isVisible());
        QVERIFY(g->mdiArea()->subWindowList().isEmpty());
        QCOMPARE(runState().conBaza, nullptr);
        QCOMPARE(appState().cAudit, nullptr);
        QCOMPARE(appState().cUsers, nullptr);
        QCOMPARE(count(auditLines(shared), QStringLiteral("Odjava"), QStringLiteral("OK")), 1);
        g->close();
        QCOMPARE(count(auditLines(shared), QStringLiteral("Odjava"), QStringLiteral("OK")), 1);
        // The window's placement is kept for the next start.
        const auto reg = vrk::app::userRegistry();
        QVERIFY(!reg.value(QStringLiteral("Vrk Pro"), QStringLiteral("Settings"), QStringLiteral("MainWidth")).isEmpty());
        QCOMPARE(reg.value(QStringLiteral("Vrk Pro"), QStringLiteral("Settings"), QStringLiteral("ToolBar")),
                 QStringLiteral("True"));
    }

    // The demo opens logged in: its administrator's password waits in the
    // user's password file, and the login offers it before it would ask.
    void demoLogsIn()
    {
        prepare(1);
        vrk::app::PrijavaPrompt prompt;
        vrk::app::runObjects().prompt = &prompt;
        // Should the login ask after all, its dialog is cancelled at once.
        QTimer guard;
        int dialogs = 0;
        connect(&guard, &QTimer::timeout, [&] {
            if (QWidget* w = QApplication::activeModalWidget()) {
                ++dialogs;
                w->close();
            }
        });
        guard.start(50);
        QVERIFY(Module1::Main());
        QCOMPARE(dialogs, 0);
        QCOMPARE(appState().KorisnikLogin, QStringLiteral("admin"));
        const auto demo = vrk::app::demoPrijava(runState().SisKonekcija, QStringLiteral("admin"));
        QVERIFY(demo);
        QCOMPARE(demo->password, kLozinka);
        // The password file is the user's alone and the settings hold no password.
        const QString pgpass = vrk::app::CredentialStore::defaultPath();
        QCOMPARE(QFile::permissions(pgpass) & (QFile::ReadGroup | QFile::ReadOther), QFile::Permissions());
        QDirIterator it(home->path(), QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString f = it.next();
            if (f != pgpass && (f.endsWith(u".ini")))
                QVERIFY2(!QString::fromUtf8(vrk::test::readFile(f)).contains(kLozinka), qPrintable(f));
        }
    }

    // A choice asked for in the settings comes a second time, with the
    // window on screen.
    void rememberedAndSecondChoice()
    {
        prepare(1);
        runState().PutBaze = shared;
        MojModul::IniVrednost(QStringLiteral("WRITE"), QStringLiteral("Opsti"), QStringLiteral("IzborFirmePriUlasku"),
                              QStringLiteral("1"));
        runState() = vrk::db::RunState{};
        QVERIFY(Module1::Main());
        QCOMPARE(Chooser::shown, 1);
        QCOMPARE(Module1::GlavnaForma()->windowTitle(), QStringLiteral("Vrk Pro - Demo firma"));
    }

    // Options stored in the shared settings reach the program: dates are
    // shown in the stored mask by the dialogs and by a report field with no
    // format of its own, and the menu items that follow an option follow it
    // at the start and again after a change of bookkeeping.
    void optionsReachTheProgram()
    {
        prepare(1);
        runState().PutBaze = shared;
        auto write = [](const char* section, const char* key, const char* value) {
            MojModul::IniVrednost(QStringLiteral("WRITE"), QLatin1String(section), QLatin1String(key), QLatin1String(value));
        };
        write("Maska", "FormatDatuma", "yyyy-mm-dd");
        write("Opsti", "Omra", "1");
        write("Opsti", "OmraWMS", "1");
        write("Opsti", "TasterF7", "FAKTURAUSLUGE");
        auto reg = vrk::app::userRegistry();
        reg.setValue(QStringLiteral("Merolit"), QStringLiteral("Startup"), QStringLiteral("UcitajArtikleStart"),
                     QStringLiteral("False"));
        reg.setValue(QStringLiteral("Merolit"), QStringLiteral("Startup"), QStringLiteral("UcitajPartnereStart"),
                     QStringLiteral("True"));
        runState() = vrk::db::RunState{};
        vrk::app::resetIniTableCache();
        QVERIFY(Module1::Main());
        frmMain* g = Module1::GlavnaForma();
        QVERIFY(g);
        QCOMPARE(runState().FormatDatuma, QStringLiteral("yyyy-mm-dd"));

        // A date typed into a dialog is rewritten in the program's mask.
        frmDialog::Tekst tekst = {
            {QStringLiteral("Datum:"), QStringLiteral("5.3.2024"), 10, QVariant(), QStringLiteral("DATETIME;dd.MM.yyyy")}};
        frmDialog dlg;
        QVERIFY(dlg.pripremi(tekst, QString(), QString()));
        dlg.findChild<QPushButton*>(QStringLiteral("OKButton"))->click();
        QVERIFY(dlg.bOk);
        dlg.upisi(tekst);
        QCOMPARE(tekst[0][1].toString(), QStringLiteral("2024-03-05"));

        // A report field without a format shows a date in the same mask; one
        // with its own format keeps it.
        vrk::reports::ReportError error;
        auto report = vrk::reports::DefinitionLoader::loadFromText(
            "<reports version=\"1\"><report name=\"T\"><section kind=\"reportHeader\" height=\"600\">"
            "<field name=\"d\" value=\"=DateSerial(2024, 3, 5)\" width=\"2000\" height=\"300\"/>"
            "<field name=\"e\" value=\"=DateSerial(2024, 3, 6)\" format=\"dd.mm.yyyy\" top=\"300\" width=\"2000\" "
            "height=\"300\"/></section></report></reports>",
            QStringLiteral("T"), QString(), &error);
        QVERIFY2(report, qPrintable(error.message()));
        vrk::reports::Document doc;
        QCOMPARE(report->render(doc), vrk::reports::RenderStatus::Done);
        QStringList texts;
        for (const auto& page : doc.pages)
            for (const auto& item : page.items)
                if (item.kind == vrk::reports::PageItem::Text)
                    texts << item.text;
        QCOMPARE(texts, (QStringList{QStringLiteral("2024-03-05"), QStringLiteral("06.03.2024")}));

        auto menusFollowTheOptions = [g] {
            QAction* wms = g->akcija(QStringLiteral("mnuIzvKomerc_6"));
            QAction* usluge = g->akcija(QStringLiteral("mnuFin_9"));
            QAction* artikli = g->akcija(QStringLiteral("mnuUcitajArtikleStart"));
            QAction* partneri = g->akcija(QStringLiteral("mnuUcitajPartnereStart"));
            QVERIFY(wms && usluge && artikli && partneri);
            QCOMPARE(wms->text(), QStringLiteral("&6. Porudžba kupca (za WMS)"));
            QVERIFY(usluge->isVisible());
            QVERIFY(!artikli->isChecked());
            QVERIFY(partneri->isChecked());
        };
        menusFollowTheOptions();
        if (QTest::currentTestFailed())
            return;
        // Put back as designed: the change of bookkeeping loads the options
        // again, and the items follow them again.
        g->akcija(QStringLiteral("mnuIzvKomerc_6"))->setText(QStringLiteral("&6. Ponuda"));
        g->akcija(QStringLiteral("mnuFin_9"))->setVisible(false);
        g->akcija(QStringLiteral("mnuUcitajArtikleStart"))->setChecked(true);
        g->akcija(QStringLiteral("mnuOpenDatabase"))->trigger();
        QCOMPARE(Chooser::shown, 1);
        menusFollowTheOptions();
    }

    // A refused login ends the start at once: no message, no window.
    void refusedLogin()
    {
        prepare(1);
        login.password = QStringLiteral("pogresna");
        QVERIFY(!Module1::Main());
        QCOMPARE(Module1::GlavnaForma(), nullptr);
        QVERIFY(messages->shown().isEmpty());
        // The one wrong try is its line; the refused login adds none of its own.
        QCOMPARE(count(auditLines(shared), QStringLiteral("Prijava"), QStringLiteral("Neispravan pokušaj")), 1);
        QCOMPARE(count(auditLines(shared), QStringLiteral("Prijava"), QStringLiteral("Neispravan")), 0);
        QCOMPARE(appState().cUsers, nullptr);
    }

    // A configuration that cannot be read is reported and ends the start:
    // the program does not go on without its default location.
    void unreadableConfigurationEndsTheStart()
    {
        prepare(1);
        {
            vrk::ado::ConnectionSpec spec;
            spec.dialect = vrk::ado::Dialect::Sqlite;
            spec.database = QDir(shared).filePath(QStringLiteral("VRKSys.db"));
            vrk::ado::Connection c;
            QVERIFY(c.open(spec.render()));
            for (const char* t : {"OpcijeVrk", "Opcije"})
                QVERIFY2(c.execute(QStringLiteral("DROP TABLE IF EXISTS %1").arg(QLatin1String(t))),
                         qPrintable(c.lastErrorText()));
        }
        QVERIFY(!Module1::Main());
        const QStringList poruke = messages->texts();
        // The error report names the reason; the end of the start follows it.
        QVERIFY2(poruke.value(0).contains(QStringLiteral("Konfiguracija firme nije učitana iz sistemske baze.")),
                 qPrintable(poruke.join(u'|')));
        QCOMPARE(appState().cUsers, nullptr);
    }

    // F12 closes the child forms, chooses again and reloads.
    void changeOfBookkeeping()
    {
        prepare(1);
        QVERIFY(Module1::Main());
        frmMain* g = Module1::GlavnaForma();
        g->mdiArea()->addSubWindow(new QWidget)->show();
        Chooser::shown = 0;
        g->akcija(QStringLiteral("mnuOpenDatabase"))->trigger();
        QCOMPARE(Chooser::shown, 1);
        QVERIFY(g->mdiArea()->subWindowList().isEmpty());
        QVERIFY(runState().conBaza && runState().conBaza->isOpen());
        QCOMPARE(g->windowTitle(), QStringLiteral("Vrk Pro - Demo firma"));
    }

    // The demo as its run command starts it: the administrator is a
    // superuser, so the menus follow the module switches (only goods on)
    // and every item the rights decide is open to him.
    void demoAdministratorMenus()
    {
        prepare(1);
        QVERIFY(Module1::Main());
        frmMain* g = Module1::GlavnaForma();
        QVERIFY(g);
        QStringList vidljivi;
        const auto vrh = g->menuBar()->actions();
        for (QAction* a : vrh)
            if (a->isVisible())
                vidljivi << a->objectName();
        QCOMPARE(vidljivi, (QStringList{"mnuRobno0", "mnuKomerc0", "mnuPdv0", "mnuSifarnici", "mnuOpcije0",
                                        "mnuWindow", "mnuHelp", "mnuFileExit"}));
        // Each top menu opens with its items.
        for (QAction* a : vrh) {
            if (!a->isVisible())
                continue;
            QMenu* m = a->menu();
            m->popup(g->mapToGlobal(QPoint(0, 0)));
            QTRY_VERIFY2(m->isVisible(), qPrintable(a->objectName()));
            QVERIFY(!m->actions().isEmpty());
            m->hide();
        }
        QStringList robno;
        const auto stavke = g->findChild<QMenu*>(QStringLiteral("mnuRobno0"))->actions();
        for (QAction* a : stavke)
            if (a->isVisible() && !a->isSeparator())
                robno << a->text() + (a->isEnabled() ? QString() : QStringLiteral(" (x)"));
        QCOMPARE(robno, (QStringList{QStringLiteral("&1. Kalkulacija robe VP"), QStringLiteral("&Porudžbe kupaca"),
                                     QStringLiteral("&Profakture"), QStringLiteral("&Otpremnice"),
                                     QStringLiteral("Dostavnica za &Poslovnu jedinicu"),
                                     QStringLiteral("&2. Fakturisanje"), QStringLiteral("&3. Dokumenti ulaz/izlaz"),
                                     QStringLiteral("&4. Dokumenti robnog"), QStringLiteral("&6. Popis i nivelacije"),
                                     QStringLiteral("&7. Izveštaji"), QStringLiteral("&8. Knjige")}));
        for (const char* i : {"mnuAdmin", "mnuSQL", "mnuSQLu", "mnuBroj", "mnuSif_0", "mnuSif_10", "mnuSif_11",
                              "mnuOpenDatabase", "Artikli", "Partneri", "Kasa"}) {
            QAction* a = g->akcija(QString::fromLatin1(i));
            QVERIFY2(a->isVisible() && a->isEnabled(), i);
        }
        const auto& p = vrk::app::prava();
        QVERIFY(p.PravoSuperuser && p.PravoNabavneCene && p.PravoCeneVP && p.PravoPromenaNabCeneMP);
        // Restricting rights bind an administrator only when given to him.
        QVERIFY(!p.PravoZabranaMinusVP);
        messages->answer(vrk::MsgYes);
        QVERIFY(g->close());
    }
};

VRK_TEST_MAIN(TestStart)
#include "tst_start.moc"
