#include "platform/ado/SqliteFunctions.h"
#include "platform/core/RoundHalfEven.h"

#include <QtSql/QSqlDatabase>
#include <QtSql/QSqlDriver>
#include <sqlite3.h>

#include <chrono>
#include <thread>

namespace vrk::ado::detail {

namespace {

// round_he(value, decimals): amounts computed in SQL are rounded half to
// even, as Money rounds them in C++; the built-in ROUND rounds half away
// from zero and works on the binary double, so 2.345 held as 2.34499999...
// would come out 2.34 here and 2.35 on PostgreSQL.  NULL in, NULL out.
void roundHalfEvenSql(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL || sqlite3_value_type(argv[1]) == SQLITE_NULL) {
        sqlite3_result_null(ctx);
        return;
    }
    sqlite3_result_double(ctx, vrk::roundHalfEven(sqlite3_value_double(argv[0]), sqlite3_value_int(argv[1])));
}

sqlite3* handleOf(const QSqlDatabase& db)
{
    const QVariant h = db.driver() ? db.driver()->handle() : QVariant();
    if (!h.isValid() || qstrcmp(h.typeName(), "sqlite3*") != 0)
        return nullptr;
    return *static_cast<sqlite3* const*>(h.constData());
}

int waitForLock(void* arg, int attempts)
{
    auto* w = static_cast<SqliteBusyWait*>(arg);
    const long long now = std::chrono::duration_cast<std::chrono::nanoseconds>(
                              std::chrono::steady_clock::now().time_since_epoch())
                              .count();
    if (attempts == 0)
        w->startedNs = now;
    if ((now - w->startedNs) / 1000000 >= w->milliseconds)
        return 0;
    // A millisecond is short next to a posting, so the waiter sees the gap
    // between another connection's transactions; a few hundred tries of a
    // file lock a second cost nothing.
    std::this_thread::sleep_for(std::chrono::milliseconds(attempts < 50 ? 1 : 2));
    return 1;
}

} // namespace

bool installSqliteBusyWait(const QSqlDatabase& db, SqliteBusyWait* wait)
{
    sqlite3* handle = handleOf(db);
    return handle && sqlite3_busy_handler(handle, &waitForLock, wait) == SQLITE_OK;
}

bool registerSqliteFunctions(const QSqlDatabase& db)
{
    sqlite3* handle = handleOf(db);
    if (!handle)
        return false;
    const int flags = SQLITE_UTF8 | SQLITE_DETERMINISTIC | SQLITE_INNOCUOUS;
    return sqlite3_create_function_v2(handle, "round_he", 2, flags, nullptr, &roundHalfEvenSql, nullptr, nullptr,
                                      nullptr)
           == SQLITE_OK;
}

} // namespace vrk::ado::detail
