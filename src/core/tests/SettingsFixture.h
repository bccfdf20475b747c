#pragma once
// A whole run pointed at a temporary home: shared data folder, workstation
// folder and credentials live there, the run state starts fresh and every
// message box is answered by a script.

#include "core/session/AppState.h"
#include "core/settings/IniVrednost.h"
#include "db/RunState.h"
#include "testsupport/ScriptedMessageService.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QTemporaryDir>

#include <memory>

namespace vrk::test {

class SettingsFixture
{
public:
    SettingsFixture()
    {
        qputenv("XDG_DATA_HOME", home.filePath(QStringLiteral("data")).toLocal8Bit());
        qputenv("XDG_CONFIG_HOME", home.filePath(QStringLiteral("config")).toLocal8Bit());
        qputenv("XDG_STATE_HOME", home.filePath(QStringLiteral("state")).toLocal8Bit());
        shared = home.filePath(QStringLiteral("data/vrk"));
        QDir().mkpath(shared);
        db::runState() = db::RunState{};
        db::runState().PutBaze = shared;
        db::runState().WinKorisnik = QStringLiteral("ana");
        app::appState() = app::AppState{};
        app::resetIniTableCache();
        newest() = this;
    }
    // A fixture left over from a skipped row is destroyed after the next
    // row's fixture was made: it must not wipe the run state the newer one
    // has set up.
    ~SettingsFixture()
    {
        if (newest() != this)
            return;
        newest() = nullptr;
        db::runState() = db::RunState{};
        app::appState() = app::AppState{};
        app::resetIniTableCache();
    }

    QString sharedIni() const { return QDir(shared).filePath(QStringLiteral("vrk.ini")); }
    QString localIni() const { return home.filePath(QStringLiteral("config/vrk/vrklokal.ini")); }
    QString path(const QString& relative) const { return home.filePath(relative); }

    static QByteArray readAll(const QString& path)
    {
        QFile f(path);
        f.open(QIODevice::ReadOnly);
        return f.readAll();
    }
    static void writeBytes(const QString& path, const QByteArray& bytes)
    {
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile f(path);
        f.open(QIODevice::WriteOnly | QIODevice::Truncate);
        f.write(bytes);
    }

    QTemporaryDir home;
    QString shared;
    ScriptedMessageService messages;

private:
    static SettingsFixture*& newest()
    {
        static SettingsFixture* fixture = nullptr;
        return fixture;
    }
};

} // namespace vrk::test
