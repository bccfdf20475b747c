#include "platform/ado/StatementWatch.h"
#include "platform/ado/WaitLimits.h"

#include <libpq-fe.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

#include <QtCore/QFile>

#include <poll.h>
#include <pthread.h>
#include <signal.h>
#include <linux/sockios.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace vrk::ado {

namespace {
std::mutex g_limitsMutex;
WaitLimits g_limits;
} // namespace

WaitLimits waitLimits()
{
    const std::lock_guard<std::mutex> lock(g_limitsMutex);
    return g_limits;
}

void setWaitLimits(const WaitLimits& limits)
{
    const std::lock_guard<std::mutex> lock(g_limitsMutex);
    g_limits = limits;
}

} // namespace vrk::ado

namespace vrk::ado::detail {

using Clock = std::chrono::steady_clock;

SideSession SideSession::of(PGconn* conn)
{
    SideSession s;
    if (!conn)
        return s;
    PQconninfoOption* options = PQconninfo(conn);
    if (!options)
        return s;
    for (PQconninfoOption* o = options; o->keyword; ++o) {
        if (!o->val || !*o->val || qstrcmp(o->keyword, "connect_timeout") == 0)
            continue;
        s.keywords.emplace_back(o->keyword);
        s.values.emplace_back(o->val);
    }
    PQconninfoFree(options);
    return s;
}

struct StatementWatch::Entry
{
    // Held while the socket is acted on, and by the owner when the wait
    // ends: a socket whose wait is over is never touched.
    std::mutex mutex;
    bool over = false;
    int fd = -1;
    int backendPid = 0;
    // The thread that waits (the one that sent the statement).
    long callerThread = 0;
    PGcancel* cancel = nullptr;
    std::shared_ptr<const SideSession> side;
    int statementSeconds = 0;
    WaitLimits limits;
    Clock::time_point started;
    // The last time the server answered a look (the start at first): a
    // server is silent from then on.
    Clock::time_point heard;
    Clock::time_point next;
    bool cancelled = false;
    std::atomic<bool> gaveUp{false};

    ~Entry()
    {
        if (cancel)
            PQfreeCancel(cancel);
    }
};

namespace {

// The state letter of the thread in /proc/self/task/TID/stat (after the
// name, which may itself hold spaces and parentheses): 'S' for a sleep
// that a socket's readiness ends.  A thread that cannot be read is taken
// as sleeping, as a wait that was never looked at.
bool systemSaysSleeps(long threadId)
{
    QFile f(QStringLiteral("/proc/self/task/%1/stat").arg(threadId));
    if (threadId <= 0 || !f.open(QIODevice::ReadOnly))
        return true;
    const QByteArray line = f.read(512);
    const qsizetype end = line.lastIndexOf(')');
    if (end < 0 || end + 2 >= line.size())
        return true;
    return line.at(end + 2) == 'S';
}

std::atomic<CallerSleeps> g_callerSleeps{nullptr};

bool callerSleeps(long threadId)
{
    const CallerSleeps look = g_callerSleeps.load();
    return look ? look(threadId) : systemSaysSleeps(threadId);
}

enum class Look { Working, Idle, Gone, NoAnswer };

// What the server said of the session: idle, for how long by its own clock.
struct LookAnswer
{
    Look look = Look::NoAnswer;
    double idleSeconds = 0;
};

// The server's word for a session that runs a statement is "active"; a
// server that keeps no such word ("disabled", or none) still answered, and
// is taken as working on it.  Only a session that is plainly idle ("idle",
// "idle in transaction", also when aborted) has nothing left to answer.
bool idleState(const char* state)
{
    return state && qstrncmp(state, "idle", 4) == 0;
}

// Asks the server, on a session of its own, whether the session of `pid`
// still runs a statement.  Every wait of it is bounded.
LookAnswer lookAt(const SideSession& side, int pid, int seconds)
{
    std::vector<const char*> keys;
    std::vector<const char*> values;
    for (size_t i = 0; i < side.keywords.size(); ++i) {
        keys.push_back(side.keywords[i].constData());
        values.push_back(side.values[i].constData());
    }
    const QByteArray timeout = QByteArray::number(std::max(2, seconds));
    keys.push_back("connect_timeout");
    values.push_back(timeout.constData());
    keys.push_back(nullptr);
    values.push_back(nullptr);
    PGconn* c = PQconnectdbParams(keys.data(), values.data(), 0);
    LookAnswer answer;
    if (c && PQstatus(c) == CONNECTION_OK) {
        const QByteArray sql = "SELECT state, EXTRACT(EPOCH FROM clock_timestamp() - state_change) "
                               "FROM pg_stat_activity WHERE pid = " + QByteArray::number(pid);
        if (PQsendQuery(c, sql.constData())) {
            const auto until = Clock::now() + std::chrono::seconds(std::max(2, seconds));
            PGresult* res = nullptr;
            while (Clock::now() < until) {
                if (!PQconsumeInput(c))
                    break;
                if (!PQisBusy(c)) {
                    res = PQgetResult(c);
                    break;
                }
                pollfd p{PQsocket(c), POLLIN, 0};
                const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(until - Clock::now());
                if (::poll(&p, 1, int(std::max<qint64>(1, left.count()))) < 0)
                    break;
            }
            if (res && PQresultStatus(res) == PGRES_TUPLES_OK) {
                if (PQntuples(res) == 0) {
                    answer.look = Look::Gone;
                } else if (!PQgetisnull(res, 0, 0) && idleState(PQgetvalue(res, 0, 0))) {
                    answer.look = Look::Idle;
                    answer.idleSeconds = PQgetisnull(res, 0, 1) ? 0 : QByteArray(PQgetvalue(res, 0, 1)).toDouble();
                } else {
                    answer.look = Look::Working;
                }
            }
            if (res)
                PQclear(res);
        }
    }
    if (c)
        PQfinish(c);
    return answer;
}

class Watcher
{
public:
    static Watcher& instance()
    {
        static Watcher w;
        return w;
    }

