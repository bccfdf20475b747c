#pragma once
// Bulk copy on PostgreSQL: COPY ... TO STDOUT / FROM STDIN through the
// connection's own session, so that it runs inside the connection's open
// transaction like any other statement.  The statement text is the
// caller's (table names checked by the caller).

#include <QtCore/QString>

class QIODevice;

namespace vrk::ado {

class Connection;

// Runs a COPY ... TO STDOUT statement and writes what it sends to out.
// False, with the reason in the connection's errors, on any failure.
bool copyOut(Connection& connection, const QString& copySql, QIODevice& out);
// Runs a COPY ... FROM STDIN statement fed from in; the server checks what
// it receives and refuses the whole copy on the first fault.
bool copyIn(Connection& connection, const QString& copySql, QIODevice& in);

} // namespace vrk::ado
