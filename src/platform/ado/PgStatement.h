#pragma once
// PostgreSQL statements with bound values in one round trip.  The Qt driver
// prepares, executes and deallocates a named statement for every query with
// bound values (three round trips, the values written into the EXECUTE
// text); here the text and its values go to the server together as the
// unnamed statement, the values apart from the text, and the whole result
// comes back in the same answer.  Nothing stays prepared on the server, so a
// table changed meanwhile never meets a plan made before the change.

#include <QtCore/QVariant>

class QSqlQuery;
typedef struct pg_conn PGconn;

namespace vrk::ado {
class Connection;
}

namespace vrk::ado::detail {

// The connection's libpq handle, or null (other databases, closed).
PGconn* postgresConnection(Connection& connection);

// Runs sql ('?' placeholders) with the values bound in order, each as the
// connection binds it (Connection::toDbValue).  The query
// is filled with the whole result (its rows readable as the driver's own,
// forward only when asked) or holds the error; the connection's errors are
// set on failure.  False also when the connection is not PostgreSQL.
bool runPostgresBound(Connection& connection, QSqlQuery& query, const QString& sql, const QVariantList& values,
                      bool forwardOnly);

// Runs a text of one or more statements without values in one round trip;
// the server stops at the first that fails.  The query holds the last
// one's whole result (or the error) as runPostgresBound leaves it, and a
// further exec of a text on the query runs the same way.
bool runPostgresText(Connection& connection, QSqlQuery& query, const QString& sql);

} // namespace vrk::ado::detail
