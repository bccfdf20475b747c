/*
 * Turns the assets not yet sold and the count places into text files, either for the terminal or
 * for the outside count program. Each export reads its queries fully into memory, formats every
 * row as one line, then encodes and writes the file. File names go through a lookup that ignores
 * case, so an existing file is replaced under the name it already has. A failure stops the export
 * and is returned as false, with the reason in why when the caller gave one.
 */
#include "assets/count/OSPopisIzvoz.h"

#include "assets/count/OSPogledi.h"
#include "core/settings/AppPaths.h"
#include "core/settings/IniVrednost.h"
#include "platform/ado/Connection.h"
#include "platform/core/LegacyText.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QSaveFile>
#include <QtSql/QSqlQuery>

namespace vrk::assets {

namespace {

// A missing or blank setting falls back to the default name under the per-user data folder; a set
// value is used as it stands, apart from trimmed blanks.
QString podesavanje(const QString& kljuc, const QString& podrazumevano)
{
    const QString v = MojModul::IniVrednost(QStringLiteral("GET"), QStringLiteral("OS"), kljuc).trimmed();
    return v.isEmpty() ? QDir(app::userDataFolder()).filePath(podrazumevano) : v;
}

// Rows are read by position, so the column order is part of the contract: the terminal export
// takes the first two columns, the outside program's export all five, with Nalaz as r[4].
const QString kSredstva = QStringLiteral("SELECT InvBroj, Naziv, Objekat, Lokacija, Objekat || '000  ' || Lokacija "
                                         "AS Nalaz FROM Osn WHERE DatumProdaje IS NULL ORDER BY InvBroj");

// QSaveFile writes to a temporary file and puts it in place only at commit, so a failed write
// leaves an existing file as it was. The length is compared with the encoded bytes, not with the
// characters of the text. An empty list gives an empty file.
bool pisi(const QString& putanja, const QStringList& redovi, QString* why)
{
    QString tekst;
    for (const QString& r : redovi)
        tekst += r + QStringLiteral("\r\n");
    const QByteArray bajtovi = encodeCp1250(tekst);
    QSaveFile f(putanja);
    if (f.open(QIODevice::WriteOnly) && f.write(bajtovi) == bajtovi.size() && f.commit())
        return true;
    if (why)
        *why = QStringLiteral("Fajl %1 nije snimljen: %2").arg(QDir::toNativeSeparators(putanja), f.errorString());
    return false;
}

// Every row gets exactly kolona strings, a null becoming an empty one, so callers may index up to
// kolona - 1 without a check. kolona must not exceed the columns of the SELECT.
bool citaj(ado::Connection& con, const QString& sql, int kolona, QList<QStringList>* redovi, QString* why)
{
    QSqlQuery q;
    q.setForwardOnly(true);
    if (!con.select(q, sql)) {
        if (why)
            *why = con.lastErrorText();
        return false;
    }
    while (q.next()) {
        QStringList r;
        for (int i = 0; i < kolona; ++i)
            r << q.value(i).toString();
        redovi->append(r);
    }
    return true;
}

// The previous list becomes the backup, an older backup is replaced.
bool sacuvajStari(const QString& folder, const QString& ime, const QString& rezerva, QString* why)
{
    const QString stari = FajlUFolderu(folder, ime);
    if (!QFileInfo::exists(stari))
        return true;
    const QString bak = FajlUFolderu(folder, rezerva);
    // QFile::copy does not overwrite, so the older backup has to go first. The current list is
    // removed last, once its copy exists; when there is no current list, the older backup is left
    // alone.
    if ((QFileInfo::exists(bak) && !QFile::remove(bak)) || !QFile::copy(stari, bak) || !QFile::remove(stari)) {
        if (why)
            *why = QStringLiteral("Fajl %1 nije sačuvan kao %2").arg(QDir::toNativeSeparators(stari), rezerva);
        return false;
    }
    return true;
}

} // namespace

QString FolderPopisa() { return podesavanje(QStringLiteral("FolderPopis"), QStringLiteral("popisos")); }
QString FolderFindwin() { return podesavanje(QStringLiteral("FolderFindwin"), QStringLiteral("Findwin")); }
QString FolderSifranti() { return FajlUFolderu(FolderFindwin(), QStringLiteral("Sifranti")); }
QString FajlRezultataFindwin()
{
    // The lookup is made at both levels, so the folder and the file may each differ in case from
    // the names here.
    return FajlUFolderu(FajlUFolderu(FolderFindwin(), QStringLiteral("Rezultat")), QStringLiteral("popis.txt"));
}

QString FajlUFolderu(const QString& folder, const QString& ime)
{
    // A folder that does not exist lists nothing, so the name comes back as given, ready for a
    // file yet to be made.
    const QDir dir(folder);
    for (const QString& e : dir.entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot))
        if (e.compare(ime, Qt::CaseInsensitive) == 0)
            return dir.filePath(e);
    return dir.filePath(ime);
}

