#include "platform/ado/SessionLock.h"

#include "platform/ado/Connection.h"

#include <QtCore/QAtomicInt>
#include <QtCore/QList>
#include <QtCore/QMutex>
#include <QtCore/QThread>

namespace vrk::ado {

namespace {
// Locks are few and short-lived: one list for the program.
QMutex g_mutex;
QAtomicInt g_count;
QList<SessionLock*>& held()
{
    static QList<SessionLock*> locks;
    return locks;
}
} // namespace

SessionLock::SessionLock(Connection& connection, QString lostText)
    : m_connection(connection), m_generation(connection.generation()), m_lostText(std::move(lostText)),
      m_thread(QThread::currentThread())
{
    const QMutexLocker lock(&g_mutex);
    held().append(this);
    g_count.ref();
}

SessionLock::~SessionLock()
{
    const QMutexLocker lock(&g_mutex);
    held().removeOne(this);
    g_count.deref();
}

bool SessionLock::lost() const
{
    // The socket of a connection is read only by its own thread; another
    // thread sees what that one has found.
    return m_connection.sessionLostSince(m_generation, m_thread == QThread::currentThread());
}

bool SessionLock::anyHeld()
{
    return g_count.loadRelaxed() > 0;
}

QString SessionLock::firstLost(const Connection& committing)
{
    const auto sameDatabase = [&](const Connection& c) {
        const ConnectionSpec& a = c.spec();
        const ConnectionSpec& b = committing.spec();
        return a.dialect == b.dialect && a.database == b.database && a.host == b.host && a.port == b.port;
    };
    const QMutexLocker lock(&g_mutex);
    for (const SessionLock* l : held())
        if (sameDatabase(l->m_connection) && l->lost())
            return l->lostText();
    return QString();
}

} // namespace vrk::ado
