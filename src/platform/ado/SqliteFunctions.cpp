#include "platform/ado/SqliteFunctions.h"
#include "platform/core/RoundHalfEven.h"

#include <QtSql/QSqlDatabase>
#include <QtSql/QSqlDriver>
#include <sqlite3.h>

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

} // namespace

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
