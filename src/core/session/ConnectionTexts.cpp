/*
 * Puts together connection texts as plain strings; nothing is opened here. The database's name
 * decides the route: isFileDatabase() tells files from server databases, then a provider text and
 * a data source are joined with semicolons. Where a full text is built, a blank provider is
 * replaced by a built-in one. firmYearTestText() and firmYearOpenText() build full texts from the
 * same inputs by different rules, while workingConnectionChoice() only returns the kind, the name
 * and the template.
 */
#include "core/session/ConnectionTexts.h"

#include "platform/ado/ConnectionSpec.h"

#include <QtCore/QStringList>

namespace vrk::app {

namespace {

// Empty text stays empty, so that a joined text does not begin with a stray semicolon.
QString withSemicolon(const QString& text)
{
    if (text.isEmpty() || text.endsWith(u';'))
        return text;
    return text + u';';
}

// A file path is written in quotes when it holds the separator.
QString pathValue(const QString& path)
{
    return path.contains(u';') ? u'"' + path + u'"' : path;
}

// The text between the first and the second "=" of a part.
QString partValue(const QString& part)
{
    const int first = part.indexOf(u'=');
    if (first < 0)
        return QString();
    const int second = part.indexOf(u'=', first + 1);
    return second < 0 ? part.mid(first + 1) : part.mid(first + 1, second - first - 1);
}

} // namespace

QString defaultServerProvider()
{
    return QStringLiteral("Provider=SQLOLEDB.1;Integrated Security=SSPI;Persist Security Info=False;");
}

QString defaultFileProvider()
{
    return QStringLiteral("PROVIDER=Microsoft.Jet.OLEDB.4.0;Persist Security Info=False;");
}

QString defaultOdbcProvider()
{
    return QStringLiteral("Provider=MSDASQL.1;Persist Security Info=False;Data Source=VRK;");
}

QString systemDatabaseName()
{
    return QStringLiteral("VRKSys");
}

QString systemDatabaseFileName()
{
    return QStringLiteral("VRKSys.db");
}

// Decides by name alone and does not look at the disk. ".mdb" counts anywhere in the text, the
// other endings only at the end: "books.db" is a file, "books.db.old" and "VRKSys" are server
// names.
bool isFileDatabase(const QString& database)
{
    const QString d = database.trimmed();
    return d.contains(QLatin1String(".mdb"), Qt::CaseInsensitive)
           || d.endsWith(QLatin1String(".db"), Qt::CaseInsensitive)
           || d.endsWith(QLatin1String(".sqlite"), Qt::CaseInsensitive)
           || d.endsWith(QLatin1String(".sqlite3"), Qt::CaseInsensitive);
}

bool isServerTemplate(const QString& connectionText)
{
    return ado::ConnectionSpec::parse(connectionText).dialect == ado::Dialect::Postgres;
}

QString defaultSystemLocation(const QString& sqlServer, const QString& sharedFolder)
{
    // The result starts with the bare server name, as in "srv;Initial Catalog=VRKSys", because
    // systemConnectionText() writes "Data source=" in front of it.
    if (!sqlServer.trimmed().isEmpty())
        return sqlServer.trimmed() + QStringLiteral(";Initial Catalog=") + systemDatabaseName();
    QString folder = sharedFolder;
    // Trailing slashes go first, so "/data//" gives "/data/VRKSys.db".
    while (folder.endsWith(u'/') && folder.size() > 1)
        folder.chop(1);
    return folder + u'/' + systemDatabaseFileName();
}

QString systemConnectionText(const QString& location, const QString& serverProvider)
{
    // Only a file path goes through pathValue(). A server location holds semicolons as real
    // separators, and quotes would turn it into one value.
    if (isFileDatabase(location))
        return defaultFileProvider() + QStringLiteral("Data source=") + pathValue(location);
    const QString provider = serverProvider.trimmed().isEmpty() ? defaultServerProvider() : serverProvider;
    return withSemicolon(provider) + QStringLiteral("Data source=") + location;
}

// Gives the data source without a closing semicolon; callers add it where needed. "VRK01" on "srv"
// becomes "Data source=srv;Initial Catalog=VRK01", and without a server just "Initial
// Catalog=VRK01". A name that already contains "initial catalog" carries its own server, so
// sqlServer is ignored.
QString dataSourcePart(const QString& database, const QString& sqlServer)
{
    if (database.trimmed().isEmpty())
        return QString();
    if (database.contains(QLatin1String("initial catalog"), Qt::CaseInsensitive))
        return QStringLiteral("Data source=") + database;
    QString part;
    if (!sqlServer.trimmed().isEmpty())
        part = QStringLiteral("Data source=") + sqlServer.trimmed() + u';';
    return part + QStringLiteral("Initial Catalog=") + database;
}

// Rewrites the login keys to one spelling and keeps the other parts as they are: "user
// id=ana;PASS=x;;" becomes "User ID=ana;Password=x;". Empty parts are dropped, and each part kept
// ends with a semicolon.
QString normalisedYearTemplate(const QString& yearTemplate)
{
    QString out;
    for (QString part : yearTemplate.split(u';')) {
        const QString head = part.trimmed().toUpper();
        if (head.startsWith(QLatin1String("USER ID")))
            part = QStringLiteral("User ID=") + partValue(part);
        else if (head.startsWith(QLatin1String("PASS")))
            part = QStringLiteral("Password=") + partValue(part);
        if (!part.isEmpty())
            out += part + u';';
    }
    return out;
}

QString withDatabaseName(const QString& yearTemplate, const QString& database)
{
    // replace() works in place, hence the copy. Every {imebaze} in exactly this spelling is filled
    // in; a template without it comes back unchanged.
    QString t = yearTemplate;
    return t.replace(QLatin1String("{imebaze}"), database);
}

QString firmYearTestText(const QString& database, const QString& yearTemplate, const QString& sharedFileProvider,
                         const QString& sharedServerProvider, const QString& sqlServer)
{
    const bool file = isFileDatabase(database);
    QString shared = file ? sharedFileProvider : sharedServerProvider;
    if (shared.trimmed().isEmpty())
        shared = file ? defaultFileProvider() : defaultServerProvider();
    // A file never enters this branch, whatever its template says: its path has to follow "Data
    // source=" and is added at the end.
    if (!file && isServerTemplate(shared)) {
        const QString source = dataSourcePart(database, sqlServer);
        QString text = withSemicolon(shared) + source;
        if (!yearTemplate.isEmpty()) {
            // The year's own template wins when it says enough to be one.
            const QString rebuilt = withDatabaseName(normalisedYearTemplate(yearTemplate), database) + source;
            if (rebuilt.size() > 10)
                text = rebuilt;
        }
        return text;
    }
    return withSemicolon(shared) + QStringLiteral("Data source=") + pathValue(database) + u';';
}

QString firmYearOpenText(const QString& database, const QString& yearTemplate, const QString& sharedFileProvider,
                         const QString& sharedServerProvider, const QString& sqlServer)
{
    // For a file the year's template plays no part, and the text returns before the change to
    // Persist Security Info below.
    if (isFileDatabase(database)) {
        const QString provider = sharedFileProvider.trimmed().isEmpty() ? defaultFileProvider() : sharedFileProvider;
        return withSemicolon(provider) + QStringLiteral("Data source=") + pathValue(database) + u';';
    }
    // The year's template is used as written, without normalisedYearTemplate(), and wins over the
    // shared one.
    QString text = yearTemplate.isEmpty() ? sharedServerProvider : withDatabaseName(yearTemplate, database);
    // No built-in administrator login: without any template the connection
    // goes as the workstation's own user, with the credentials file.
    if (text.trimmed().isEmpty())
        text = defaultServerProvider();
    // With True, the provider keeps the password in the connection text after opening. Only this
    // exact spelling is replaced.
    text.replace(QLatin1String("Persist Security Info=False"), QLatin1String("Persist Security Info=True"));
    const QString source = dataSourcePart(database, sqlServer);
    return withSemicolon(text) + (source.isEmpty() ? QString() : source + u';');
}

// Falls back on no built-in provider: an empty template is handed on empty, so the caller has to
// deal with it.
WorkingConnectionChoice workingConnectionChoice(const QString& database, const QString& yearTemplate,
                                                const QString& serverProvider, const QString& fileProvider,
                                                const QString& odbcText)
{
    WorkingConnectionChoice c;
    c.database = database;
    // Tested before the file endings, so "ODBC:books.db" is an ODBC source and not a file.
    if (database.startsWith(QLatin1String("ODBC"), Qt::CaseInsensitive)) {
        c.kind = QStringLiteral("ODBC");
        // Five characters are the prefix and one separator: "ODBC:VRK" leaves "VRK".
        c.database = database.mid(5);
        c.connectionTemplate = odbcText;
    } else if (isFileDatabase(database)) {
        c.kind = QStringLiteral("JET");
        c.connectionTemplate = fileProvider;
    } else {
        c.kind = QStringLiteral("SQL");
        c.connectionTemplate = yearTemplate.isEmpty() ? serverProvider : withDatabaseName(yearTemplate, database);
    }
    return c;
}

} // namespace vrk::app
