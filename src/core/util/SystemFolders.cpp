/*
 * Answers questions about the system by looking at the file system itself, not at any setting.
 */
#include "core/util/SystemFolders.h"

#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <QtCore/QTemporaryFile>

namespace MojModul {

QString SistemskiFolder()
{
    const QString folder = QStringLiteral("/usr/lib");
    if (!QFileInfo(folder).isDir())
        return QString();
    return folder + QLatin1Char('/');
}

bool FolderDozvoljavaUpis(const QString& folder)
{
    if (folder.isEmpty() || !QFileInfo(folder).isDir())
        return false;
    // The XXXXXX part becomes a name not yet taken, and the destructor of probe deletes the file.
    QTemporaryFile probe(QDir(folder).filePath(QStringLiteral("vrkupis_XXXXXX.tmp")));
    return probe.open();
}

bool RegistrujDll(const QString& /*putanja*/)
{
    return false;
}

} // namespace MojModul
