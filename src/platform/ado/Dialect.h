#pragma once

namespace vrk::ado {

// Kinds of database the program talks to, numbered as the settings store them:
// 1 the embedded file database (SQLite here), 2 ODBC, 3 the server database
// (PostgreSQL here).
enum class Dialect : int { None = 0, Sqlite = 1, Odbc = 2, Postgres = 3 };

} // namespace vrk::ado
