#pragma once
// Reads all rows of a query straight from SQLite into a row store, decoding
// each value once into its column's form.  This is the path every static
// recordset on the embedded database takes, so opening a form's list costs
// about what the query itself costs.

#include "platform/ado/RowStore.h"

#include <functional>

namespace vrk::ado {
class Connection;
}

namespace vrk::ado::detail {

enum class SqliteRead { Done, Failed, NotAvailable };

// NotAvailable when the connection is not one this reader can use (the
// caller then reads through Qt); Failed with the reason in `error` and in
// the connection's errors().
SqliteRead readSqlite(Connection& connection, const QString& sql, const QVariantList& params, RowStore& store,
                      RecordsetError& error, const std::function<void(qint64)>& progress = {});

} // namespace vrk::ado::detail
