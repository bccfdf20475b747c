/*
 * Picks the settings file for a call from the caller's path, PutBaze, the program name and what
 * exists on disk. Nothing is remembered between calls, and finding a path may also copy an older
 * file into place.
 */
#include "core/settings/SettingsFiles.h"

#include "core/settings/AppPaths.h"
#include "core/session/AppState.h"
#include "db/RunState.h"
#include "platform/settings/Registry.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>

namespace vrk::app {

QString sharedIniPath(const QString& callerPath)
{
    if (!callerPath.isEmpty())
        return callerPath;
    const QString folder = db::runState().PutBaze;
    if (folder.isEmpty())
        return QDir(workstationConfigFolder()).filePath(QStringLiteral("vrkdll.ini"));
    const QString vrk = QDir(folder).filePath(QStringLiteral("vrk.ini"));
    if (imePrograma().toUpper() != QLatin1String("PLATEKUF"))
        return vrk;
    const QString own = QDir(folder).filePath(QStringLiteral("vrkk.ini"));
    // Never over an existing file; a failed copy leaves the new file to be
    // created by the first write.
    if (!QFileInfo::exists(own) && QFileInfo::exists(vrk))
        QFile::copy(vrk, own);
    return own;
}

QString localIniPath()
{
    const QString folder = workstationConfigFolder();
    const QString path = QDir(folder).filePath(QStringLiteral("vrklokal.ini"));
    if (QFileInfo::exists(path))
        return path;
    // The parent of the workstation folder: for config/vrk the older places are
    // config/vrkini/vrklokal.ini and config/vrklokal.ini, tried in that order.
    const QDir base(QFileInfo(folder).absolutePath());
    for (const QString& old : {base.filePath(QStringLiteral("vrkini/vrklokal.ini")),
                               base.filePath(QStringLiteral("vrklokal.ini"))}) {
        if (QFileInfo::exists(old)) {
            // QFile::copy does not create folders, so the target folder must exist first. The new
            // path is returned even when the copy fails.
            QDir().mkpath(folder);
            QFile::copy(old, path);
            break;
        }
    }
    return path;
}

settings::Registry userRegistry()
{
    return settings::Registry(QDir(workstationConfigFolder()).filePath(QStringLiteral("registar")));
}

} // namespace vrk::app
