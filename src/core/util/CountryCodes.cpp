/*
 * Fills the CountryCodes table from CountryCodes.csv in the PutBaze folder and chooses the
 * database that holds it. ProveriStrukturuZemlje takes the working connection if the table is
 * already there and the system connection otherwise, and loadWhenEmpty starts the import only for
 * a missing or empty table. The import creates the table when needed, reads the whole file into
 * memory, and only then replaces the rows in one transaction, so a bad line leaves the old rows
 * alone.
 */
#include "core/util/CountryCodes.h"

#include "core/session/SystemConnection.h"
#include "db/Ddl.h"
#include "db/ErrorReport.h"
#include "db/ExistenceTests.h"
#include "db/RunState.h"
#include "platform/ado/Connection.h"
#include "platform/core/LegacyText.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>

namespace {

const QString kSource = QStringLiteral("Module1.UveziSifreDrzava");

struct Country
{
    QString code;
    QString name;
};

// Every line checked before the table is touched.  *error names the first
// line that cannot be loaded.
bool parse(const QString& text, QList<Country>& out, QString* error)
{
    const QStringList lines = text.split(QLatin1Char('\n'));
    // Starts at 1 because the first line is a heading. Messages count from one, so a bad lines[4]
    // is reported as row 5.
    for (qsizetype i = 1; i < lines.size(); ++i) {
        QString line = lines[i];
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
        if (line.trimmed().isEmpty())
            continue;
        // A line such as 1,RS,Srbija gives the code RS and the name Srbija. The first field only
        // decides whether the line counts, and fields after the third are ignored.
        const QStringList fields = line.split(QLatin1Char(','));
        if (fields[0].trimmed().isEmpty())
            continue;
        // value() gives an empty text for a field that is not there, so a short line such as 5,RS
        // gets as far as the check below and is refused there.
        const QString code = fields.value(1).trimmed();
        // An apostrophe in a name became a blank in the old lists; kept so.
        const QString name = fields.value(2).trimmed().replace(QLatin1Char('\''), QLatin1Char(' '));
        // The limits 3 and 100 are the column widths in UveziSifreDrzava and must change together
        // with them.
        if (fields.size() < 3 || code.size() > 3 || name.size() > 100) {
            *error = QStringLiteral("Neispravan red %1 fajla CountryCodes.csv: %2").arg(i + 1).arg(line);
            return false;
        }
        out.append({code, name});
    }
    return true;
}

bool load(vrk::ado::Connection& c, const QList<Country>& rows)
{
    vrk::ado::Transaction t(c);
    if (!t.isActive())
        return false;
    // On the server the numbering of Id starts again as well.
    const QString empty = c.dialect() == vrk::ado::Dialect::Postgres
                              ? QStringLiteral("TRUNCATE TABLE CountryCodes RESTART IDENTITY")
                              : QStringLiteral("DELETE FROM CountryCodes");
    // The table is emptied inside the transaction, which PostgreSQL allows for TRUNCATE too. A
    // failed insert returns before the commit.
    if (!c.execute(empty))
        return false;
    for (const Country& r : rows)
        if (!c.execute(QStringLiteral("INSERT INTO CountryCodes (Code, CountryName) VALUES (?, ?)"), {r.code, r.name}))
            return false;
    return t.commit();
}

} // namespace

namespace Module1 {

// A file that can't be opened gives an empty text, just as an empty file does.
QString ProcitajFajl(const QString& putanja)
{
    QFile f(putanja);
    if (!f.open(QIODevice::ReadOnly))
        return QString();
    return vrk::decodeLegacyText(f.readAll());
}

bool UveziSifreDrzava(vrk::ado::Connection* konekcija)
{
    if (!konekcija || !konekcija->ensureOpen())
        return false;
    static const auto table = vrk::db::TableDef(QStringLiteral("CountryCodes"))
                                  .counter(QStringLiteral("Id"))
                                  .text(QStringLiteral("Code"), 3)
                                  .text(QStringLiteral("CountryName"), 100);
    if (!MojModul::PostojiTabela(table.name(), konekcija) && !vrk::db::createTableIfMissing(*konekcija, table)) {
        MojModul::PrijaviGresku(kSource, 0, konekcija->lastErrorText(), true, false, konekcija);
        return false;
    }
    const QString path = QDir(vrk::db::runState().PutBaze).filePath(QStringLiteral("CountryCodes.csv"));
    // A missing file is no failure: the table exists by now and keeps the rows it has, possibly
    // none.
    if (!QFileInfo::exists(path))
        return true;
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) {
        MojModul::PrijaviGresku(kSource, 0, f.errorString(), true, false);
        return false;
    }
    QList<Country> rows;
    QString error;
    if (!parse(vrk::decodeLegacyText(f.readAll()), rows, &error)) {
        MojModul::PrijaviGresku(kSource, 0, error, true, false);
        return false;
    }
    if (!load(*konekcija, rows)) {
        MojModul::PrijaviGresku(kSource, 0, konekcija->lastErrorText(), true, false, konekcija);
        return false;
    }
    return true;
}

namespace {

// Loads the list into the connection's table when the table is missing or
// holds no row.
bool loadWhenEmpty(vrk::ado::Connection& c, QString* why)
{
    if (MojModul::PostojiTabela(QStringLiteral("CountryCodes"), &c)) {
        const QVariant rows = c.scalar(QStringLiteral("SELECT COUNT(*) FROM CountryCodes"));
        // An invalid value means that the query failed, which must not be taken for a count of 0
        // and start an import.
        if (!rows.isValid()) {
            if (why)
                *why = c.lastErrorText();
            return false;
        }
        if (rows.toInt() > 0)
            return true;
    }
    if (Module1::UveziSifreDrzava(&c))
        return true;
    // When the file and not the database stopped the import, the connection may have no error
    // text, so a general sentence takes its place.
    if (why)
        *why = c.lastErrorText().isEmpty() ? QStringLiteral("Šifre država nisu učitane.") : c.lastErrorText();
    return false;
}

} // namespace

bool ProveriStrukturuZemlje(vrk::ado::Connection& radna, QString* why)
{
    if (MojModul::PostojiTabela(QStringLiteral("CountryCodes"), &radna))
        return loadWhenEmpty(radna, why);
    // Keeps the system connection in use until loadWhenEmpty has returned, because get() is only
    // borrowed from it.
    vrk::app::SystemConnectionUse sistem;
    if (!sistem) {
        if (why)
            *why = QStringLiteral("Sistemska baza nije dostupna.");
        return false;
    }
    return loadWhenEmpty(*sistem.get(), why);
}

} // namespace Module1
