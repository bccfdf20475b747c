#pragma once
// The driver's own database under a connection, for this library's files
// that talk to the driver (statements, copies, row readers) and for tests
// that compare what the driver itself reads.  Everything else reaches the
// database through the connection's calls (Connection, Recordset, Command,
// PreparedStatement), which keep every wait bounded, reopen a lost
// session, refuse a change under a lost lock and say what failed in the
// program's words.

#include <QtSql/QSqlDatabase>

namespace vrk::ado {

class Connection;

namespace detail {

struct DriverAccess
{
    static QSqlDatabase database(const Connection& connection);
};

} // namespace detail
} // namespace vrk::ado
