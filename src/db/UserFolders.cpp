/*
 * Builds folder paths from the user's state folder and the run state; nothing here creates a
 * folder.
 */
#include "db/UserFolders.h"
#include "db/RunState.h"

#include <QtCore/QDir>

namespace vrk::db {

QString perUserDataFolder()
{
    QString base = qEnvironmentVariable("XDG_STATE_HOME");
    // An unset and an empty variable read alike here, so both lead to the home folder.
    if (base.isEmpty())
        base = QDir::homePath() + QStringLiteral("/.local/state");
    return QDir(base).filePath(QStringLiteral("vrk"));
}

QString programFolder()
{
    const QString folder = runState().ProgramFolder;
    return folder.isEmpty() ? perUserDataFolder() : folder;
}

QString defaultTransferFolder()
{
    return QDir(perUserDataFolder()).filePath(QStringLiteral("prenos")) + u'/';
}

QString bulkCopyFolder()
{
    return QDir(programFolder()).filePath(QStringLiteral("bcp"));
}

} // namespace vrk::db
