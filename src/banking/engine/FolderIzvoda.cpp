/*
 * Settles the statements folder from the setting or a default, and tests whether a path names a
 * file. Both folder sources pass through SkiniKosuCrtu, so "/Izvodi" can be appended without
 * doubling the separator.
 */
#include "banking/engine/FolderIzvoda.h"

#include "core/settings/IniVrednost.h"
#include "db/RunState.h"
#include "db/UserFolders.h"

#include <QtCore/QDir>
#include <QtCore/QFileInfo>

namespace vrk::banking {

namespace {

bool jeKosaCrta(QChar c)
{
    return c == QLatin1Char('/') || c == QLatin1Char('\\');
}

} // namespace

QString SkiniKosuCrtu(const QString& putanja)
{
    QString p = putanja.trimmed();
    // The root folder keeps its one separator: it is a folder, not empty text.
    while (p.size() > 1 && jeKosaCrta(p.back()))
        p.chop(1);
    return p;
}

QString FolderIzvoda()
{
    const auto& stanje = db::runState();
    QString podrazumijevani = SkiniKosuCrtu(db::perUserDataFolder()) + QStringLiteral("/Izvodi");
    const QString zajednicki = SkiniKosuCrtu(stanje.PutBaze);
    // Network mode without a shared path keeps the folder in the user's data.
    if (stanje.Mreza && !zajednicki.isEmpty())
        podrazumijevani = zajednicki + QStringLiteral("/Izvodi");
    const QString folder = SkiniKosuCrtu(MojModul::IniVrednost(QStringLiteral("GET"), QStringLiteral("Izvodi"),
                                                               QStringLiteral("Folder"), podrazumijevani));
    // A setting of blanks only is trimmed to nothing and falls back here.
    return folder.isEmpty() ? podrazumijevani : folder;
}

bool FajlPostoji(const QString& putanja)
{
    const QString p = putanja.trimmed();
    if (p.isEmpty())
        return false;
    const QFileInfo fi(p);
    const QString ime = fi.fileName();
    // A path that ends in a separator has no file name.
    if (ime.isEmpty())
        return false;
    QDir dir = fi.dir();
    // The name serves as a filter, which lets "*" and "?" work; hidden files count.
    const QStringList nadjeni = dir.entryList({ime}, QDir::Files | QDir::Hidden);
    return !nadjeni.isEmpty();
}

} // namespace vrk::banking
