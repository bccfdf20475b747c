/*
 * Relays a PostgreSQL connection through a Unix socket so that a test can break it at a chosen
 * moment, and makes triggers that break the writes to one table. start opens the socket and begins
 * a thread, which alone runs the relay and owns the socket pairs. cutAt arms a cut, the first
 * client bytes found to contain its text set it off once, and cutDone reports it. The armed cut is
 * shared under a mutex and the flags are atomics. The destructor wakes and joins the thread before
 * it closes the descriptors.
 */
#include "testsupport/CuttingProxy.h"

#include "platform/ado/Connection.h"
#include "platform/ado/ConnectionSpec.h"

#include <QtCore/QFile>
#include <QtCore/QStringList>
#include <QtCore/QTemporaryDir>

#include <atomic>
#include <chrono>
#include <mutex>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <netdb.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace vrk::test {

namespace {

// Loops because send may take only part of the bytes. MSG_NOSIGNAL turns a write to a closed peer
// into an error return; otherwise SIGPIPE could end the whole test process.
bool writeAll(int fd, const char* data, ssize_t n)
{
    while (n > 0) {
        const ssize_t w = ::send(fd, data, size_t(n), MSG_NOSIGNAL);
        if (w <= 0)
            return false;
        data += w;
        n -= w;
    }
    return true;
}

int connectUnix(const QString& path)
{
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_un a{};
    a.sun_family = AF_UNIX;
    const QByteArray p = QFile::encodeName(path);
    // A path that fills sun_path completely is refused too, so the zeroed structure always leaves
    // a terminating zero after the copied name.
    if (fd < 0 || size_t(p.size()) >= sizeof(a.sun_path)) {
        if (fd >= 0)
            ::close(fd);
        return -1;
    }
    memcpy(a.sun_path, p.constData(), size_t(p.size()));
    if (::connect(fd, reinterpret_cast<sockaddr*>(&a), sizeof(a)) != 0) {
        ::close(fd);
        return -1;
    }
    return fd;
}

int connectTcp(const QString& host, int port)
{
    addrinfo hints{};
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* res = nullptr;
    if (::getaddrinfo(host.toUtf8().constData(), QByteArray::number(port).constData(), &hints, &res) != 0)
        return -1;
    int fd = -1;
    // Tries the resolved addresses in turn until one connects. A name such as localhost may
    // resolve to both an IPv6 and an IPv4 address while the server listens on just one of them.
    for (addrinfo* r = res; r && fd < 0; r = r->ai_next) {
        fd = ::socket(r->ai_family, r->ai_socktype | SOCK_CLOEXEC, r->ai_protocol);
        if (fd >= 0 && ::connect(fd, r->ai_addr, r->ai_addrlen) != 0) {
            ::close(fd);
            fd = -1;
        }
    }
    ::freeaddrinfo(res);
    return fd;
}

} // namespace

struct CuttingProxy::Private
{
    QTemporaryDir dir{QStringLiteral("/tmp/vrk-proxy-XXXXXX")};
    QString serverHost;
    int port = 5432;
    int listenFd = -1;
    // A pipe whose read end is polled with the sockets; a byte written to it gets the thread out
    // of a poll that has no timeout.
    int wake[2] = {-1, -1};
    std::thread thread;
    std::atomic<bool> stop{false};

    std::mutex mutex;
    QByteArray cutText;
    Cut cutWhen = Cut::BeforeServer;
    std::atomic<bool> cutDone{false};
    std::atomic<bool> refuse{false};
    int keepOutMs = 0;
    // New connections are ended until then (steady clock, ms).
    std::atomic<qint64> refuseUntil{0};

    static qint64 nowMs()
    {
        return std::chrono::duration_cast<std::chrono::milliseconds>(
                   std::chrono::steady_clock::now().time_since_epoch())
            .count();
    }

    struct Pair
    {
        int client;
        int server;
        // Its answers are held: nothing of the server reaches the client.
        bool held = false;
    };
    // Touched by the relay thread only, hence no lock.
    std::vector<Pair> pairs;

    int connectServer() const
    {
        // A host that begins with a slash is a socket folder, as in libpq, and the socket's name
        // in it carries the port.
        if (serverHost.startsWith(u'/'))
            return connectUnix(serverHost + QStringLiteral("/.s.PGSQL.%1").arg(port));
        return connectTcp(serverHost.isEmpty() ? QStringLiteral("localhost") : serverHost, port);
    }

