#pragma once
// A part of an open transaction that can be undone alone.  PostgreSQL
// aborts the whole transaction on any failed statement, so a step that may
// fail on its own (an insert that meets a duplicate key) runs inside one;
// SQLite behaves the same way with it.

#include <QtCore/QString>

namespace vrk::ado {
class Connection;
}

namespace vrk::db {

class Savepoint
{
public:
    // The connection must be inside a transaction; isActive() says whether
    // the savepoint could be set.
    explicit Savepoint(ado::Connection& connection);
    ~Savepoint();  // rolls back to the savepoint unless release() was called
    Savepoint(const Savepoint&) = delete;
    Savepoint& operator=(const Savepoint&) = delete;

    bool isActive() const { return m_active; }
    // Keeps what was done since the savepoint.
    bool release();
    // Undoes what was done since the savepoint; the transaction goes on.
    void rollback();

private:
    ado::Connection& m_connection;
    QString m_name;
    bool m_active = false;
};

} // namespace vrk::db
