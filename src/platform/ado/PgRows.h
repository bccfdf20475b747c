#pragma once
// Rows of a PostgreSQL result read into a row store from the server's own
// text.  The driver makes a variant of every value first (a text for each
// amount, which is then parsed again); a list of thousands of rows spends
// most of its reading on that.

class QSqlQuery;

namespace vrk::ado::detail {

class RowStore;

// Appends the query's current row to the store, with the values the
// driver's would give: texts, whole numbers, amounts of four decimals and
// dates straight from the result, any other value through the driver.
// False, and nothing appended, when the query's rows are not a whole
// PostgreSQL result or do not fit the store's columns.
bool appendPostgresRow(QSqlQuery& query, RowStore& store);

} // namespace vrk::ado::detail
