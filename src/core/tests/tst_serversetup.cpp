// Server and network set-up: values from the workstation file, the one-time
// move from the old registry place, the dialog when nothing is stored or
// when asked, a bad network flag, and an unreachable shared folder.
#include "testsupport/TestMain.h"
#include "core/settings/AppPaths.h"
#include "core/session/AppState.h"
#include "core/settings/IniVrednost.h"
#include "core/session/ServerSetup.h"
#include "core/settings/SettingsFiles.h"
#include "core/session/StartDialogs.h"
#include "db/RunState.h"
#include "platform/settings/Registry.h"
#include "testsupport/ScriptedMessageService.h"

#include <QtCore/QTemporaryDir>
#include <QtTest/QTest>

using namespace vrk;

// Each slot runs against its own temporary home with fresh run and application state. m_dialogs
// counts how often the set-up dialog was asked for, and m_answer decides what that dialog does.
class TstServerSetup : public QObject
{
    Q_OBJECT
    std::unique_ptr<QTemporaryDir> m_dir;
    int m_dialogs = 0;
    // Without a value the dialog counts as cancelled; with one, the dialog stores it.
    std::optional<app::ServerParameters> m_answer;

    // Reads the stored value itself, so a slot can tell what was written down from what VidiServer
    // merely put into memory.
    static QString local(const char* key)
    {
        return MojModul::LokalniIniVrednost("GET", "Vrk ProSERVER", QString::fromLatin1(key));
    }

private slots:
    void init()
    {
        m_dir = std::make_unique<QTemporaryDir>();
        // Both variables must point into the temporary folder before any settings are touched;
        // otherwise the slots would read and change the settings of whoever runs them.
        qputenv("XDG_CONFIG_HOME", m_dir->filePath("config").toUtf8());
        qputenv("XDG_DATA_HOME", m_dir->filePath("data").toUtf8());
        // These two are process-wide, and values left by the previous slot could pass for values
        // just loaded.
        db::runState() = db::RunState();
        app::appState() = app::AppState();
        m_dialogs = 0;
        m_answer.reset();
        // Stands in for the real dialog and saves through the same function the slots use, so an
        // accepted answer lands in the same storage.
        app::setServerDialog([this] {
            ++m_dialogs;
            if (!m_answer)
                return false;
            return app::saveServerParameters(*m_answer);
        });
    }
    // The installed dialog captures this object, so it is taken out after every slot.
    void cleanup() { app::setServerDialog(nullptr); }

    void storedValuesAreRead()
    {
        // The first four members are, in order, the shared folder, the network flag, the file
        // server and the SQL server, as the checks below show.
        QVERIFY(app::saveServerParameters({m_dir->path(), true, "fajl-server", "db.primer", ""}));
        // Emptied after saving, so the folder and network flag checked below must have been filled
        // by VidiServer.
        db::runState() = db::RunState();
        test::ScriptedMessageService msg;
        QVERIFY(MojModul::VidiServer(false));
        QCOMPARE(m_dialogs, 0);
        QCOMPARE(db::runState().PutBaze, m_dir->path());
        QVERIFY(db::runState().Mreza);
        QCOMPARE(app::appState().ImeSQLServera, QStringLiteral("db.primer"));
        QCOMPARE(app::appState().ImeServera, QStringLiteral("fajl-server"));
        QVERIFY(db::runState().ImeRacunara != QLatin1String(""));
        QVERIFY(msg.shown().isEmpty());
        // Asked for: the dialog comes even with values stored.
        QVERIFY(MojModul::VidiServer(true));
        QCOMPARE(m_dialogs, 1);
    }

    void olderRegistryValuesMoveOnce()
    {
        settings::Registry reg = app::userRegistry();
        QVERIFY(reg.setValue("Vrk Pro", "SERVER", "PutBaze", m_dir->path()));
        QVERIFY(reg.setValue("Vrk Pro", "SERVER", "ImeSQLServera", "stari"));
        // No network flag is stored in the old place, yet the move must write one: the file is
        // expected to hold False afterwards.
        QVERIFY(reg.setValue("Vrk Pro", "SERVER", "SlovoServera", "K"));
        test::ScriptedMessageService msg;
        QVERIFY(MojModul::VidiServer(false));
        QCOMPARE(local("PutBaze"), m_dir->path());
        QCOMPARE(local("Mreza"), QStringLiteral("False"));
        QCOMPARE(local("ImeSQLServera"), QStringLiteral("stari"));
        // The old value is deleted once moved. If it stayed, a later start could bring it back
        // over newer settings.
        QVERIFY(reg.value("Vrk Pro", "SERVER", "PutBaze").isEmpty());
        QCOMPARE(app::appState().ImeSQLServera, QStringLiteral("stari"));
        // The next start reads the file.
        app::appState().ImeSQLServera.clear();
        QVERIFY(MojModul::VidiServer(false));
        // The name was cleared in memory just before, so finding it again shows that it was stored
        // and not merely remembered.
        QCOMPARE(app::appState().ImeSQLServera, QStringLiteral("stari"));
        QCOMPARE(m_dialogs, 0);
    }