    // True when the client's bytes are to cut its connection now.
    bool cuts(const QByteArray& bytes, Cut& when)
    {
        // Runs on the relay thread while cutAt may be called from another one, so the text, the
        // moment and the pause are read together under the lock.
        const std::lock_guard<std::mutex> lock(mutex);
        if (cutText.isEmpty() || !bytes.contains(cutText))
            return false;
        when = cutWhen;
        // Clearing the text disarms the cut, so a client that reconnects and sends the same
        // statement again gets through. With keepOutMs 500 and a clock at 10000, new connections
        // are ended until 10500.
        cutText.clear();
        if (keepOutMs > 0)
            refuseUntil = nowMs() + keepOutMs;
        return true;
    }

    void run()
    {
        char buffer[1 << 16];
        while (!stop) {
            std::vector<pollfd> fds;
            fds.push_back({wake[0], POLLIN, 0});
            fds.push_back({listenFd, POLLIN, 0});
            // Pair i sits at 2 + 2i for the client and 3 + 2i for the server, so pair 1 has
            // entries 4 and 5. The code below relies on this layout.
            for (const Pair& p : pairs) {
                fds.push_back({p.client, POLLIN, 0});
                // poll skips a negative descriptor and reports no events for it, so a held server
                // keeps its place in the layout without being read.
                fds.push_back({p.held ? -1 : p.server, POLLIN, 0});
            }
            if (::poll(fds.data(), nfds_t(fds.size()), -1) < 0)
                continue;
            if (fds[0].revents)
                break;
            std::vector<size_t> ended;
            for (size_t i = 0; i < pairs.size(); ++i) {
                Pair& p = pairs[i];
                bool end = false;
                if (fds[2 + 2 * i].revents) {
                    const ssize_t n = ::recv(p.client, buffer, sizeof(buffer), 0);
                    // Filled by cuts only when that returns true, and read only in that branch.
                    Cut when;
                    if (n <= 0) {
                        end = true;
                    } else if (p.held) {
                        // Whatever more it sends is not answered either.
                    } else if (cuts(QByteArray::fromRawData(buffer, int(n)), when)) {
                        if (when == Cut::HoldAnswer) {
                            cutDone = true;
                            // The statement still goes to the server, which can carry it out while
                            // the client waits for an answer. The connection stays open unless
                            // this write fails.
                            p.held = writeAll(p.server, buffer, n);
                            end = !p.held;
                            if (end)
                                ended.push_back(i);
                            // Skips the server part below: poll may already have reported an
                            // answer for this pair in the same round, and it would slip through to
                            // the client.
                            continue;
                        }
                        if (when == Cut::AfterAnswer && writeAll(p.server, buffer, n)) {
                            // The server has done it once its answer comes; the
                            // answer is dropped with the connection.
                            pollfd s{p.server, POLLIN, 0};
                            // Waits up to 10 seconds for the first bytes of the answer. The
                            // connection is cut afterwards even if none arrive.
                            if (::poll(&s, 1, 10000) > 0)
                                (void)::recv(p.server, buffer, sizeof(buffer), 0);
                        }
                        // BeforeServer arrives here without having forwarded anything, so the
                        // server never sees these bytes.
                        cutDone = true;
                        end = true;
                    } else if (!writeAll(p.server, buffer, n)) {
                        end = true;
                    }
                }
                if (!end && fds[3 + 2 * i].revents) {
                    const ssize_t n = ::recv(p.server, buffer, sizeof(buffer), 0);
                    if (n <= 0 || !writeAll(p.client, buffer, n))
                        end = true;
                }
                if (end)
                    ended.push_back(i);
            }
            // Erases from the highest index down, so the remaining indices stay right: with 0 and
            // 2 ended, removing 2 first leaves 0 in place.
            for (auto it = ended.rbegin(); it != ended.rend(); ++it) {
                ::close(pairs[*it].client);
                ::close(pairs[*it].server);
                pairs.erase(pairs.begin() + qsizetype(*it));
            }
            // New pairs are added only after the loop above, since the polled entries match the
            // pairs as they were before poll.
            if (fds[1].revents & POLLIN) {
                const int client = ::accept4(listenFd, nullptr, nullptr, SOCK_CLOEXEC);
                if (client >= 0) {
                    // The connection is accepted and then closed, so the client sees one that ends
                    // at once. A server that cannot be reached looks the same to it.
                    const bool out = refuse || nowMs() < refuseUntil;
                    const int server = out ? -1 : connectServer();
                    if (server < 0)
                        ::close(client);
                    else
                        pairs.push_back({client, server});
                }
            }
        }
        for (const Pair& p : pairs) {
            ::close(p.client);
            ::close(p.server);
        }
        pairs.clear();
    }
};

