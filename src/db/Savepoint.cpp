/*
 * Sets a numbered savepoint inside a running transaction and undoes it at destruction unless
 * release() came first. Outside a transaction no savepoint is set.
 */
#include "db/Savepoint.h"
#include "platform/ado/Connection.h"

#include <QtCore/QAtomicInt>

namespace vrk::db {

namespace {
// One counter for all connections, so nested savepoints get different names.
QAtomicInt g_savepoints;
}

Savepoint::Savepoint(ado::Connection& connection)
    : m_connection(connection),
      m_name(QStringLiteral("vrk_sp%1").arg(g_savepoints.fetchAndAddRelaxed(1) + 1))
{
    if (connection.inTransaction())
        m_active = connection.execute(QStringLiteral("SAVEPOINT ") + m_name);
}

Savepoint::~Savepoint()
{
    rollback();
}

bool Savepoint::release()
{
    if (!m_active)
        return false;
    // Cleared first, so the destructor does not roll back after this.
    m_active = false;
    return m_connection.execute(QStringLiteral("RELEASE SAVEPOINT ") + m_name);
}

void Savepoint::rollback()
{
    if (!m_active)
        return;
    m_active = false;
    // The errors of the failed step are what the caller wants to see.
    const ado::AdoErrors kept = m_connection.errors();
    m_connection.execute(QStringLiteral("ROLLBACK TO SAVEPOINT ") + m_name);
    // ROLLBACK TO undoes the work but leaves the savepoint standing, so it is released too.
    m_connection.execute(QStringLiteral("RELEASE SAVEPOINT ") + m_name);
    m_connection.clearErrors();
    for (const ado::AdoError& e : kept)
        m_connection.addError(e);
}

} // namespace vrk::db
