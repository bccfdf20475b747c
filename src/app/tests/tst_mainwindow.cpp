// The main window's shell, the about box and the splash window, headless.
#include "app/Module1.h"
#include "core/session/AppState.h"
#include "core/settings/ModulskiPrekidaci.h"
#include "core/settings/SettingsFiles.h"
#include "app/frmAbout.h"
#include "app/frmMain.h"
#include "app/frmSplash.h"
#include "db/RunState.h"
#include "platform/settings/Registry.h"
#include "platform/shell/DesktopOpener.h"
#include "platform/widgets/Twips.h"
#include "core/settings/IniVrednost.h"
#include "testsupport/ScriptedMessageService.h"

#include <QtCore/QTemporaryDir>
#include <QtCore/QUrl>
#include <QtGui/QAction>
#include <QtTest/QtTest>
#include <QtWidgets/QLabel>
#include <QtWidgets/QMenu>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QProgressBar>
#include <QtWidgets/QStatusBar>

class TestMainWindow : public QObject
{
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> home;
    std::unique_ptr<vrk::test::ScriptedMessageService> messages;
    QList<QUrl> opened;
    bool opens = true;

private slots:
    void init()
    {
        home = std::make_unique<QTemporaryDir>();
        qputenv("XDG_DATA_HOME", home->filePath(QStringLiteral("data")).toLocal8Bit());
        qputenv("XDG_CONFIG_HOME", home->filePath(QStringLiteral("config")).toLocal8Bit());
        vrk::db::runState() = vrk::db::RunState{};
        vrk::db::runState().PutBaze = home->filePath(QStringLiteral("data/vrk"));
        QDir().mkpath(vrk::db::runState().PutBaze);
        vrk::app::appState() = vrk::app::AppState{};
        vrk::app::resetIniTableCache();
        messages = std::make_unique<vrk::test::ScriptedMessageService>();
        opened.clear();
        opens = true;
        vrk::shell::setDesktopOpener([this](const QUrl& u) {
            opened << u;
            return opens;
        });
    }
    void cleanup()
    {
        vrk::shell::setDesktopOpener({});
        MojModul::setArhiviranje({});
        messages.reset();
        home.reset();
    }

    void splash()
    {
        frmSplash s;
        QCOMPARE(s.findChild<QLabel*>("lblVersion")->text(), QStringLiteral("Verzija 1.0.0"));
        QCOMPARE(s.findChild<QLabel*>("lblComments")->text(),
                 QStringLiteral("Programski paket za Finansijsko i Robno knjigovodstvo"));
        QVERIFY(s.windowFlags() & Qt::FramelessWindowHint);
        QVERIFY(!frmSplash::slika().isNull());
    }

    // The links open what their tags hold, whatever they show.
    void aboutLinks()
    {
        MojModul::IniVrednost(QStringLiteral("WRITE"), QStringLiteral("Opsti"), QStringLiteral("PodrskaHost"),
                              QStringLiteral("https://pomoc.primer.example"));
        frmAbout a;
        QCOMPARE(a.windowTitle(), QStringLiteral("O Programu"));
        QCOMPARE(a.findChild<QLabel*>("lblTitle")->text(), QStringLiteral("Vrk Pro"));
        QCOMPARE(a.findChild<QLabel*>("lblVersion")->text(), QStringLiteral("Verzija 1.0.0"));
        QCOMPARE(a.findChild<QLabel*>("lblWeb_2")->text(), QStringLiteral("Preuzmi - VrkPodrška"));
        QCOMPARE(a.findChild<QLabel*>("lblWeb_1")->toolTip(), QStringLiteral("Pošalji email sa pitanjem u Merolit"));
        QTest::mouseClick(a.findChild<QLabel*>("lblWeb_2"), Qt::LeftButton);
        QTest::mouseClick(a.findChild<QLabel*>("lblWeb_1"), Qt::LeftButton);
        QTest::mouseClick(a.findChild<QLabel*>("Image1"), Qt::LeftButton);
        QCOMPARE(opened, QList<QUrl>({QUrl("https://pomoc.primer.example/Podrska"),
                                      QUrl("mailto:podrska@merolit.example"), QUrl("https://www.merolit.example")}));
        // The defaults went into the shared settings.
        QCOMPARE(MojModul::IniVrednost(QStringLiteral("GET"), QStringLiteral("Opsti"), QStringLiteral("PodrskaEmail")),
                 QStringLiteral("podrska@merolit.example"));
        QVERIFY(messages->shown().isEmpty());

        opens = false;
        a.otvoriLink(0);
        QCOMPARE(messages->last().title, QStringLiteral("Otvaranje URL-a"));
        QCOMPARE(messages->last().style, int(vrk::MsgExclamation));
        a.findChild<QPushButton*>("cmdSysInfo")->click();
        QCOMPARE(messages->last().text, QStringLiteral("System Information Is Unavailable At This Time"));
    }

