#include "platform/shell/PrivateFiles.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace vrk::shell {

namespace {

bool sharedFolder(const QString& folder)
{
    struct stat st {};
    return ::stat(QFile::encodeName(folder).constData(), &st) == 0 && (st.st_mode & S_ISGID);
}

mode_t modeOf(QFileDevice::Permissions p)
{
    mode_t m = 0;
    if (p & QFileDevice::ReadOwner) m |= S_IRUSR;
    if (p & QFileDevice::WriteOwner) m |= S_IWUSR;
    if (p & QFileDevice::ReadGroup) m |= S_IRGRP;
    if (p & QFileDevice::WriteGroup) m |= S_IWGRP;
    return m;
}

QString folderOf(const QString& path)
{
    return QFileInfo(path).absolutePath();
}

} // namespace

QFileDevice::Permissions privatePermissions(const QString& folder)
{
    QFileDevice::Permissions p = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadUser
                                 | QFileDevice::WriteUser;
    if (sharedFolder(folder))
        p |= QFileDevice::ReadGroup | QFileDevice::WriteGroup;
    return p;
}

bool createPrivateFile(const QString& path)
{
    const mode_t mode = modeOf(privatePermissions(folderOf(path)));
    // O_EXCL: a file that appeared meanwhile is someone's, never truncated.
    const int fd = ::open(QFile::encodeName(path).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
    if (fd < 0)
        return errno == EEXIST;
    // The umask may have taken bits the shared folder's group needs.
    const bool ok = ::fchmod(fd, mode) == 0;
    ::close(fd);
    return ok;
}

bool makePrivate(const QString& path)
{
    const mode_t mode = modeOf(privatePermissions(folderOf(path)));
    bool ok = ::chmod(QFile::encodeName(path).constData(), mode) == 0;
    for (const char* kraj : {"-wal", "-shm", "-journal"}) {
        const QByteArray uz = QFile::encodeName(path + QLatin1String(kraj));
        if (::access(uz.constData(), F_OK) == 0)
            ok = ::chmod(uz.constData(), mode) == 0 && ok;
    }
    return ok;
}

} // namespace vrk::shell
