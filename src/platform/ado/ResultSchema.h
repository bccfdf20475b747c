#pragma once
// What the columns of a query are: names, data-type codes, how their values
// are kept, sizes, and the table and column each was read from.  The backends
// report the declared types (SQLite's declared column type, PostgreSQL's type
// and domain), so money, dates and yes/no come back typed on both.

#include "platform/ado/RowStore.h"

#include <functional>
#include <vector>

class QSqlQuery;

namespace vrk::ado {
class Connection;
}

namespace vrk::ado::detail {

// Describes an executed query (before its rows are read).  Without catalog
// the database is asked nothing more (PostgreSQL: table names and domains
// stay unknown), for a query whose rows are still streaming.  The statement
// is the text the rows come from: on PostgreSQL the column origins found
// for it are remembered for the session and asked again only when its
// columns come back otherwise than they did.
std::vector<FieldInfo> describeColumns(QSqlQuery& query, Connection& connection, bool catalog = true,
                                       const QString& statement = QString());

// PostgreSQL: the columns of a statement as the server describes it without
// running it, catalog included; false when it cannot (other databases, or
// the server refused the text, which running it will then report).  Its
// '?' placeholders (outside literals, quoted names and comments) are the
// server's $1, $2 ..., their types taken from where they stand.
bool describeStatement(const QString& sql, Connection& connection, std::vector<FieldInfo>& out);

// The text with each '?' placeholder (outside literals, quoted names and
// comments) replaced by what the function gives for its index, from 0.
QString replacePlaceholders(const QString& sql, const std::function<QString(int)>& placeholder);

// The text with its '?' placeholders numbered as PostgreSQL writes them.
QString numberedPlaceholders(const QString& sql);

// Type of a column from its SQLite declared type ("NUMERIC(19,4)" and the
// "NUMERIC REAL(19,4)" of money columns with REAL affinity,
// "VARCHAR(20)", "DATE", "YESNO" ...).  False when the text says nothing.
bool typeFromDeclaration(const QString& declared, FieldInfo& info);

} // namespace vrk::ado::detail
