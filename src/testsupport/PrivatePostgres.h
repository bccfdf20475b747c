#pragma once
// A PostgreSQL server of one test's own, for a test that must stop and start
// a server under open sessions without disturbing the shared one: a cluster
// in a temporary folder, listening only on a Unix socket there, made and
// started as scripts/start-postgres makes the shared one.

#include <QtCore/QString>
#include <QtCore/QTemporaryDir>

namespace vrk::test {

class PrivatePostgres
{
public:
    PrivatePostgres();
    ~PrivatePostgres();
    PrivatePostgres(const PrivatePostgres&) = delete;
    PrivatePostgres& operator=(const PrivatePostgres&) = delete;

    // Makes the cluster and starts it; false, with the reason, when the
    // server's programs are missing or it would not start.
    bool start(QString* why);
    // Stops it as an administrator's fast shutdown does: every session is
    // ended, the server says so to each, and nothing more is served.
    bool stop(QString* why = nullptr);
    // Starts it again on the same folder and socket.
    bool startAgain(QString* why = nullptr);
    // The connection text VRK_TEST_PG would hold for this server.
    QString spec() const;

private:
    bool pgCtl(const QStringList& arguments, QString* why);
    QTemporaryDir m_dir;
    QString m_bin;
    bool m_running = false;
};

} // namespace vrk::test
