#pragma once
// A connection described as "key=value;key=value" text.  Understands our own
// keys and the provider tokens found in older settings:
//   Provider=SQLITE | Microsoft.Jet.OLEDB.4.0 | JET          -> SQLite file (Data Source)
//   Provider=PG | PostgreSQL | SQLOLEDB | SQLNCLI* | SQL     -> PostgreSQL
//   Provider=ODBC | MSDASQL, or DSN=...                      -> ODBC
// Keys (case-insensitive): Data Source / Server / Host, Port, Initial Catalog /
// Database / DbName, User ID / UID / User, Password / PWD, DSN, Create.
// A PostgreSQL spec without Provider but with host= and dbname= is accepted too.

#include "platform/ado/Dialect.h"

#include <QtCore/QMap>
#include <QtCore/QString>

namespace vrk::ado {

struct ConnectionSpec
{
    Dialect dialect = Dialect::None;
    QString database;  // SQLite file path, PostgreSQL database name, ODBC database
    QString host;      // PostgreSQL host or socket folder
    int port = 0;
    QString user;
    QString password;  // only ever held in memory; render() leaves it out by default
    QString dsn;       // ODBC data source
    bool createIfMissing = false;  // SQLite: create the file when it does not exist
    QMap<QString, QString> extra;  // keys we do not interpret, kept for rendering

    static ConnectionSpec parse(const QString& text);
    // Our canonical form.  The password is written only when asked, for a
    // connection string that never leaves memory.
    QString render(bool withPassword = false) const;
    bool isValid() const;
    // Shown to users: database and server, never a password.
    QString displayName() const;
};

} // namespace vrk::ado
