// Small services of the start and the main window: file versions and the
// daily notice of a newer program, writable folders, closing all forms,
// selecting an input's text and the shut-down question.
#include "testsupport/TestMain.h"
#include "core/session/AppState.h"
#include "core/util/ComputerPower.h"
#include "core/util/FileVersion.h"
#include "core/util/FormUtilities.h"
#include "core/settings/SettingsFiles.h"
#include "core/util/SystemFolders.h"
#include "db/DbInfo.h"
#include "platform/settings/Registry.h"
#include "platform/shell/DetachedProcess.h"

#include "SettingsFixture.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QProcess>
#include <QtCore/QStandardPaths>
#include <QtGui/QScreen>
#include <QtTest/QTest>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileDevice>
#include <QtCore/QPointer>
#include <QtCore/QProcessEnvironment>
#include <QtWidgets/QDialog>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMainWindow>
#include <QtWidgets/QMdiArea>
#include <QtWidgets/QMdiSubWindow>

#include <unistd.h>

using vrk::test::SettingsFixture;

namespace {
// Built at run time: a stamp written out here would sit in this test's own
// file before the program's real one.
QByteArray stamp(const char* version)
{
    // The key is joined from two literals while the program runs, so the compiled test holds them
    // only as separate pieces.
    return QByteArray("VRK-FILE-") + "VERSION:" + version;
}

// A form that will not be closed (unsaved work, say).
class Stubborn : public QWidget
{
protected:
    // An ignored close event makes close() return false and leaves the widget open.
    void closeEvent(QCloseEvent* e) override { e->ignore(); }
};
} // namespace

// The fixture gives every slot its own home, shared folder and message service, so files, registry
// values and messages do not carry over.
class TestStartupUtilities : public QObject
{
    Q_OBJECT

    std::unique_ptr<SettingsFixture> f;

private slots:
    void init() { f = std::make_unique<SettingsFixture>(); }
    void cleanup()
    {
        f.reset();
        // shutdownAsksFirst installs a starter that refers to its own local list, so it is removed
        // before another slot can call it.
        vrk::shell::setDetachedStarter({});
    }

