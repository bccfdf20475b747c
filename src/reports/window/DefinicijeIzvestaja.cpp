/*
 * Turns a definition's name into a path and later into a file to load. putanjaDefinicije only
 * joins strings, while nadjiDefiniciju searches the disk and then the program's resources, using
 * uFolderu for both.
 */
#include "reports/window/DefinicijeIzvestaja.h"
#include "db/RunState.h"

#include <QtCore/QDir>
#include <QtCore/QFileInfo>

namespace vrk::reports {

namespace {

// A file of the folder whose name equals ime without regard to case.
QString uFolderu(const QString& folder, const QString& ime)
{
    const QDir dir(folder);
    if (!dir.exists())
        return {};
    // The names are compared one by one because a case-sensitive file system would not open the
    // file under another spelling.
    const QStringList imena = dir.entryList(QDir::Files | QDir::Readable);
    for (const QString& f : imena)
        if (f.compare(ime, Qt::CaseInsensitive) == 0)
            return dir.filePath(f);
    return {};
}

} // namespace

QString programskeDefinicije()
{
    return QStringLiteral(":/izvestaji");
}

QString putanjaDefinicije(const QString& ime)
{
    const QString naziv = ime.isEmpty() ? QStringLiteral("Robno.xml") : ime;
    const QString baza = db::runState().PutBaze;
    // filePath returns an absolute name unchanged, so only relative names land in the data folder.
    return baza.isEmpty() ? naziv : QDir(baza).filePath(naziv);
}

QString nadjiDefiniciju(const QString& putanja)
{
    if (putanja.isEmpty())
        return {};
    const QFileInfo fi(putanja);
    if (fi.isFile())
        return fi.filePath();
    const QString ime = fi.fileName();
    QString nadjen = uFolderu(fi.path(), ime);
    if (nadjen.isEmpty())
        nadjen = uFolderu(programskeDefinicije(), ime);
    return nadjen;
}

} // namespace vrk::reports
