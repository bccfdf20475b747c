#pragma once
// SQL functions that the program's statements call on both databases.  SQLite
// connections register them when they open; a PostgreSQL working database
// keeps them in its catalog, made by the template and, for databases made
// before them, at the opening.

#include <QtCore/QString>

namespace vrk::ado {
class Connection;
}

namespace vrk::db {

// Creates the functions a PostgreSQL database lacks (nothing to do on
// SQLite); true when they are all there afterwards, else *why says why.
bool ensureSqlFunctions(ado::Connection& con, QString* why = nullptr);

} // namespace vrk::db
