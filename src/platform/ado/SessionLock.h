#pragma once
// A lock the server session holds past its transactions (an advisory lock
// taken at session level) goes with the session when the server drops it:
// the connection opened again in its place does not hold it.  Its holder
// keeps a SessionLock for as long as it holds such a lock.  While one lives,
// every commit of the program on the lock's database first asks whether the
// session the lock was taken on is still the one connected, and refuses, in
// the lock's own words, when it is not: the work that needed the lock never
// finishes without it.

#include <QtCore/QString>

class QThread;

namespace vrk::ado {

class Connection;

class SessionLock
{
public:
    // The lock was just taken on the connection's present session; lostText
    // is what the user reads when it is gone.
    SessionLock(Connection& connection, QString lostText);
    ~SessionLock();
    SessionLock(const SessionLock&) = delete;
    SessionLock& operator=(const SessionLock&) = delete;

    // The session it was taken on went away (the server dropped it, and
    // it may have been opened again since).  A connection its owner closed
    // let the lock go on purpose: that is not a loss.
    bool lost() const;
    const QString& lostText() const { return m_lostText; }

    // The words of the first lock of the program on the database of
    // `committing` that is lost, empty when every one is still held.
    static QString firstLost(const Connection& committing);
    // Whether any lock is held at all: most statements run under none.
    static bool anyHeld();

private:
    Connection& m_connection;
    quint64 m_generation;
    QString m_lostText;
    QThread* m_thread;
};

} // namespace vrk::ado