    void add(const std::shared_ptr<StatementWatch::Entry>& e)
    {
        const std::lock_guard<std::mutex> lock(m_mutex);
        if (!m_thread.joinable())
            m_thread = std::thread([this] { run(); });
        m_entries.push_back(e);
        if (e->next < m_wakeAt)
            m_wake.notify_one();
    }

    void remove(const std::shared_ptr<StatementWatch::Entry>& e)
    {
        const std::lock_guard<std::mutex> lock(m_mutex);
        m_entries.erase(std::remove(m_entries.begin(), m_entries.end(), e), m_entries.end());
    }

    ~Watcher()
    {
        {
            const std::lock_guard<std::mutex> lock(m_mutex);
            m_stop = true;
            m_wake.notify_one();
        }
        if (m_thread.joinable())
            m_thread.join();
    }

private:
    void run()
    {
        // A cancel sent to a server that closed its end writes to a closed
        // socket: the signal that brings is this thread's, and must not end
        // the program.
        sigset_t pipe;
        sigemptyset(&pipe);
        sigaddset(&pipe, SIGPIPE);
        pthread_sigmask(SIG_BLOCK, &pipe, nullptr);
        std::unique_lock<std::mutex> lock(m_mutex);
        while (!m_stop) {
            const auto now = Clock::now();
            std::shared_ptr<StatementWatch::Entry> due;
            m_wakeAt = Clock::time_point::max();
            for (const auto& e : m_entries) {
                if (e->next <= now) {
                    due = e;
                    break;
                }
                m_wakeAt = std::min(m_wakeAt, e->next);
            }
            if (!due) {
                if (m_wakeAt == Clock::time_point::max())
                    m_wake.wait(lock);
                else
                    m_wake.wait_until(lock, m_wakeAt);
                continue;
            }
            // Acted on without the list held: a look at the server takes
            // seconds, and other waits start and end meanwhile.
            due->next = Clock::time_point::max();
            lock.unlock();
            const auto next = act(*due);
            lock.lock();
            due->next = next;
        }
    }

    // One step of a wait that is due; answers when the next is due.
    static Clock::time_point act(StatementWatch::Entry& e)
    {
        const auto now = Clock::now();
        const auto seconds = [](int s) { return std::chrono::seconds(std::max(1, s)); };
        if (e.cancelled) {
            // The cancel's answer, or the statement's, may be in hand.
            if (!callerSleeps(e.callerThread))
                return Clock::now() + seconds(e.limits.graceSeconds);
            endSocket(e);
            return Clock::time_point::max();
        }
        if (e.statementSeconds <= 0 && e.side && !e.side->keywords.empty()
            && now - e.heard < seconds(e.limits.silentServerSeconds)) {
            const LookAnswer a = lookAt(*e.side, e.backendPid, std::min(5, std::max(1, e.limits.lookSeconds)));
            switch (a.look) {
            case Look::Working:
                e.heard = Clock::now();
                return Clock::now() + seconds(e.limits.lookSeconds);
            case Look::Idle: {
                e.heard = Clock::now();
                // The server has nothing of ours to work on.  Its answer may
                // be waiting in our socket for a caller the machine's load
                // holds back, a long statement may still be on its way, and
                // a wait may span several round trips with the caller's own
                // work between them: only a session idle for a while by the
                // server's clock, with nothing in our socket either way, has
                // an answer that is lost.
                if (socketState(e) != Socket::Quiet)
                    return Clock::now() + seconds(e.limits.lookSeconds);
                const double settle = std::max(2, e.limits.graceSeconds);
                if (a.idleSeconds < settle) {
                    const auto after = std::chrono::milliseconds(qint64(1000 * std::max(1.0, settle - a.idleSeconds)));
                    return Clock::now() + std::min<Clock::duration>(after, seconds(e.limits.lookSeconds));
                }
                // The whole answer may already be in the driver's buffer,
                // read by a caller the machine has not run since.
                if (!callerSleeps(e.callerThread))
                    return Clock::now() + seconds(e.limits.lookSeconds);
                endSocket(e);
                return Clock::time_point::max();
            }
            case Look::Gone:
                // The session is over on the server: what it sent before
                // it ended is read first, and the end then ends the wait.
                if (socketState(e) == Socket::Unread || !callerSleeps(e.callerThread))
                    return Clock::now() + seconds(e.limits.lookSeconds);
                endSocket(e);
                return Clock::time_point::max();
            case Look::NoAnswer:
                if (Clock::now() - e.heard < seconds(e.limits.silentServerSeconds))
                    return std::min(Clock::now() + seconds(e.limits.lookSeconds),
                                    e.heard + seconds(e.limits.silentServerSeconds));
                break;
            }
        }
        // Past its time: the server is asked to cancel it; when that brings
        // no answer either, the socket is ended.
        {
            const std::lock_guard<std::mutex> lock(e.mutex);
            if (e.over)
                return Clock::time_point::max();
        }
        char buffer[256];
        if (e.cancel)
            (void)PQcancel(e.cancel, buffer, int(sizeof(buffer)));
        e.cancelled = true;
        return Clock::now() + seconds(e.limits.graceSeconds);
    }

