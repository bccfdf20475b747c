#pragma once
// SQL functions the program's statements use on SQLite that SQLite itself
// lacks; PostgreSQL gets the same functions in every working database.

class QSqlDatabase;

namespace vrk::ado::detail {

// Registers them on an open SQLite connection; false when the driver gives
// no SQLite handle or SQLite refuses a function.
bool registerSqliteFunctions(const QSqlDatabase& db);

// How long a statement waits for another connection's write lock.  The
// connection owns it; the handler reads it on every wait.
struct SqliteBusyWait
{
    int milliseconds = 30000;
    long long startedNs = 0;
};

// Waits for a lock in short, even steps up to `wait.milliseconds`.  The
// library's own handler backs off to 100 ms sleeps, so a connection that
// writes in a loop takes the lock back in the few milliseconds between its
// transactions and a second workstation can starve until it times out.
bool installSqliteBusyWait(const QSqlDatabase& db, SqliteBusyWait* wait);

} // namespace vrk::ado::detail
