/*
 * Runs a throwaway PostgreSQL cluster by calling the server's own programs, each through run(),
 * which waits for the program to end and collects its output. start() must come first: it finds
 * the programs, makes the cluster and hands over to startAgain(), which also serves later
 * restarts. stop() and startAgain() keep m_running up to date, and the destructor goes by it.
 */
#include "testsupport/PrivatePostgres.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QProcess>
#include <QtCore/QVersionNumber>

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

namespace vrk::test {

namespace {

// With no TCP address to listen on, the number only names the socket file, so servers in different
// folders can share it.
constexpr int kPort = 54329;

// The newest installed server's programs.
QString serverBin()
{
    QString best;
    QVersionNumber bestVersion;
    const QDir root(QStringLiteral("/usr/lib/postgresql"));
    for (const QString& v : root.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        const QVersionNumber n = QVersionNumber::fromString(v);
        // A version folder without pg_ctl is passed over. Versions are compared as numbers, since
        // as text 9.6 would come after 16.
        if (QFile::exists(root.filePath(v + QStringLiteral("/bin/pg_ctl"))) && (best.isEmpty() || n > bestVersion)) {
            best = root.filePath(v + QStringLiteral("/bin"));
            bestVersion = n;
        }
    }
    return best;
}

// The server refuses to run as root: there it runs as postgres.
bool run(const QString& program, const QStringList& arguments, QString* why)
{
    QProcess p;
    if (::geteuid() == 0) {
        p.setProgram(QStringLiteral("runuser"));
        // The "--" ends runuser's own options, so that -D and the like reach the program.
        p.setArguments(QStringList{QStringLiteral("-u"), QStringLiteral("postgres"), QStringLiteral("--"), program}
                       + arguments);
    } else {
        p.setProgram(program);
        p.setArguments(arguments);
    }
    // Error output joins the normal output, so the one readAll below has both for the reason.
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start();
    // Waits up to two minutes. A program that could not be started also ends up here, with its
    // reason in errorString.
    if (!p.waitForFinished(120000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
        if (why)
            *why = program + QStringLiteral(": ") + QString::fromLocal8Bit(p.readAll()).trimmed() + p.errorString();
        return false;
    }
    return true;
}

} // namespace

PrivatePostgres::PrivatePostgres() = default;

// The body runs before the members are destroyed, so the server is stopped while its folder still
// exists.
PrivatePostgres::~PrivatePostgres()
{
    if (m_running)
        stop();
}

bool PrivatePostgres::start(QString* why)
{
    m_bin = serverBin();
    if (m_bin.isEmpty() || !m_dir.isValid()) {
        if (why)
            *why = QStringLiteral("no PostgreSQL server programs under /usr/lib/postgresql");
        return false;
    }
    // Must precede initdb, which then runs as postgres and has to create the data folder inside
    // this one.
    if (::geteuid() == 0) {
        if (const passwd* pg = ::getpwnam("postgres"))
            (void)::chown(QFile::encodeName(m_dir.path()).constData(), pg->pw_uid, pg->pw_gid);
    }
    // Trust authentication matches spec(), which carries no password; the C locale makes sorting
    // independent of the machine's settings.
    if (!run(m_bin + QStringLiteral("/initdb"),
             {QStringLiteral("-D"), m_dir.filePath(QStringLiteral("data")), QStringLiteral("-U"), QStringLiteral("postgres"),
              QStringLiteral("--auth=trust"), QStringLiteral("--encoding=UTF8"), QStringLiteral("--locale=C")},
             why))
        return false;
    // The folder holds the socket, which every test user must reach.
    ::chmod(QFile::encodeName(m_dir.path()).constData(), 0755);
    return startAgain(why);
}

bool PrivatePostgres::pgCtl(const QStringList& arguments, QString* why)
{
    // With -w the call returns once the start or stop is complete; -l sends the server's output to
    // a file instead of the pipe that run() reads.
    return run(m_bin + QStringLiteral("/pg_ctl"),
               QStringList{QStringLiteral("-D"), m_dir.filePath(QStringLiteral("data")), QStringLiteral("-l"),
                           m_dir.filePath(QStringLiteral("log")), QStringLiteral("-w")}
                   + arguments,
               why);
}

bool PrivatePostgres::stop(QString* why)
{
    // If the stop fails, m_running stays true and the destructor tries once more.
    m_running = !pgCtl({QStringLiteral("-m"), QStringLiteral("fast"), QStringLiteral("stop")}, why);
    return !m_running;
}

bool PrivatePostgres::startAgain(QString* why)
{
    // These settings are given on the command line, not stored in the cluster, so each start must
    // pass them again. Switching off fsync and its companions trades crash durability for speed.
    const QString options = QStringLiteral("-c listen_addresses='' -c unix_socket_directories='%1' -p %2 -c fsync=off "
                                           "-c synchronous_commit=off -c full_page_writes=off")
                                .arg(m_dir.path())
                                .arg(kPort);
    m_running = pgCtl({QStringLiteral("-o"), options, QStringLiteral("start")}, why);
    return m_running;
}

QString PrivatePostgres::spec() const
{
    // To libpq a host that begins with a slash is a socket folder. Folder and port stay the same,
    // so the text remains valid after a restart.
    return QStringLiteral("host=%1;port=%2;user=postgres;dbname=postgres").arg(m_dir.path()).arg(kPort);
}

} // namespace vrk::test