bool cutWritesTo(ado::Connection& con, const QString& table, QString* why)
{
    QStringList sql;
    if (con.dialect() == ado::Dialect::Postgres) {
        // pg_terminate_backend only signals the session; the sleep gives that signal time to end
        // it before the trigger could return and let the write go on. As a row trigger it does not
        // fire for an update or delete that matches no row.
        sql << QStringLiteral("CREATE OR REPLACE FUNCTION vrk_prekid_veze() RETURNS trigger AS $$ BEGIN "
                              "PERFORM pg_terminate_backend(pg_backend_pid()); PERFORM pg_sleep(5); RETURN NEW; "
                              "END $$ LANGUAGE plpgsql")
            << QStringLiteral("CREATE TRIGGER vrk_prekid_%1 BEFORE INSERT OR UPDATE OR DELETE ON %1 "
                              "FOR EACH ROW EXECUTE FUNCTION vrk_prekid_veze()").arg(table);
    } else {
        // Here a trigger covers a single event, so three are made. RAISE(ABORT) fails the writing
        // statement and leaves the connection open, unlike the branch above.
        for (const char* kind : {"INSERT", "UPDATE", "DELETE"})
            sql << QStringLiteral("CREATE TRIGGER vrk_prekid_%1_%2 BEFORE %2 ON %1 BEGIN "
                                  "SELECT RAISE(ABORT, 'prekid upisa'); END").arg(table, QLatin1String(kind));
    }
    for (const QString& s : sql)
        if (!con.execute(s)) {
            if (why)
                *why = con.lastErrorText();
            return false;
        }
    return true;
}

bool endWriteCut(ado::Connection& con, const QString& table)
{
    // Only the trigger is dropped. The function stays, and CREATE OR REPLACE lets a later cut
    // define it again.
    if (con.dialect() == ado::Dialect::Postgres)
        return con.execute(QStringLiteral("DROP TRIGGER vrk_prekid_%1 ON %1").arg(table));
    for (const char* kind : {"INSERT", "UPDATE", "DELETE"})
        if (!con.execute(QStringLiteral("DROP TRIGGER vrk_prekid_%1_%2").arg(table, QLatin1String(kind))))
            return false;
    return true;
}

CuttingProxy::CuttingProxy() : d(std::make_unique<Private>()) {}

CuttingProxy::~CuttingProxy()
{
    // The thread is joinable only after a successful start. The stop flag is set before the byte
    // is written, and the descriptors are closed after the join because the thread polls them
    // until then.
    if (d->thread.joinable()) {
        d->stop = true;
        const char c = 0;
        (void)::write(d->wake[1], &c, 1);
        d->thread.join();
    }
    for (int fd : {d->listenFd, d->wake[0], d->wake[1]})
        if (fd >= 0)
            ::close(fd);
}

bool CuttingProxy::start(const QString& serverSpec, QString* why)
{
    const auto fail = [why](const QString& text) {
        if (why)
            *why = text;
        return false;
    };
    const ado::ConnectionSpec spec = ado::ConnectionSpec::parse(serverSpec);
    d->serverHost = spec.host;
    // Without a port in the specification the default 5432 stays, for the server and for the
    // socket's name alike.
    if (spec.port)
        d->port = spec.port;
    if (!d->dir.isValid())
        return fail(QStringLiteral("no folder for the socket"));
    // The name libpq looks for in a socket folder, so a client reaches the proxy by giving host()
    // as its host and the same port.
    const QByteArray path = QFile::encodeName(host() + QStringLiteral("/.s.PGSQL.%1").arg(d->port));
    sockaddr_un a{};
    a.sun_family = AF_UNIX;
    if (size_t(path.size()) >= sizeof(a.sun_path))
        return fail(QStringLiteral("socket path too long"));
    memcpy(a.sun_path, path.constData(), size_t(path.size()));
    d->listenFd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (d->listenFd < 0 || ::bind(d->listenFd, reinterpret_cast<sockaddr*>(&a), sizeof(a)) != 0
        || ::listen(d->listenFd, 16) != 0 || ::pipe2(d->wake, O_CLOEXEC) != 0)
        return fail(QStringLiteral("cannot listen on %1").arg(QString::fromLocal8Bit(path)));
    // Started last, as the thread uses the listening socket and the pipe from its first round. A
    // failure before this leaves the opened descriptors to the destructor.
    d->thread = std::thread([this] { d->run(); });
    return true;
}

QString CuttingProxy::host() const
{
    return d->dir.path();
}

void CuttingProxy::cutAt(const QByteArray& text, Cut when, int keepOutMs)
{
    const std::lock_guard<std::mutex> lock(d->mutex);
    d->cutText = text;
    d->cutWhen = when;
    d->keepOutMs = keepOutMs;
    // Arming anew resets the report, so cutDone speaks of the latest cutAt. An empty text arms
    // nothing.
    d->cutDone = false;
}

void CuttingProxy::refuseNew(bool refuse)
{
    // Applies to new connections only; the pairs already relayed go on.
    d->refuse = refuse;
}

bool CuttingProxy::cutDone() const
{
    return d->cutDone;
}

} // namespace vrk::test
