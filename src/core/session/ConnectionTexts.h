#pragma once
// How connection texts to the system database and to a firm's year database
// are put together from the settings, the Godine row and the workstation's
// server.  Pure functions: the callers read the settings and open the
// connections.
//
// A database named by a file (".db", ".sqlite", or an old ".mdb" name) is
// the embedded file database; any other name is a catalog on the database
// server.  The provider texts of older settings ("SQLOLEDB", "Jet") keep
// working: the connection layer reads them as the server and the file
// database.

#include <QtCore/QString>

namespace vrk::app {

// Provider parts used when the settings hold none.
QString defaultServerProvider();  // "Provider=SQLOLEDB.1;Integrated Security=SSPI;..."
QString defaultFileProvider();    // "PROVIDER=Microsoft.Jet.OLEDB.4.0;..."
QString defaultOdbcProvider();    // "Provider=MSDASQL.1;...;Data Source=VRK;"

// The name of the system database file and catalog.
QString systemDatabaseName();  // "VRKSys"
QString systemDatabaseFileName();  // "VRKSys.db"

// True when the database name is a file of the embedded database.
bool isFileDatabase(const QString& database);
// True when the connection text or template is for the database server.
bool isServerTemplate(const QString& connectionText);

// Where the system database is when the settings do not say: the catalog
// "VRKSys" on the server when one is named, else the file in the shared
// data folder.
QString defaultSystemLocation(const QString& sqlServer, const QString& sharedFolder);
// The system connection for a location: a file gets the file provider, a
// server location the server provider part given (or its default).
QString systemConnectionText(const QString& location, const QString& serverProvider);

// The part that names server and catalog: none for a blank database; the
// database itself when it already names its catalog ("SRV;Initial
// Catalog=Knjige"); else the site's server (when there is one) and the
// catalog.
QString dataSourcePart(const QString& database, const QString& sqlServer);
// A year's own template with its user and password parts written in the
// standard form ("User ID=", "Password="), empty parts dropped.
QString normalisedYearTemplate(const QString& yearTemplate);
// Every "{imebaze}" replaced by the database name.
QString withDatabaseName(const QString& yearTemplate, const QString& database);

// The text KonekcijaFirmeGodine tries for a Godine row (database and the
// year's template) with the shared provider parts of both kinds.
QString firmYearTestText(const QString& database, const QString& yearTemplate, const QString& sharedFileProvider,
                         const QString& sharedServerProvider, const QString& sqlServer);
// The text OtvoriBazuGodine opens for a Godine row.
QString firmYearOpenText(const QString& database, const QString& yearTemplate, const QString& sharedFileProvider,
                         const QString& sharedServerProvider, const QString& sqlServer);

// What the choice of firm and year stores on the workstation about the
// working database: its kind ("SQL", "JET" or "ODBC"), the name without an
// "ODBC:" prefix, and the template its connection is built from.
struct WorkingConnectionChoice
{
    QString kind;
    QString database;
    QString connectionTemplate;
};
WorkingConnectionChoice workingConnectionChoice(const QString& database, const QString& yearTemplate,
                                                const QString& serverProvider, const QString& fileProvider,
                                                const QString& odbcText);

} // namespace vrk::app