// Commas go before the cut, so they take up none of the width. "Sto, mali" becomes "Sto mali", 8
// characters; at width 40 with padding it gets 32 blanks after it.
QString NazivZaFajl(const QString& naziv, int sirina, bool dopuni)
{
    QString n = naziv;
    n.remove(u',');
    n.truncate(sirina);
    return dopuni ? n.leftJustified(sirina, u' ') : n;
}

bool PisiFajloveTerminala(ado::Connection& con, const QString& folder, QString* why)
{
    if (!QDir().mkpath(folder)) {
        if (why)
            *why = QStringLiteral("Folder %1 nije napravljen").arg(QDir::toNativeSeparators(folder));
        return false;
    }
    // All three lists are read before the first file is written, so a failed query leaves the
    // files in the folder unchanged.
    QList<QStringList> sredstva, zgrade, sobe;
    if (!PripremiOSViewLokacije(con) || !citaj(con, kSredstva, 2, &sredstva, why)
        || !citaj(con, QStringLiteral("SELECT DISTINCT Objekat, Zgrada FROM OSViewLokacije ORDER BY Objekat"), 2, &zgrade,
                  why)
        || !citaj(con, QStringLiteral("SELECT DISTINCT Lokacija, Soba FROM OSViewLokacije ORDER BY Lokacija"), 2, &sobe,
                  why)) {
        // citaj fills why itself; it is still empty when making the view failed, and then the
        // connection's text is taken.
        if (why && why->isEmpty())
            *why = con.lastErrorText();
        return false;
    }
    QStringList redovi;
    for (const QStringList& r : sredstva)
        redovi << r[0] + u';' + NazivZaFajl(r[1], 18, false) + QStringLiteral(";O");
    if (!pisi(FajlUFolderu(folder, QStringLiteral("SREDSTVA.TXT")), redovi, why))
        return false;
    // The operators the terminal knows are kept as the user left them.
    const QString operateri = FajlUFolderu(folder, QStringLiteral("OPERATERI.TXT"));
    if (!QFileInfo::exists(operateri) && !pisi(operateri, {QStringLiteral("1;Operater 1")}, why))
        return false;
    redovi.clear();
    for (const QStringList& r : zgrade)
        redovi << r[0] + u';' + r[1].left(12);
    if (!pisi(FajlUFolderu(folder, QStringLiteral("LOKACIJE.TXT")), redovi, why))
        return false;
    redovi.clear();
    for (const QStringList& r : sobe)
        redovi << r[0] + u';' + r[1].left(12);
    return pisi(FajlUFolderu(folder, QStringLiteral("PROSTORIJE.TXT")), redovi, why);
}

bool PisiFajloveFindwin(ado::Connection& con, const QString& folder, QString* why)
{
    if (!QFileInfo(folder).isDir()) {
        if (why)
            *why = QStringLiteral("Folder %1 ne postoji").arg(QDir::toNativeSeparators(folder));
        return false;
    }
    // Both lists are read before either old file is moved to its backup, so a failed query leaves
    // the previous pair in place.
    QList<QStringList> sredstva, mesta;
    if (!citaj(con, kSredstva, 5, &sredstva, why))
        return false;
    if (!PripremiOSViewLokacije(con)
        || !citaj(con, QStringLiteral("SELECT Barkod, Soba FROM OSViewLokacije WHERE NOT Barkod IS NULL ORDER BY Barkod"),
                  2, &mesta, why)) {
        if (why && why->isEmpty())
            *why = con.lastErrorText();
        return false;
    }
    QStringList redovi;
    // The name is padded to exactly 40 characters because no separator follows it: the place code
    // starts 40 characters after the end of the inventory number.
    for (const QStringList& r : sredstva)
        redovi << r[0] + NazivZaFajl(r[1], 40, true) + r[4];
    if (!sacuvajStari(folder, QStringLiteral("OS.DAT"), QStringLiteral("OS.BAK"), why)
        || !pisi(FajlUFolderu(folder, QStringLiteral("OS.DAT")), redovi, why))
        return false;
    redovi.clear();
    for (const QStringList& r : mesta)
        redovi << r[0] + NazivZaFajl(r[1], 40, true);
    return sacuvajStari(folder, QStringLiteral("NAH.DAT"), QStringLiteral("NAH.BAK"), why)
           && pisi(FajlUFolderu(folder, QStringLiteral("NAH.DAT")), redovi, why);
}

} // namespace vrk::assets
