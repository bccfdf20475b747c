#pragma once
// The caller's side of a wait for the server.  A statement is sent and its
// answer waited for on the caller's thread; a server that takes the
// statement and never answers, with its socket left open, would hold the
// caller for ever.  While a statement is out, a watcher thread keeps its
// time: past the statement time (and a grace) it asks the server to cancel
// the statement, and when that brings no answer either, it ends the socket,
// so that the wait ends as on a lost connection.  A statement that runs
// without a statement time is waited for as long as the server still says
// it works on it (another session of ours asks), a wait for a lock or a
// long statement included; one whose server answers nothing at all for
// longer than the silent-server limit is given up on, and so is one whose
// session the server has ended, or has left idle for a while by its own
// clock with nothing in our socket either way (its answer lost on the way).
// A wait is ended only while its caller's thread sleeps waiting: a caller
// that runs, or waits to run, has its answer in hand.

#include "platform/ado/AdoError.h"

#include <QtCore/QByteArray>

#include <memory>
#include <vector>

typedef struct pg_conn PGconn;

namespace vrk::ado::detail {

// How to open a second session to the same server, as the first was opened
// (with its password), for asking about the first.
struct SideSession
{
    std::vector<QByteArray> keywords;
    std::vector<QByteArray> values;
    static SideSession of(PGconn* conn);
};

class StatementWatch
{
public:
    // Watches one wait on `conn`: `statementSeconds` is the statement time
    // the server was given (0: none).
    StatementWatch(PGconn* conn, int statementSeconds, std::shared_ptr<const SideSession> side);
    ~StatementWatch();
    StatementWatch(const StatementWatch&) = delete;
    StatementWatch& operator=(const StatementWatch&) = delete;

    // The wait was given up on: the socket was ended under it.
    bool gaveUp() const;

    struct Entry;

private:
    std::shared_ptr<Entry> m_entry;
};

// Whether the thread of `threadId` (of this process) sleeps in a wait, as
// a caller waiting for the server's answer does; one that runs or waits to
// run has bytes of its answer in hand, read already into the driver's own
// buffer where our socket no longer shows them, and is never given up on.
// Read from the system; a test puts its own in its place (nullptr: the
// system's again).
using CallerSleeps = bool (*)(long threadId);
void setCallerSleepsForTest(CallerSleeps look);

// A statement whose wait was given up on failed as on a lost connection,
// whatever words the driver found for its ended socket.
AdoError lostIfGivenUp(AdoError error, bool gaveUp);
inline AdoError lostIfGivenUp(AdoError error, const std::unique_ptr<StatementWatch>& watch)
{
    return lostIfGivenUp(std::move(error), watch && watch->gaveUp());
}

} // namespace vrk::ado::detail
