/*
 * Creates files and folders, or changes existing ones, so that only the owner or a shared folder's
 * group can use them. Each decision starts from the set-group-id bit of the containing folder,
 * which privatePermissions turns into Qt permissions and modeOf into a POSIX mode. Modes are set
 * again after creation because the umask applies to open and mkdir but not to chmod.
 */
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

// A folder that cannot be examined counts as not shared, which gives the narrower permissions.
bool sharedFolder(const QString& folder)
{
    struct stat st {};
    return ::stat(QFile::encodeName(folder).constData(), &st) == 0 && (st.st_mode & S_ISGID);
}

// Only owner and group read and write bits are carried over; Qt's ReadUser and WriteUser have no
// counterpart here.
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

void setPrivateFileCreationMask()
{
    ::umask(S_IRWXO);
}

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
    // An existing file counts as success, but its permissions are not touched.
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
        // The chmod stands before "&& ok" so that it still runs after an earlier failure.
        if (::access(uz.constData(), F_OK) == 0)
            ok = ::chmod(uz.constData(), mode) == 0 && ok;
    }
    return ok;
}

bool makePrivate(QFileDevice& file)
{
    return file.setPermissions(privatePermissions(folderOf(file.fileName())));
}

bool makePrivateFolder(const QString& path)
{
    const QString cilj = QDir::cleanPath(QFileInfo(path).absoluteFilePath());
    if (QFileInfo(cilj).isDir())
        return true;
    // The missing levels, from the top down.
    QStringList nove;
    // With only /a present, /a/b/c collects /a/b and then /a/b/c.
    for (QString f = cilj; !f.isEmpty() && !QFileInfo::exists(f); f = QFileInfo(f).path()) {
        nove.prepend(f);
        // The root is its own parent, so the walk must stop there.
        if (QFileInfo(f).path() == f)
            break;
    }
    for (const QString& f : std::as_const(nove)) {
        const QString iznad = QFileInfo(f).path();
        // Looked up after the level above was made, so a new shared folder passes its bit on down.
        const mode_t mode = sharedFolder(iznad) ? (S_ISGID | S_IRWXU | S_IRWXG) : S_IRWXU;
        const QByteArray ime = QFile::encodeName(f);
        if (::mkdir(ime.constData(), mode) != 0) {
            if (errno != EEXIST)
                return false;
            continue;  // made meanwhile by someone else: left as it is
        }
        // The umask may have taken bits the shared folder's group needs.
        ::chmod(ime.constData(), mode);
    }
    // Something that already existed may be a plain file, hence the final check.
    return QFileInfo(cilj).isDir();
}

} // namespace vrk::shell
