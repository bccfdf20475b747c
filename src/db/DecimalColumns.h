#pragma once
// Decimal columns of an older embedded database with REAL affinity.
//
// Tables made before decimalTypeSql declared their NUMERIC(p,s) columns with
// numeric affinity, and SQLite keeps a whole value there as an integer: SQL
// that divides two such values truncates (1 * 3 * 95 / 100 gives 2, not
// 2.85).  The opening gives those columns the "NUMERIC REAL(p,s)" of a new
// table.  Only the declarations change: SQLite writes a whole value of a
// REAL column to the file as an integer too, so the rows, their indexes and
// the file stay byte for byte as they were, and every value reads back as
// a double from then on.

#include <QtCore/QString>

namespace vrk::ado {
class Connection;
}

namespace vrk::db {

// The CREATE TABLE text with each column declared NUMERIC(p,s) or
// DECIMAL(p,s) declared "NUMERIC REAL(p,s)"; anything else in it (a CAST in
// a default or a check) stays.  The text itself when there is none.
QString decimalColumnsAsRealSql(const QString& createTable);

// Retypes the decimal columns of every table of the embedded database, in
// one transaction (joining the caller's); each table is read once more
// before the commit, and any failure leaves the declarations as they were.
// True when none is left to retype; true at once on any other database.
bool decimalColumnsAsReal(ado::Connection& con, QString* why = nullptr);

} // namespace vrk::db
