#pragma once
// A go-between for a test's connections to the PostgreSQL server that can
// cut a connection at a chosen message: before the server gets it, or after
// the server has done it and answered, the answer never reaching the
// program.  So a test shows what the program does when a COMMIT's answer is
// lost although the server committed, as a network that drops at the wrong
// moment does.  It listens on a Unix socket of its own folder and passes
// every byte on to the server, in a thread of its own.

#include <QtCore/QByteArray>
#include <QtCore/QString>

#include <memory>

namespace vrk::ado {
class Connection;
}

namespace vrk::test {

// The next write to `table` fails inside its statement: on the server the
// session writing it is ended there (the connection is cut, its
// transaction gone); on SQLite, which has no session to end, the statement
// is refused.  Until endWriteCut takes it away, every write fails so.
bool cutWritesTo(ado::Connection& con, const QString& table, QString* why = nullptr);
bool endWriteCut(ado::Connection& con, const QString& table);

class CuttingProxy
{
public:
    // BeforeServer: the message never reaches the server.  AfterAnswer: the
    // server gets it and answers, the answer is dropped with the connection.
    // HoldAnswer: the server gets it and answers, and the answer is held for
    // ever, the connection left open, as by a server that stopped answering.
    enum class Cut { BeforeServer, AfterAnswer, HoldAnswer };

    CuttingProxy();
    ~CuttingProxy();
    CuttingProxy(const CuttingProxy&) = delete;
    CuttingProxy& operator=(const CuttingProxy&) = delete;

    // Starts passing connections on to the server of the connection text
    // (host a socket folder or a host name, and port); false with the
    // reason when it cannot listen.
    bool start(const QString& serverSpec, QString* why = nullptr);
    // The folder of its socket: a connection text with this host (and the
    // server's port) goes through it.
    QString host() const;
    // The next message a client sends that holds `text` cuts its
    // connection, once; for `keepOutMs` after the cut no new connection
    // gets through, as while a server restarts or a network is away.
    void cutAt(const QByteArray& text, Cut when, int keepOutMs = 0);
    // The cut asked for has happened.
    bool cutDone() const;
    // While set, a new connection is ended at once, as by a server that
    // is not there.
    void refuseNew(bool refuse);

private:
    struct Private;
    std::unique_ptr<Private> d;
};

} // namespace vrk::test
