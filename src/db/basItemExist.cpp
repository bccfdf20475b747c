#include "db/basItemExist.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QStorageInfo>

namespace basItemExist {

namespace {

std::function<QList<Disk>()>& izvor()
{
    static std::function<QList<Disk>()> f;
    return f;
}

// /sys tells whether the block device (or the disk it is a partition of)
// is removable or hangs on USB.
bool uklonjiv(const QString& uredjaj)
{
    if (!uredjaj.startsWith(QStringLiteral("/dev/")))
        return false;
    const QString ime = QFileInfo(QFileInfo(uredjaj).canonicalFilePath()).fileName();
    if (ime.isEmpty())
        return false;
    QString blok = QFileInfo(QStringLiteral("/sys/class/block/") + ime).canonicalFilePath();
    for (int i = 0; i < 2 && !blok.isEmpty(); ++i) {
        QFile f(blok + QStringLiteral("/removable"));
        if (f.open(QIODevice::ReadOnly) && f.readAll().trimmed() == "1")
            return true;
        if (blok.contains(QStringLiteral("/usb")))
            return true;
        blok = QFileInfo(blok).path();  // the whole disk of a partition
    }
    return false;
}

int tipSistema(const QStorageInfo& v)
{
    const QString fs = QString::fromLatin1(v.fileSystemType()).toLower();
    if (fs == u"tmpfs" || fs == u"ramfs")
        return 6;
    if (fs == u"iso9660" || fs == u"udf")
        return 5;
    static const QStringList mrezni = {QStringLiteral("nfs"), QStringLiteral("nfs4"), QStringLiteral("cifs"),
                                       QStringLiteral("smb3"), QStringLiteral("smbfs"), QStringLiteral("fuse.sshfs"),
                                       QStringLiteral("9p")};
    if (mrezni.contains(fs))
        return 4;
    if (uklonjiv(QString::fromLocal8Bit(v.device())))
        return 2;
    return v.isValid() ? 3 : 0;
}

bool imaDzoker(const QString& s)
{
    return s.contains(u'*') || s.contains(u'?');
}

} // namespace

void postaviIzvorDiskova(std::function<QList<Disk>()> f)
{
    izvor() = std::move(f);
}

QList<Disk> SpisakDiskova()
{
    if (izvor())
        return izvor()();
    QList<Disk> lista;
    const auto svi = QStorageInfo::mountedVolumes();
    for (const QStorageInfo& v : svi)
        lista.append({v.rootPath(), tipSistema(v)});
    return lista;
}

int TipDiska(QString& disk)
{
    if (disk.trimmed().isEmpty())
        return 0;
    // The volume whose mount folder is the longest start of the path.
    const QString put = QDir::cleanPath(QDir(disk.trimmed()).absolutePath());
    const Disk* najbolji = nullptr;
    const auto lista = SpisakDiskova();
    for (const Disk& d : lista) {
        const QString k = QDir::cleanPath(d.koren);
        const bool sadrzi = put == k || k == u"/" || put.startsWith(k + u'/');
        if (sadrzi && (!najbolji || k.size() > QDir::cleanPath(najbolji->koren).size()))
            najbolji = &d;
    }
    if (!najbolji) {
        // A root that is no mount point of its own (a chroot, a container)
        // leaves "/" out of the system's list: a path that exists there is
        // on the local disk all the same.
        if (!QFileInfo::exists(put))
            return 1;
        disk = QStringLiteral("/");
        return 3;
    }
    disk = najbolji->koren;
    return najbolji->tip;
}

bool PostojiPutanja(const QString& putanja)
{
    QString p = putanja.trimmed();
    if (p.size() > 1 && (p.endsWith(u'/') || p.endsWith(u'\\')))
        p.chop(1);
    if (p.isEmpty())
        return false;
    const QFileInfo fi(p);
    if (!imaDzoker(fi.fileName()))
        return fi.exists();
    // A pattern in the last part: at least one entry must match.
    if (imaDzoker(fi.path()))
        return false;
    const QDir folder(fi.path());
    return folder.exists() &&
           !folder.entryList({fi.fileName()}, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot)
                .isEmpty();
}

QString NadjiFlesDisk()
{
    QString poslednji;
    const auto lista = SpisakDiskova();
    for (const Disk& d : lista)
        if (d.tip == 2)
            poslednji = d.koren;
    return poslednji;
}

} // namespace basItemExist
