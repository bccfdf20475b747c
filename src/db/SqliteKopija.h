#pragma once
// A consistent copy of an open SQLite working database into another file,
// taken through SQLite's online backup while the program keeps working on
// it (a plain file copy of a database in WAL mode could miss the pages
// still in its log).  The target is replaced.

#include <QtCore/QString>

struct sqlite3;

namespace vrk::ado {
class Connection;
}

namespace vrk::db {

// The embedded library's own handle of an open SQLite connection, for what
// Qt does not offer (the online backup, an authorizer); null for another
// database or a closed connection.
sqlite3* sqliteRucka(ado::Connection& c);

// False with the reason in greska when the connection is no open SQLite
// database or the copy failed; a failed copy leaves no partial target.
bool kopirajSqliteBazu(ado::Connection& izvor, const QString& cilj, QString* greska = nullptr);

} // namespace vrk::db
