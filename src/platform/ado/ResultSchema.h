#pragma once
// What the columns of a query are: names, data-type codes, how their values
// are kept, sizes, and the table and column each was read from.  The backends
// report the declared types (SQLite's declared column type, PostgreSQL's type
// and domain), so money, dates and yes/no come back typed on both.

#include "platform/ado/RowStore.h"

#include <vector>

class QSqlQuery;

namespace vrk::ado {
class Connection;
}

namespace vrk::ado::detail {

// Describes an executed query (before its rows are read).
std::vector<FieldInfo> describeColumns(QSqlQuery& query, Connection& connection);

// Type of a column from its SQLite declared type ("NUMERIC(19,4)",
// "VARCHAR(20)", "DATE", "YESNO" ...).  False when the text says nothing.
bool typeFromDeclaration(const QString& declared, FieldInfo& info);

} // namespace vrk::ado::detail