    void menusAndSwitches()
    {
        frmMain g;
        const QList<std::pair<const char*, const char*>> named{
            {"mnuFin0", "&Finansijsko"}, {"mnuEBank", "&Učitavanje izvoda"}, {"mnuOs0", "&Osnovna Sredstva"},
            {"mnuCashFlow", "&Cash Flow"}, {"mnuMP_10", "&9. Supermarket"}, {"mnuRobno_15", "&Ambalaža"},
            {"mnuFin_5", "&Blagajna"}, {"mnuProizv0", "Pr&oizvodnja"}, {"mnuOpenDatabase", "Izbor knjigovodstva..."},
            {"mnuHelpAbout", "&O programu"}, {"tabela", "Tabela"}};
        for (const auto& [name, caption] : named) {
            QAction* a = g.akcija(QString::fromLatin1(name));
            QVERIFY2(a, name);
            QCOMPARE(a->text(), QString::fromUtf8(caption));
        }
        QCOMPARE(g.akcija("mnuOpenDatabase")->shortcut(), QKeySequence(Qt::Key_F12));
        QVERIFY(!g.akcija("mnuCashFlow")->isVisible());
        QVERIFY(!g.akcija("SifreBarkod")->isVisible());
        QVERIFY(g.pbPuni0()->isHidden());

        vrk::app::MeniPoPrekidacima m;
        m.mnuFin0 = false;
        m.mnuCashFlow = true;
        g.primeniPrekidace(m);
        QVERIFY(!g.akcija("mnuFin0")->isVisible());
        QVERIFY(g.akcija("mnuCashFlow")->isVisible());
        QVERIFY(g.akcija("mnuProizv0")->isVisible());  // untouched

        int f12 = 0;
        g.izborKnjigovodstva = [&] { ++f12; };
        g.akcija("mnuOpenDatabase")->trigger();
        QTest::mouseClick(g.lblKnjig(), Qt::LeftButton);
        QCOMPARE(f12, 2);
    }

    // The placement stored at the end is where the next load puts it; the
    // bars come back from the user's options.
    void placementAndArchiving()
    {
        auto reg = vrk::app::userRegistry();
        reg.setValue("Vrk Pro", "Settings", "MainLeft", "1500");
        reg.setValue("Vrk Pro", "Settings", "MainWidth", "9000");
        reg.setValue("Vrk Pro", "Opcije", "StatusBar", "False");
        frmMain g;
        g.Ucitaj();
        QCOMPARE(g.geometry().left(), vrk::twipsToPixelsX(1500));
        QCOMPARE(g.geometry().width(), vrk::twipsToPixelsX(9000));
        QVERIFY(g.statusBar()->isHidden());
        g.show();
        g.move(vrk::twipsToPixelsX(3000), g.y());

        int backups = 0;
        MojModul::setArhiviranje([&] { ++backups; });
        messages->answer(vrk::MsgCancel);  // "Arhiviranje"
        QVERIFY(g.close());
        QCOMPARE(backups, 1);
        QCOMPARE(reg.value("Vrk Pro", "Settings", "MainLeft"), QString::number(vrk::pixelsToTwipsX(g.geometry().left())));
        QCOMPARE(reg.value("Vrk Pro", "Settings", "StatusBar"), QStringLiteral("False"));
    }
};

QTEST_MAIN(TestMainWindow)
#include "tst_mainwindow.moc"
