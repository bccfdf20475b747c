#include "core/util/ModZipUnzip.h"

#include "core/settings/IniVrednost.h"
#include "platform/components/ComponentRegistry.h"
#include "platform/components/SoapKlijent.h"
#include "platform/dialogs/MessageService.h"
#include "platform/shell/FilePattern.h"
#include "platform/shell/PrivateFiles.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDateTime>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QSaveFile>
#include <QtCore/QSet>

#include <zip.h>

#include <cstdio>

namespace {

const QString kPogresniParametri =
    QStringLiteral("Program za pakovanje VRKZIP je pozvan sa pogrešnim parametrima po nije moguće pokrenuti ga.");

bool fail(const QString& reason)
{
    vrk::showMessage(kPogresniParametri + QLatin1Char('\n') + reason);
    return false;
}

QString archiveError(zip_t* za, const QString& archive)
{
    return QStringLiteral("Greška arhive %1: %2").arg(archive, QString::fromLocal8Bit(zip_strerror(za)));
}

QString openError(int code, const QString& archive)
{
    zip_error_t e;
    zip_error_init_with_code(&e, code);
    const QString text = QString::fromLocal8Bit(zip_error_strerror(&e));
    zip_error_fini(&e);
    return QStringLiteral("Nije moguće otvoriti arhivu %1: %2").arg(archive, text);
}

QString stripQuotes(const QString& s)
{
    const QString t = s.trimmed();
    if (t.size() >= 2 && t.startsWith(QLatin1Char('"')) && t.endsWith(QLatin1Char('"')))
        return t.mid(1, t.size() - 2);
    return t;
}

// An entry's path inside the target folder, or empty when it would leave it.
QString targetOf(const QString& folder, QString name)
{
    name.replace(QLatin1Char('\\'), QLatin1Char('/'));
    if (name.isEmpty() || name.startsWith(QLatin1Char('/')) || name.contains(QLatin1Char(':')))
        return QString();
    for (const QString& part : name.split(QLatin1Char('/'), Qt::SkipEmptyParts))
        if (part == QLatin1String(".."))
            return QString();
    return QDir(folder).filePath(name);
}

bool pack(const QString& archive, const QString& pattern)
{
    const QString target = QFileInfo(stripQuotes(archive)).absoluteFilePath();
    QStringList files = vrk::shell::expandFilePattern(pattern);
    files.removeAll(target);
    if (files.isEmpty())
        return fail(QStringLiteral("Nema fajlova koji odgovaraju: %1").arg(stripQuotes(pattern)));

    int code = 0;
    zip_t* za = zip_open(QFile::encodeName(target).constData(), ZIP_CREATE, &code);
    if (!za)
        return fail(openError(code, target));
    for (const QString& file : files) {
        zip_source_t* src = zip_source_file(za, QFile::encodeName(file).constData(), 0, -1);
        const QByteArray name = QFileInfo(file).fileName().toUtf8();
        if (!src || zip_file_add(za, name.constData(), src, ZIP_FL_OVERWRITE | ZIP_FL_ENC_UTF_8) < 0) {
            const QString why = archiveError(za, target);
            if (src)
                zip_source_free(src);
            zip_discard(za);
            return fail(why);
        }
    }
    // The files are read and the archive replaced only here.
    if (zip_close(za) < 0) {
        const QString why = archiveError(za, target);
        zip_discard(za);
        return fail(why);
    }
    // What is packed comes from the books: the archive is as private.
    return vrk::shell::makePrivate(target) || fail(QStringLiteral("Arhiva %1 nije zaštićena").arg(target));
}

// Generous: a year's transfer of a big firm is far below them, while a
// package made to fill the disk is stopped long before it does.
constexpr qint64 kNajviseStavki = 20000;
constexpr qint64 kNajviseMB = 512;
constexpr qint64 kNajviseMBFajla = 256;

qint64 setting(const char* key, qint64 fallback)
{
    bool ok = false;
    const qint64 v = MojModul::IniVrednost(QStringLiteral("GET"), QStringLiteral("Arhiva"), QString::fromLatin1(key))
                         .trimmed()
                         .toLongLong(&ok);
    return ok && v > 0 ? v : fallback;
}

QString tooBig(const QString& archive)
{
    return QStringLiteral("Arhiva %1 je veća nego što je dozvoljeno (najviše %2 stavki i %3 MB raspakovanih podataka).")
        .arg(archive)
        .arg(ModZipUnzip::NajviseStavki())
        .arg(ModZipUnzip::NajviseBajtova() / (1024 * 1024));
}

QString entryTooBig(const QString& archive, const QString& name)
{
    return QStringLiteral("Fajl %1 u arhivi %2 je veći nego što je dozvoljeno (najviše %3 MB).")
        .arg(name, archive)
        .arg(ModZipUnzip::NajviseBajtovaFajla() / (1024 * 1024));
}

// Why an entry's unpacking stopped.
enum class Prekid { Nema, Arhiva, Fajl, Greska };

bool packFresh(const QString& archive, const QStringList& files)
{
    const QString target = QFileInfo(stripQuotes(archive)).absoluteFilePath();
    if (files.isEmpty())
        return fail(QStringLiteral("Nema fajlova za arhivu %1").arg(target));
    QStringList names;
    for (const QString& file : files) {
        if (!QFileInfo(file).isFile())
            return fail(QStringLiteral("Fajl ne postoji: %1").arg(file));
        const QString name = QFileInfo(file).fileName();
        if (names.contains(name, Qt::CaseInsensitive))
            return fail(QStringLiteral("Dva fajla istog imena: %1").arg(name));
        names << name;
    }
    // Made beside the old archive, so that the rename replaces it at once.
    const QString fresh = target + QStringLiteral(".novi");
    QFile::remove(fresh);
    int code = 0;
    zip_t* za = zip_open(QFile::encodeName(fresh).constData(), ZIP_CREATE | ZIP_TRUNCATE, &code);
    if (!za)
        return fail(openError(code, target));
    for (int i = 0; i < files.size(); ++i) {
        zip_source_t* src = zip_source_file(za, QFile::encodeName(files[i]).constData(), 0, -1);
        const QByteArray name = names[i].toUtf8();
        if (!src || zip_file_add(za, name.constData(), src, ZIP_FL_ENC_UTF_8) < 0) {
            const QString why = archiveError(za, target);
            if (src)
                zip_source_free(src);
            zip_discard(za);
            QFile::remove(fresh);
            return fail(why);
        }
    }
    if (zip_close(za) < 0) {
        const QString why = archiveError(za, target);
        zip_discard(za);
        QFile::remove(fresh);
        return fail(why);
    }
    if (!vrk::shell::makePrivate(fresh)
        || std::rename(QFile::encodeName(fresh).constData(), QFile::encodeName(target).constData()) != 0) {
        QFile::remove(fresh);
        return fail(QStringLiteral("Nije moguće zamijeniti arhivu %1").arg(target));
    }
    return true;
}

bool extractEntry(zip_t* za, zip_uint64_t index, const QString& path, QString* why, qint64* budget, Prekid* prekid)
{
    qint64 entryBudget = ModZipUnzip::NajviseBajtovaFajla();
    *prekid = Prekid::Greska;
    zip_stat_t st;
    zip_stat_init(&st);
    zip_stat_index(za, index, 0, &st);
    zip_file_t* zf = zip_fopen_index(za, index, 0);
    if (!zf) {
        *why = QString::fromLocal8Bit(zip_strerror(za));
        return false;
    }
    vrk::shell::makePrivateFolder(QFileInfo(path).absolutePath());
    QSaveFile out(path);
    bool ok = out.open(QIODevice::WriteOnly) && vrk::shell::makePrivate(out);
    char buf[65536];
    zip_int64_t n = 0;
    while (ok && (n = zip_fread(zf, buf, sizeof buf)) > 0) {
        *budget -= n;
        entryBudget -= n;
        if (*budget < 0 || entryBudget < 0) {
            ok = false;
            break;
        }
        ok = out.write(buf, n) == n;
    }
    if (*budget < 0 || entryBudget < 0) {
        // The directory understated the entry: what was written goes.
        *prekid = *budget < 0 ? Prekid::Arhiva : Prekid::Fajl;
        out.cancelWriting();
    } else if (n < 0) {
        *why = QString::fromLocal8Bit(zip_file_strerror(zf));
        ok = false;
    } else if (!ok || !out.commit()) {
        *why = out.errorString();
        ok = false;
    }
    zip_fclose(zf);
    if (ok)
        *prekid = Prekid::Nema;
    if (ok && (st.valid & ZIP_STAT_MTIME)) {
        QFile f(path);
        if (f.open(QIODevice::ReadWrite))
            f.setFileTime(QDateTime::fromSecsSinceEpoch(st.mtime), QFileDevice::FileModificationTime);
    }
    return ok;
}

bool unpack(const QString& archive, const QString& folderText)
{
    const QString source = stripQuotes(archive);
    const QString folder = QFileInfo(stripQuotes(folderText)).absoluteFilePath();
    if (!QFileInfo(source).isFile())
        return fail(QStringLiteral("Arhiva ne postoji: %1").arg(source));
    int code = 0;
    zip_t* za = zip_open(QFile::encodeName(source).constData(), ZIP_RDONLY, &code);
    if (!za)
        return fail(openError(code, source));
    const zip_int64_t count = zip_get_num_entries(za, 0);
    const qint64 maxBytes = ModZipUnzip::NajviseBajtova();
    if (count > ModZipUnzip::NajviseStavki()) {
        zip_discard(za);
        return fail(tooBig(source));
    }
    // Every name and size is checked before anything is written.
    const qint64 maxEntry = ModZipUnzip::NajviseBajtovaFajla();
    QStringList targets;
    QSet<QString> seen;
    qint64 declared = 0;
    for (zip_int64_t i = 0; i < count; ++i) {
        const QString name = QString::fromUtf8(zip_get_name(za, zip_uint64_t(i), 0));
        zip_stat_t st;
        zip_stat_init(&st);
        if (zip_stat_index(za, zip_uint64_t(i), 0, &st) == 0 && (st.valid & ZIP_STAT_SIZE)) {
            if (st.size > zip_uint64_t(maxEntry)) {
                zip_discard(za);
                return fail(entryTooBig(source, name));
            }
            declared += qint64(st.size);
        }
        if (declared > maxBytes) {
            zip_discard(za);
            return fail(tooBig(source));
        }
        const QString path = targetOf(folder, name);
        if (path.isEmpty()) {
            zip_discard(za);
            return fail(QStringLiteral("Arhiva sadrži nedozvoljenu putanju: %1").arg(name));
        }
        // A second entry of one name would silently replace the first.
        // Names that differ in case only are two files here; the readers of
        // a package that look names up without regard to case refuse those
        // themselves, in their own words.
        const QString key = QDir::cleanPath(path);
        if (seen.contains(key)) {
            zip_discard(za);
            return fail(QStringLiteral("Arhiva sadrži dva fajla istog imena: %1").arg(name));
        }
        seen.insert(key);
        targets << path;
    }
    if (!vrk::shell::makePrivateFolder(folder)) {
        zip_discard(za);
        return fail(QStringLiteral("Nije moguće napraviti folder %1").arg(folder));
    }
    qint64 budget = maxBytes;
    QStringList written;
    for (zip_int64_t i = 0; i < count; ++i) {
        const QString& path = targets[i];
        if (path.endsWith(QLatin1Char('/'))) {
            vrk::shell::makePrivateFolder(path);
            continue;
        }
        QString why;
        Prekid prekid = Prekid::Nema;
        if (!extractEntry(za, zip_uint64_t(i), path, &why, &budget, &prekid)) {
            const QString name = QString::fromUtf8(zip_get_name(za, zip_uint64_t(i), 0));
            zip_discard(za);
            for (const QString& w : written)
                QFile::remove(w);
            if (prekid == Prekid::Arhiva)
                return fail(tooBig(source));
            if (prekid == Prekid::Fajl)
                return fail(entryTooBig(source, name));
            return fail(QStringLiteral("Nije moguće raspakovati %1: %2").arg(path, why));
        }
        written << path;
    }
    zip_discard(za);
    return true;
}

} // namespace

