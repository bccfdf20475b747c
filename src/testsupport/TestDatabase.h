#pragma once
// Fresh databases for engine tests: a SQLite file in a temporary folder, or
// a new database on the PostgreSQL server named by VRK_TEST_PG (created with
// C collation, dropped afterwards).  Data-driven tests run each case on both:
//
//   void initTestCase_data() { vrk::test::addDialectRows(); }
//   void init() { QFETCH_GLOBAL(int, dialect); db = vrk::test::TestDatabase::create(dialect); ... }
//
// Without VRK_TEST_PG the PostgreSQL rows are skipped with a visible message.

#include "platform/ado/Connection.h"

#include <QtCore/QTemporaryDir>
#include <functional>
#include <memory>

namespace vrk::test {

class TestDatabase
{
public:
    ~TestDatabase();
    // Creates an empty database of the dialect (1 SQLite, 3 PostgreSQL) with the SQL functions
    // of a working database and opens a connection to it; nullptr without PostgreSQL configured.
    static std::unique_ptr<TestDatabase> create(int dialect);
    // Like create(), but the database already holds what db::createWorkingDatabase
    // writes.  The template is built once per process and dialect and each
    // call gets a copy: building it is most of a test's time on a server.
    static std::unique_ptr<TestDatabase> createWorking(int dialect);
    // Like createWorking(), for any schema: `build` makes the tables of the
    // kind named `kind` once per process and dialect on an empty database,
    // and every call gets a copy of that.  `build` must depend on nothing
    // but the database it is given.
    using Builder = std::function<bool(ado::Connection&, QString* why)>;
    static std::unique_ptr<TestDatabase> createFrom(int dialect, const QString& kind, const Builder& build);

    ado::Connection& connection() { return *m_connection; }
    // Spec text to open further connections to the same database.
    QString spec() const { return m_spec; }
    ado::Dialect dialect() const { return m_dialect; }
    // Temporary folder that lives as long as the database (files, logs).
    QString folder() const { return m_dir.path(); }

private:
    TestDatabase() = default;
    QTemporaryDir m_dir;
    ado::Dialect m_dialect = ado::Dialect::None;
    QString m_spec;
    QString m_pgName;
    std::unique_ptr<ado::Connection> m_connection;
};

// The PostgreSQL server spec from VRK_TEST_PG, empty when not set.
QString postgresServerSpec();
// The test server's role that must give its password (scripts/start-postgres
// asks scram-sha-256 of vrk_lozinka): made when missing, allowed to log in
// and to make databases, with the tests' one password ("\" and ":" in it, as
// the credentials file escapes them).  Tests running at once share it and
// none drops it.  Empty name without a server.
struct PasswordRole
{
    QString name;
    QString password;
};
PasswordRole passwordRole();
// Adds the global data rows "sqlite" and "postgres" with an int column "dialect".
void addDialectRows();
// QSKIP helper: call at the start of a test; skips with a message when the
// current row's database is not available.
#define VRK_REQUIRE_DB(ptr)                                                                         \
    do {                                                                                            \
        if (!(ptr))                                                                                 \
            QSKIP("VRK_TEST_PG is not set, PostgreSQL case skipped"); \
    } while (0)

// The first step of a data-driven test's init(): a fresh database of the
// current row's dialect in `ptr`, empty (VRK_NEW_DB) or holding the working
// tables (VRK_NEW_WORKING_DB); the row is skipped when its server is not set.
#define VRK_NEW_DB_BY(ptr, factory)                                                                 \
    do {                                                                                            \
        QFETCH_GLOBAL(int, dialect);                                                                \
        (ptr) = vrk::test::TestDatabase::factory(dialect);                                          \
        VRK_REQUIRE_DB(ptr);                                                                        \
    } while (0)
#define VRK_NEW_DB(ptr) VRK_NEW_DB_BY(ptr, create)
#define VRK_NEW_WORKING_DB(ptr) VRK_NEW_DB_BY(ptr, createWorking)

} // namespace vrk::test
