#include "platform/settings/IniFile.h"

#include "platform/settings/IniDocument.h"

#include "platform/shell/PrivateFiles.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QHash>
#include <QtCore/QLockFile>
#include <QtCore/QMutex>
#include <QtCore/QSaveFile>

#include <sys/stat.h>

namespace vrk::settings {

namespace {

int g_lockTimeoutMs = 20000;

// What tells that a file has changed since it was cached: an atomic
// replace gives a new inode, an edit in place a new time or size.
struct Stamp
{
    quint64 inode = 0;
    qint64 size = -1;
    qint64 mtimeNs = 0;
    bool operator==(const Stamp&) const = default;
};

std::optional<Stamp> stampOf(const QString& path)
{
    struct stat st {};
    if (::stat(QFile::encodeName(path).constData(), &st) != 0)
        return std::nullopt;
    return Stamp{quint64(st.st_ino), qint64(st.st_size),
                 qint64(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec};
}

struct Cached
{
    Stamp stamp;
    IniDocument doc;
};

QMutex g_cacheMutex;
QHash<QString, Cached>& cache()
{
    static QHash<QString, Cached> c;
    return c;
}

bool readFile(const QString& path, IniDocument& doc, QString& error)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) {
        error = f.errorString();
        return false;
    }
    const QByteArray bytes = f.readAll();
    if (f.error() != QFileDevice::NoError) {
        error = f.errorString();
        return false;
    }
    doc = IniDocument::fromBytes(bytes);
    return true;
}

} // namespace

void IniFile::setLockTimeout(int milliseconds)
{
    g_lockTimeoutMs = milliseconds;
}

IniFile::IniFile(const QString& path) : m_path(QFileInfo(path).absoluteFilePath()) {}

bool IniFile::exists() const
{
    return QFileInfo::exists(m_path);
}

IniDocument IniFile::document() const
{
    m_error.clear();
    const auto stamp = stampOf(m_path);
    if (!stamp)
        return {};
    {
        QMutexLocker lock(&g_cacheMutex);
        const auto it = cache().constFind(m_path);
        if (it != cache().constEnd() && it->stamp == *stamp)
            return it->doc;
    }
    IniDocument doc;
    if (!readFile(m_path, doc, m_error))
        return {};
    // The stamp taken before reading: a change while reading shows at the
    // next call as a different stamp.
    QMutexLocker lock(&g_cacheMutex);
    cache().insert(m_path, Cached{*stamp, doc});
    return doc;
}

std::optional<QString> IniFile::value(const QString& section, const QString& key) const
{
    return document().value(section, key);
}

bool IniFile::setValue(const QString& section, const QString& key, const QString& value)
{
    if (!IniDocument::isWritable(section, key, value)) {
        m_error = QStringLiteral("Naziv sekcije, ključa ili vrednost ne mogu da se upišu u jedan red.");
        return false;
    }
    return update([&](IniDocument& doc) { return doc.setValue(section, key, value); });
}

bool IniFile::update(const std::function<bool(IniDocument&)>& edit)
{
    m_error.clear();
    const QFileInfo fi(m_path);
    if (!fi.absoluteDir().exists()) {
        m_error = QStringLiteral("Folder %1 ne postoji.").arg(fi.absolutePath());
        return false;
    }
    QLockFile lock(m_path + QStringLiteral(".lock"));
    // A writer holds the lock for milliseconds; one that died leaves a lock
    // that is taken over after this long.
    lock.setStaleLockTime(30000);
    if (!lock.tryLock(g_lockTimeoutMs)) {
        m_error = lock.error() == QLockFile::LockFailedError
                      ? QStringLiteral("Fajl %1 je zaključan predugo.").arg(m_path)
                      : QStringLiteral("Nije moguće zaključati fajl %1.").arg(m_path);
        return false;
    }
    // Read again inside the lock: another writer may have changed the file
    // since it was cached.
    IniDocument doc;
    if (QFileInfo::exists(m_path) && !readFile(m_path, doc, m_error))
        return false;
    if (!edit(doc))
        return true;
    // A settings file is its users' alone; one that is there keeps its mode.
    const bool nov = !QFileInfo::exists(m_path);
    QSaveFile out(m_path);
    if (!out.open(QIODevice::WriteOnly)) {
        m_error = out.errorString();
        return false;
    }
    if (nov)
        out.setPermissions(shell::privatePermissions(QFileInfo(m_path).absolutePath()));
    out.write(doc.toBytes());
    if (!out.commit()) {
        m_error = out.errorString();
        return false;
    }
    if (const auto stamp = stampOf(m_path)) {
        QMutexLocker cacheLock(&g_cacheMutex);
        cache().insert(m_path, Cached{*stamp, doc});
    }
    return true;
}

} // namespace vrk::settings