namespace ModZipUnzip {

bool Spakuj(const QString& arhiva, const QString& fajlovi)
{
    QCoreApplication::processEvents();
    return pack(arhiva, fajlovi);
}

bool SpakujNovu(const QString& arhiva, const QStringList& fajlovi)
{
    QCoreApplication::processEvents();
    return packFresh(arhiva, fajlovi);
}

qint64 NajviseStavki() { return setting("NajviseStavki", kNajviseStavki); }

qint64 NajviseBajtova() { return setting("NajviseMB", kNajviseMB) * 1024 * 1024; }

qint64 NajviseBajtovaFajla() { return setting("NajviseMBFajla", kNajviseMBFajla) * 1024 * 1024; }

bool Raspakuj(const QString& arhiva, const QString& folder)
{
    QCoreApplication::processEvents();
    return unpack(arhiva, folder);
}

void TestSoapServisa()
{
    using vrk::components::SoapKlijent;
    auto client = vrk::components::ComponentRegistry::createAs<SoapKlijent>(SoapKlijent::ProgIdEnvelope);
    if (!client)
        return;
    client->Posalji(QStringLiteral("https://servis.example/soap/quote"), QStringLiteral("urn:vrk-quote#getQuote"),
                    QStringLiteral("getQuote"), QStringLiteral("symbol"), QStringLiteral("CRM"));
}

} // namespace ModZipUnzip