    void fileVersions_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<bool>("hasVersion");
        QTest::addColumn<int>("major");
        QTest::addColumn<int>("minor");
        QTest::addColumn<bool>("updater");
        // The first literal is split because E is a hex digit and would be read as part of the \x
        // escape. The length 4 is given because the tail begins with a zero byte, where a plain C
        // string would end. The third number of 1.1.0 is not reported.
        QTest::newRow("1.1") << QByteArray("\x7f" "ELF...") + stamp("1.1.0") + QByteArray("\0...", 4) << true << 1 << 1 << true;
        // The updater needs a version above 1.0: this row and 0.9 give false, while 1.1, 2.0 and
        // 3.12 give true.
        QTest::newRow("exactly 1.0") << stamp("1.0") << true << 1 << 0 << false;
        QTest::newRow("2.0") << stamp("2.0") << true << 2 << 0 << true;
        QTest::newRow("0.9") << stamp("0.9") << true << 0 << 9 << false;
        // A key followed by no digits must not end the search; the next stamp in the file counts,
        // giving 3 and 12.
        QTest::newRow("key without number, then a stamp")
            << stamp("x ") + stamp("3.12") << true << 3 << 12 << true;
        QTest::newRow("no stamp") << QByteArray("nista") << false << -1 << -1 << false;
        QTest::newRow("empty file") << QByteArray() << false << -1 << -1 << false;
    }

    void fileVersions()
    {
        QFETCH(QByteArray, content);
        QFETCH(bool, hasVersion);
        QFETCH(int, major);
        QFETCH(int, minor);
        QFETCH(bool, updater);
        const QString path = f->path(QStringLiteral("program"));
        SettingsFixture::writeBytes(path, content);
        // Rows without a stamp expect -1 in both numbers, so a failed search must not leave 0
        // behind, which could pass for a version.
        int ma = -1, mi = -1;
        QCOMPARE(Module1::VerzijaFajla(path, ma, mi), hasVersion);
        QCOMPARE(ma, major);
        QCOMPARE(mi, minor);
        QCOMPARE(Module1::PostojiProgramZaAzuriranje(path), updater);
        // A file that does not exist is a plain no.
        QVERIFY(!Module1::PostojiProgramZaAzuriranje(f->path(QStringLiteral("nema"))));
    }

    void ownFileCarriesTheProgramVersion()
    {
        int major = -1, minor = -1;
        QVERIFY(Module1::VerzijaFajla(QCoreApplication::applicationFilePath(), major, minor));
        // section keeps the first two parts of the version, so a text like 4.5.6 would be compared
        // as 4.5, the same two numbers VerzijaFajla reports.
        QCOMPARE(QStringLiteral("%1.%2").arg(major).arg(minor),
                 QString::fromLatin1(vrk::db::programVersion()).section(QLatin1Char('.'), 0, 1));
    }

    void newerProgramIsAnnouncedOncePerDay()
    {
        // The same name is used below for the file in the shared folder, which is where
        // PokreniAzuriranje looks for a newer program.
        vrk::app::appState().ImePrograma = QStringLiteral("vrk");
        auto registry = vrk::app::userRegistry();
        // Reads the registry anew at each call, so it shows what the last PokreniAzuriranje left
        // there.
        const auto lastCheck = [&] {
            return registry.value(QStringLiteral("Merolit"), QStringLiteral("Azuriranje"),
                                  QStringLiteral("PosljednjaProvjera"));
        };
        // No program in the shared folder: nothing remembered, so the next start looks again.
        Module1::PokreniAzuriranje();
        QCOMPARE(lastCheck(), QString());

        SettingsFixture::writeBytes(QDir(f->shared).filePath(QStringLiteral("vrk")), stamp("9.3.1"));
        Module1::PokreniAzuriranje();
        // The date is remembered as text in yyyyMMdd form. The second call on the same day finds
        // it and stays quiet, so the message count remains 1.
        QCOMPARE(lastCheck(), QDate::currentDate().toString(QStringLiteral("yyyyMMdd")));
        QCOMPARE(f->messages.shown().size(), 1);
        QVERIFY(f->messages.last().text.startsWith(QStringLiteral("Na serveru je postavljena nova verzija programa (9.3)")));
        Module1::PokreniAzuriranje();
        QCOMPARE(f->messages.shown().size(), 1);

        // The same version as ours: no notice.
        registry.setValue(QStringLiteral("Merolit"), QStringLiteral("Azuriranje"), QStringLiteral("PosljednjaProvjera"),
                          QStringLiteral("20000101"));
        // The remembered day was set back to an old one just above. Without that, the daily limit
        // alone would keep the program quiet and the version comparison would not be tested.
        SettingsFixture::writeBytes(QDir(f->shared).filePath(QStringLiteral("vrk")), stamp("1.0.2"));
        Module1::PokreniAzuriranje();
        QCOMPARE(f->messages.shown().size(), 1);
    }

    void folders()
    {
        QVERIFY(MojModul::FolderDozvoljavaUpis(f->home.path()));
        // Trying whether a folder can be written must leave no file behind in it.
        QCOMPARE(QDir(f->home.path()).entryList(QDir::Files).size(), 0);
        QVERIFY(!MojModul::FolderDozvoljavaUpis(f->path(QStringLiteral("nema"))));
        // Root may write regardless of the permission bits, so the read-only folder proves
        // something only for an ordinary user.
        if (::geteuid() != 0) {
            const QString ro = f->path(QStringLiteral("samocitanje"));
            QDir().mkpath(ro);
            QFile::setPermissions(ro, QFileDevice::ReadOwner | QFileDevice::ExeOwner);
            QVERIFY(!MojModul::FolderDozvoljavaUpis(ro));
        }
        const QString system = MojModul::SistemskiFolder();
        // Either empty or ending in a slash, so that a file name can be appended directly.
        QVERIFY(system.isEmpty() || system.endsWith(QLatin1Char('/')));
        QVERIFY(!MojModul::RegistrujDll(f->path(QStringLiteral("VRKSecurity.dll"))));
    }

    void closingAllForms()
    {
        QMainWindow main;
        main.setObjectName(QStringLiteral("frmMain"));
        auto* area = new QMdiArea;
        main.setCentralWidget(area);
        // A QPointer turns null when its object is deleted, which lets the checks tell a deleted
        // window from one that is merely hidden. The sub-window that QMdiArea makes around a
        // widget is deleted on closing.
        QPointer<QMdiSubWindow> child = area->addSubWindow(new QWidget);
        QPointer<QMdiSubWindow> stubborn = area->addSubWindow(new Stubborn);
        main.show();
        child->show();
        stubborn->show();
        auto* dialog = new QDialog;
        dialog->setAttribute(Qt::WA_DeleteOnClose);
        dialog->show();
        QPointer<QDialog> guard(dialog);

        MojModul::ZatvoriForme(true);
        // Deletion on close is only posted as an event. No event loop runs here, so the events are
        // delivered by hand; without this line child and guard would still be set.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(main.isVisible());
        QVERIFY(!child);
        QVERIFY(!guard);
        // The form that refuses to close stays, and it must not keep ZatvoriForme from closing the
        // others.
        QVERIFY(stubborn && stubborn->isVisible());

        // With false the main window is closed as well, even though the stubborn form inside it
        // has refused.
        MojModul::ZatvoriForme(false);
        QVERIFY(!main.isVisible());
    }

    void selectingText()
    {
        QLineEdit edit(QStringLiteral("12345"));
        MojModul::OznaciTekst(&edit, false);
        QCOMPARE(edit.selectedText(), QStringLiteral("12345"));
        const QColor before = edit.palette().color(QPalette::Base);
        // Makes sure the field is not already in this colour, otherwise the check after the second
        // call would prove nothing.
        QCOMPARE(before == QColor(0, 255, 255), false);
        MojModul::OznaciTekst(&edit, true);
        QCOMPARE(edit.palette().color(QPalette::Base), QColor(0, 255, 255));
        // A null field must be accepted without a crash.
        MojModul::OznaciTekst(nullptr, true);
    }

    // A bare X server has no window manager to maximise the window: the
    // test runs itself once more on a private one and looks there.
    void maximisedWithoutWindowManager()
    {
        // The variable is set only for the copy this slot starts below. That copy does the real
        // check and returns, so it does not start a further copy.
        if (qEnvironmentVariableIsSet("VRK_BARE_X")) {
            QMainWindow w;
            w.setGeometry(30, 40, 200, 150);
            vrk::app::prikaziMaksimizovano(w);
            QVERIFY(QTest::qWaitForWindowExposed(&w));
            // The X server reports size changes asynchronously, so the window gets a moment to
            // settle before its geometry is read.
            QTest::qWait(200);
            // Starting from 200 by 150 at (30, 40), the window must cover the whole available area
            // although no window manager is there to resize it.
            QCOMPARE(w.geometry(), w.screen()->availableGeometry());
            QVERIFY(w.isMaximized());
            return;
        }
        const QString xvfb = QStandardPaths::findExecutable("Xvfb");
        if (xvfb.isEmpty())
            QSKIP("no Xvfb to stand for a bare X server");
        QProcess server;
        // With -displayfd the server picks a free display number itself and writes it to
        // descriptor 1, its standard output, so it cannot clash with a display already running.
        server.start(xvfb, {"-displayfd", "1", "-nolisten", "tcp", "-screen", "0", "800x600x24"});
        QVERIFY(server.waitForStarted());
        // It names its display once it listens; a loaded machine may take a while.
        QByteArray display;
        // The number may come in pieces, so reading goes on until the line end. The 60 seconds
        // apply to each wait; if the server ends or stays silent, the loop stops too.
        while (!display.endsWith('\n') && server.waitForReadyRead(60000))
            display += server.readAllStandardOutput();
        display = display.trimmed();
        QVERIFY2(!display.isEmpty(), server.readAllStandardError().constData());
        QProcess child;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("VRK_BARE_X", "1");
        // The copy must talk to the X server even when the outer run uses another platform plugin.
        env.insert("QT_QPA_PLATFORM", "xcb");
        // The server writes the bare number, so 5 becomes :5.
        env.insert("DISPLAY", ":" + QString::fromLatin1(display));
        child.setProcessEnvironment(env);
        // Naming the slot makes the copy run this one alone.
        child.start(QCoreApplication::applicationFilePath(), {"maximisedWithoutWindowManager"});
        const bool finished = child.waitForFinished(30000);
        // The server is stopped before the results are checked, because a failing QVERIFY returns
        // from the slot at once.
        server.terminate();
        server.waitForFinished(5000);
        QVERIFY(finished);
        QVERIFY2(child.exitCode() == 0, child.readAllStandardOutput().constData());
    }

    void shutdownAsksFirst()
    {
        QList<QStringList> started;
        vrk::shell::setDetachedStarter([&](const QString& program, const QStringList& args) {
            started << (QStringList{program} + args);
            return true;
        });
        f->messages.answer(vrk::MsgNo);
        MojModul::IskljuciRacunar();
        // After No nothing may have been started, although the question itself was shown.
        QCOMPARE(started.size(), 0);
        QCOMPARE(f->messages.last().text, QStringLiteral("Isključi kompjuter (Shut Down)"));
        QCOMPARE(f->messages.last().title, QStringLiteral("Sistem"));
        QCOMPARE(f->messages.last().style, vrk::MsgYesNo | vrk::MsgQuestion);

        f->messages.answer(vrk::MsgYes);
        MojModul::RestartujRacunar();
        QCOMPARE(f->messages.last().text, QStringLiteral("Restartuj kompjuter"));
        // Exactly one command in the list: the refused shut-down added nothing, and the confirmed
        // restart added the program with its single argument.
        QCOMPARE(started, QList<QStringList>({{"systemctl", "reboot"}}));
    }
};

VRK_TEST_MAIN(TestStartupUtilities)
#include "tst_startuputilities.moc"