    void nothingStoredAsksAndCancelKeepsTheDefault()
    {
        test::ScriptedMessageService msg;
        // Cancelling is no failure: the run goes on with the default shared folder. That default
        // is not written to the file, so the next call asks again and the count reaches 2.
        QVERIFY(MojModul::VidiServer(false));
        QCOMPARE(m_dialogs, 1);
        QCOMPARE(db::runState().PutBaze, app::defaultSharedDataFolder());
        QVERIFY(local("PutBaze").isEmpty());

        m_answer = app::ServerParameters{m_dir->filePath("deljeno"), false, "", "", ""};
        QVERIFY(MojModul::VidiServer(false));
        QCOMPARE(m_dialogs, 2);
        QCOMPARE(local("PutBaze"), m_dir->filePath("deljeno"));
        QCOMPARE(db::runState().PutBaze, m_dir->filePath("deljeno"));
    }

    // The dialog comes when the workstation has neither a server nor a
    // drive letter, whatever shared folder is stored.
    void dialogWhenNoServerAndNoLetter_data()
    {
        QTest::addColumn<QString>("folder");
        QTest::addColumn<QString>("server");
        QTest::addColumn<QString>("letter");
        QTest::addColumn<int>("dialogs");
        QTest::newRow("folder only") << "deljeno" << "" << "" << 1;
        // Values made of spaces count as missing, so this row must ask just like the one before
        // it.
        QTest::newRow("blanks") << "deljeno" << "  " << " " << 1;
        QTest::newRow("letter") << "deljeno" << "" << "K" << 0;
        QTest::newRow("server") << "deljeno" << "FAJLSERVER" << "" << 0;
        // A letter alone keeps the dialog away, even though the run then has to use the default
        // shared folder.
        QTest::newRow("letter without folder") << "" << "" << "C" << 0;
    }
    void dialogWhenNoServerAndNoLetter()
    {
        QFETCH(QString, folder);
        QFETCH(QString, server);
        QFETCH(QString, letter);
        QFETCH(int, dialogs);
        const QString section = QStringLiteral("Vrk ProSERVER");
        // A row without a folder leaves PutBaze unwritten, which is a different case from storing
        // some value there.
        if (!folder.isEmpty())
            MojModul::LokalniIniVrednost("WRITE", section, "PutBaze", m_dir->filePath(folder));
        MojModul::LokalniIniVrednost("WRITE", section, "ImeServera", server);
        MojModul::LokalniIniVrednost("WRITE", section, "SlovoServera", letter);
        test::ScriptedMessageService msg;
        QVERIFY(MojModul::VidiServer(false));
        QCOMPARE(m_dialogs, dialogs);
        // The folder in use is the stored one or the default, whether or not the dialog came; the
        // cancelled dialog of the first two rows must not disturb a stored folder.
        QCOMPARE(db::runState().PutBaze, folder.isEmpty() ? app::defaultSharedDataFolder() : m_dir->filePath(folder));
    }

    // A set-up stored without a letter gets the proposed one, so the next
    // start does not ask again.
    void storedSetUpCarriesALetter()
    {
        QVERIFY(app::saveServerParameters({m_dir->path(), false, "", "", ""}));
        // In local mode the letter comes from predlozenoSlovo, so it is compared with that
        // function and not with a fixed letter; the network set-up below must give K.
        QCOMPARE(local("SlovoServera"), app::predlozenoSlovo(false));
        QVERIFY(!app::predlozenoSlovo(false).isEmpty());
        QVERIFY(app::saveServerParameters({m_dir->path(), true, "", "db", ""}));
        QCOMPARE(local("SlovoServera"), QStringLiteral("K"));
        test::ScriptedMessageService msg;
        QVERIFY(MojModul::VidiServer(false));
        QCOMPARE(m_dialogs, 0);
    }

    void badNetworkFlagFails()
    {
        MojModul::LokalniIniVrednost("WRITE", "Vrk ProSERVER", "PutBaze", m_dir->path());
        // The flag cannot be read as true or false. VidiServer then returns false and shows
        // nothing itself, so its caller learns of the failure from the result alone.
        MojModul::LokalniIniVrednost("WRITE", "Vrk ProSERVER", "Mreza", "x");
        test::ScriptedMessageService msg;
        QVERIFY(!MojModul::VidiServer(false));
        QVERIFY(msg.shown().isEmpty());
    }

    void unreachableSharedFolderIsReported()
    {
        // The folder "nema" is never created, so in network mode it cannot be reached. VidiServer
        // reports that once but still returns true: the start is not stopped by it.
        QVERIFY(app::saveServerParameters({m_dir->filePath("nema"), true, "", "db", ""}));
        test::ScriptedMessageService msg;
        QVERIFY(MojModul::VidiServer(false));
        QCOMPARE(msg.shown().size(), 1);
        QVERIFY(msg.last().text.startsWith(QStringLiteral("Trenutno je nemoguće mapirati mrežni disk ")
                                           + m_dir->filePath("nema")));
        // In local mode the folder is not checked here.
        QVERIFY(app::saveServerParameters({m_dir->filePath("nema"), false, "", "", ""}));
        // The message from the network case is still recorded and would spoil the check that local
        // mode shows none.
        msg.clear();
        QVERIFY(MojModul::VidiServer(false));
        QVERIFY(msg.shown().isEmpty());
    }
};

VRK_TEST_GUILESS_MAIN(TstServerSetup)
#include "tst_serversetup.moc"
