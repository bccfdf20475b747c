#pragma once
// Whether a statement text only reads.  A statement whose answer was lost
// with the server connection may already have done its work there; only one
// that changes nothing may be sent again on the reopened connection.

#include <QtCore/QString>

namespace vrk::ado::detail {

// True for a text whose every statement reads (SELECT, VALUES, TABLE, SHOW,
// EXPLAIN without ANALYZE, WITH ... SELECT without data-changing parts) or
// only opens a transaction or sets a session value (BEGIN, SET, RESET).
// A SELECT ... INTO, a WITH holding INSERT, UPDATE, DELETE or MERGE, and
// anything not recognised count as writes.
bool isRepeatableStatement(const QString& sql);

} // namespace vrk::ado::detail
