#pragma once
// SQL functions the program's statements use on SQLite that SQLite itself
// lacks; PostgreSQL gets the same functions in every working database.

class QSqlDatabase;

namespace vrk::ado::detail {

// Registers them on an open SQLite connection; false when the driver gives
// no SQLite handle or SQLite refuses a function.
bool registerSqliteFunctions(const QSqlDatabase& db);

} // namespace vrk::ado::detail
