/*
 * Makes, copies and removes the databases that tests run on. create() builds an empty one;
 * createWorking() hands a builder to createFrom(), which has create() make a template the first
 * time a kind is wanted in a dialect and gives out copies of it from then on. The templates sit in
 * a table shared by the whole process. A missing server setting yields nullptr, while a failed
 * build, copy or opening ends the process through qFatal. The destructor undoes the work: it
 * unregisters the database, closes the connection and drops the server database.
 */
#include "testsupport/TestDatabase.h"
#include "testsupport/KontrolaPosleTesta.h"
#include "db/SqlFunctions.h"
#include "db/template/WorkingTemplate.h"

#include <QtCore/QAtomicInt>
#include <QtCore/QCoreApplication>
#include <QtCore/QFile>
#include <QtCore/QHash>
#include <QtCore/QProcessEnvironment>
#include <QtTest/QTest>

namespace vrk::test {

namespace {
// Shared by create() and createFrom(), so two databases of one process never get the same number
// in their names.
QAtomicInt g_counter;

// The templates of this process by kind: a SQLite file, a server database
// that later databases are created from.
struct Template
{
    // Both members stay empty until a template of that dialect is built; createFrom() takes an
    // empty one as "not built yet".
    QString sqliteFile;
    QString pgName;
};

struct Templates
{
    // Holds the kept SQLite templates; the folder is removed when the static table is destroyed at
    // process exit.
    QTemporaryDir dir;
    QHash<QString, Template> byKind;
};

Templates& templates()
{
    static Templates w;
    return w;
}

// Opens the caller's connection and returns its address, or nullptr on failure; the caller keeps
// ownership and can still read the error text from it.
ado::Connection* openAdmin(ado::Connection& adminConn)
{
    ado::ConnectionSpec admin = ado::ConnectionSpec::parse(postgresServerSpec());
    admin.dialect = ado::Dialect::Postgres;
    return adminConn.open(admin) ? &adminConn : nullptr;
}

// A test database is small and short-lived: copying its template's files
// costs half of writing every page through the server's log, the default
// since version 15, which older servers neither have nor accept.
QString copyStrategy()
{
    // Asked once per process, and the answer is kept even when the connection failed, which gives
    // the plain copy. A server_version_num of 160002 gives the clause, 140010 an empty string. The
    // leading space lets callers append it straight after the preceding word.
    static const QString strategy = [] {
        ado::Connection adminConn;
        if (!openAdmin(adminConn))
            return QString();
        return adminConn.scalar(QStringLiteral("SHOW server_version_num")).toInt() >= 150000
                   ? QStringLiteral(" STRATEGY FILE_COPY")
                   : QString();
    }();
    return strategy;
}

// Runs as a Qt post routine, when the application object is destroyed. The names are cleared so
// that no later copy refers to a dropped template.
void dropPostgresTemplates()
{
    ado::Connection adminConn;
    const bool open = openAdmin(adminConn) != nullptr;
    for (Template& t : templates().byKind) {
        if (open && !t.pgName.isEmpty())
            (void)adminConn.execute(QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(t.pgName));  // clean-up only
        t.pgName.clear();
    }
}
} // namespace

QString postgresServerSpec()
{
    return qEnvironmentVariable("VRK_TEST_PG");
}

PasswordRole passwordRole()
{
    const PasswordRole role{QStringLiteral("vrk_lozinka"), QStringLiteral("srv:lozinka\\1")};
    ado::Connection admin;
    if (postgresServerSpec().isEmpty() || !openAdmin(admin))
        return {};
    // CREATE ROLE takes no bound parameters, so the password is written as an SQL literal with its
    // single quotes doubled.
    const QString password = QString(role.password).replace(u'\'', QStringLiteral("''"));
    const QString attributes = QStringLiteral(" LOGIN CREATEDB PASSWORD '%1'").arg(password);
    // Another test may make it at the same moment: then it is changed.
    if (admin.scalar(QStringLiteral("SELECT 1 FROM pg_roles WHERE rolname = ?"), {role.name}).isValid()
        || !admin.execute(QStringLiteral("CREATE ROLE ") + role.name + attributes))
        if (!admin.execute(QStringLiteral("ALTER ROLE ") + role.name + attributes))
            return {};
    return role;
}

void addDialectRows()
{
    QTest::addColumn<int>("dialect");
    QTest::newRow("sqlite") << 1;
    QTest::newRow("postgres") << 3;
}

std::unique_ptr<TestDatabase> TestDatabase::create(int dialect)
{
    // The constructor is private, so std::make_unique cannot be used here.
    std::unique_ptr<TestDatabase> t(new TestDatabase);
    t->m_dialect = ado::Dialect(dialect);
    t->m_connection = std::make_unique<ado::Connection>();
    if (t->m_dialect == ado::Dialect::Sqlite) {
        ado::ConnectionSpec s;
        s.dialect = ado::Dialect::Sqlite;
        s.database = t->m_dir.filePath(QStringLiteral("test.db"));
        s.createIfMissing = true;
        t->m_spec = s.render();
        if (!t->m_connection->open(s))
            qFatal("cannot create SQLite test database: %s", qPrintable(t->m_connection->lastErrorText()));
        // Later connections open the existing file.
        s.createIfMissing = false;
        t->m_spec = s.render();
        return t;
    }
    const QString server = postgresServerSpec();
    if (server.isEmpty()) {
        qWarning("VRK_TEST_PG is not set: PostgreSQL case skipped");
        return nullptr;
    }
    ado::ConnectionSpec admin = ado::ConnectionSpec::parse(server);
    admin.dialect = ado::Dialect::Postgres;
    ado::Connection adminConn;
    if (!adminConn.open(admin))
        qFatal("cannot reach the test PostgreSQL server: %s", qPrintable(adminConn.lastErrorText()));
    // Process id, counter and the last five digits of the clock: process 4711, counter 0 and a
    // clock ending in 12345 give vrktest_4711_0_12345. Lower-case letters, digits and underscores
    // need no quoting in the statements below.
    t->m_pgName = QStringLiteral("vrktest_%1_%2_%3")
                      .arg(QCoreApplication::applicationPid())
                      .arg(g_counter.fetchAndAddRelaxed(1))
                      .arg(QDateTime::currentMSecsSinceEpoch() % 100000);
    // PostgreSQL accepts an encoding or collation other than the template's only when copying from
    // template0.
    if (!adminConn.execute(QStringLiteral("CREATE DATABASE %1 TEMPLATE template0 ENCODING 'UTF8' "
                                          "LC_COLLATE 'C' LC_CTYPE 'C'%2").arg(t->m_pgName, copyStrategy())))
        qFatal("cannot create PostgreSQL test database: %s", qPrintable(adminConn.lastErrorText()));
    ado::ConnectionSpec s = admin;
    s.database = t->m_pgName;
    t->m_spec = s.render();
    if (!t->m_connection->open(s))
        qFatal("cannot open PostgreSQL test database: %s", qPrintable(t->m_connection->lastErrorText()));
    // Like a working database, a test database has the functions the
    // program's statements call (SQLite connections register their own).
    QString why;
    if (!db::ensureSqlFunctions(*t->m_connection, &why))
        qFatal("cannot create the SQL functions: %s", qPrintable(why));
    return t;
}

std::unique_ptr<TestDatabase> TestDatabase::createWorking(int dialect)
{
    return createFrom(dialect, QStringLiteral("working"), [](ado::Connection& c, QString* why) {
        return db::createWorkingDatabase(c, why);
    });
}

// One Template entry serves both dialects of a kind, each half filled when first asked for. The
// builder runs on a database from create(), so the SQL functions are already there.
std::unique_ptr<TestDatabase> TestDatabase::createFrom(int dialect, const QString& kind, const Builder& build)
{
    const bool postgres = ado::Dialect(dialect) == ado::Dialect::Postgres;
    // Lets create() print the warning and return nullptr, before an entry for the kind is made.
    if (postgres && postgresServerSpec().isEmpty())
        return create(dialect);
    Templates& all = templates();
    // This reference points into the hash and is used after the build, so a builder must not call
    // createFrom() itself: inserting another kind could move the entry.
    Template& w = all.byKind[kind];
    if (postgres ? w.pgName.isEmpty() : w.sqliteFile.isEmpty()) {
        std::unique_ptr<TestDatabase> t = create(dialect);
        QString why;
        if (!build(t->connection(), &why))
            qFatal("cannot build the %s template: %s", qPrintable(kind), qPrintable(why));
        // The template must have no session left on it to be copied.
        t->m_connection.reset();
        if (postgres) {
            w.pgName = t->m_pgName;
            // With the name cleared, the destructor of `t` at the end of this block leaves the
            // server database in place as the template.
            t->m_pgName.clear();
            // A static initializer runs once, so the clean-up is registered once however many
            // kinds are built.
            static const bool dropAtExit = (qAddPostRoutine(dropPostgresTemplates), true);
            (void)dropAtExit;
        } else {
            // The file must leave the folder of `t`, which is deleted with `t` at the end of this
            // block.
            w.sqliteFile = all.dir.filePath(kind + QStringLiteral(".db"));
            if (!QFile::copy(t->m_dir.filePath(QStringLiteral("test.db")), w.sqliteFile))
                qFatal("cannot keep the %s template", qPrintable(kind));
        }
    }
    std::unique_ptr<TestDatabase> t(new TestDatabase);
    t->m_dialect = ado::Dialect(dialect);
    t->m_connection = std::make_unique<ado::Connection>();
    ado::ConnectionSpec s;
    if (postgres) {
        ado::Connection adminConn;
        if (!openAdmin(adminConn))
            qFatal("cannot reach the test PostgreSQL server: %s", qPrintable(adminConn.lastErrorText()));
        t->m_pgName = QStringLiteral("vrktest_%1_%2_%3")
                          .arg(QCoreApplication::applicationPid())
                          .arg(g_counter.fetchAndAddRelaxed(1))
                          .arg(QDateTime::currentMSecsSinceEpoch() % 100000);
        // The copy brings encoding, collation, tables and SQL functions along, so none of them is
        // set up again.
        if (!adminConn.execute(QStringLiteral("CREATE DATABASE %1 TEMPLATE %2%3").arg(t->m_pgName, w.pgName, copyStrategy())))
            qFatal("cannot copy the %s template: %s", qPrintable(kind), qPrintable(adminConn.lastErrorText()));
        s = ado::ConnectionSpec::parse(postgresServerSpec());
        s.dialect = ado::Dialect::Postgres;
        s.database = t->m_pgName;
    } else {
        const QString file = t->m_dir.filePath(QStringLiteral("test.db"));
        // QFile::copy carries the source's permissions over; the copy is then set to be readable
        // and writable by its owner.
        if (!QFile::copy(w.sqliteFile, file) || !QFile::setPermissions(file, QFile::ReadOwner | QFile::WriteOwner))
            qFatal("cannot copy the %s template", qPrintable(kind));
        s.dialect = ado::Dialect::Sqlite;
        s.database = file;
    }
    t->m_spec = s.render();
    if (!t->m_connection->open(s))
        qFatal("cannot open the copied %s template: %s", qPrintable(kind), qPrintable(t->m_connection->lastErrorText()));
    // Its books are read after the test function that opened it.
    testsupport::prijaviBazu(t.get(), t->m_spec);
    return t;
}

TestDatabase::~TestDatabase()
{
    // Unregistering comes first, while the connection still exists. The connection is closed
    // before the temporary folder goes, since members are destroyed only after this body. create()
    // registers nothing itself, yet its databases pass through here too.
    testsupport::odjaviBazu(this);
    m_connection.reset();
    // Empty for SQLite and for a database that was kept as a template.
    if (!m_pgName.isEmpty()) {
        ado::ConnectionSpec admin = ado::ConnectionSpec::parse(postgresServerSpec());
        admin.dialect = ado::Dialect::Postgres;
        ado::Connection adminConn;
        if (adminConn.open(admin))
            (void)adminConn.execute(QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(m_pgName));  // clean-up only
    }
}

} // namespace vrk::test