    // What our socket still carries: bytes of the server's that the caller
    // has not read yet (its answer came, or the end of the session, which
    // the caller's read meets by itself), or of ours that the server has
    // not taken yet (a long statement still on its way, the session idle
    // until it is all there).
    enum class Socket { Quiet, Unread, Unsent };
    static Socket socketState(StatementWatch::Entry& e)
    {
        const std::lock_guard<std::mutex> lock(e.mutex);
        if (e.over || e.fd < 0)
            return Socket::Unread;
        pollfd p{e.fd, POLLIN, 0};
        if (::poll(&p, 1, 0) > 0 && p.revents != 0)
            return Socket::Unread;
        int unsent = 0;
        if (::ioctl(e.fd, SIOCOUTQ, &unsent) == 0 && unsent > 0)
            return Socket::Unsent;
        return Socket::Quiet;
    }

    static void endSocket(StatementWatch::Entry& e)
    {
        const std::lock_guard<std::mutex> lock(e.mutex);
        if (e.over || e.fd < 0)
            return;
        e.gaveUp = true;
        ::shutdown(e.fd, SHUT_RDWR);
    }

    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::vector<std::shared_ptr<StatementWatch::Entry>> m_entries;
    Clock::time_point m_wakeAt = Clock::time_point::max();
    std::thread m_thread;
    bool m_stop = false;
};

} // namespace

StatementWatch::StatementWatch(PGconn* conn, int statementSeconds, std::shared_ptr<const SideSession> side)
{
    if (!conn || PQstatus(conn) != CONNECTION_OK || PQsocket(conn) < 0)
        return;
    auto e = std::make_shared<Entry>();
    e->fd = PQsocket(conn);
    e->backendPid = PQbackendPID(conn);
    e->callerThread = long(::syscall(SYS_gettid));
    e->cancel = PQgetCancel(conn);
    e->side = std::move(side);
    e->statementSeconds = std::max(0, statementSeconds);
    e->limits = waitLimits();
    e->started = Clock::now();
    e->heard = e->started;
    const auto after = [](int s) { return std::chrono::seconds(std::max(1, s)); };
    if (e->statementSeconds > 0)
        e->next = e->started + after(e->statementSeconds) + after(e->limits.graceSeconds);
    else if (!e->side || e->side->keywords.empty())
        e->next = e->started + after(e->limits.silentServerSeconds);
    else
        e->next = e->started + std::min(after(e->limits.lookSeconds), after(e->limits.silentServerSeconds));
    m_entry = e;
    Watcher::instance().add(e);
}

StatementWatch::~StatementWatch()
{
    if (!m_entry)
        return;
    {
        const std::lock_guard<std::mutex> lock(m_entry->mutex);
        m_entry->over = true;
    }
    Watcher::instance().remove(m_entry);
}

bool StatementWatch::gaveUp() const
{
    return m_entry && m_entry->gaveUp;
}

void setCallerSleepsForTest(CallerSleeps look)
{
    g_callerSleeps.store(look);
}

AdoError lostIfGivenUp(AdoError error, bool gaveUp)
{
    if (gaveUp && error.kind != ErrorKind::LostConnection) {
        error.kind = ErrorKind::LostConnection;
        error.sqlState = AdoError::stateOf(error.kind);
    }
    return error;
}

} // namespace vrk::ado::detail
