/*
 * Turns one workstation setting into a directory that exists, reading the setting and checking the
 * path again on every call.
 */
#include "core/settings/IzvozniFolder.h"
#include "core/settings/AppPaths.h"
#include "core/settings/IniVrednost.h"

#include <QtCore/QDir>

namespace vrk::app {

QString IzvozniFolder()
{
    QString folder = MojModul::LokalniIniVrednost(QStringLiteral("GET"), QStringLiteral("Opsti"),
                                                  QStringLiteral("IzvozFolder"))
                         .trimmed();
    // A setting of blanks alone counts as unset after the trim.
    if (folder.isEmpty())
        folder = QDir(userDataFolder()).filePath(QStringLiteral("vrkizv"));
    folder = QDir::cleanPath(folder);
    if (!QDir().mkpath(folder))
        return {};
    return folder;
}

} // namespace vrk::app
