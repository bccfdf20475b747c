// Connection: opening, errors mapped to the states callers test, transactions.
#include "testsupport/TestMain.h"
#include "platform/ado/Command.h"
#include "platform/ado/Connection.h"
#include "platform/ado/DriverAccess.h"
#include "platform/ado/Recordset.h"
#include "platform/ado/StatementKind.h"
#include "platform/ado/WaitLimits.h"
#include "platform/ado/PgCopy.h"
#include "platform/ado/PreparedStatement.h"
#include "platform/ado/SessionLock.h"
#include "platform/ado/PgStatement.h"
#include "platform/ado/StatementWatch.h"
#include "testsupport/CuttingProxy.h"
#include "testsupport/TestDatabase.h"

#include <QtCore/QBuffer>
#include <QtCore/QDirIterator>
#include <QtCore/QRegularExpression>
#include <QtCore/QTemporaryDir>
#include <QtNetwork/QTcpServer>
#include <QtCore/QElapsedTimer>

#include <QtSql/QSqlQuery>
#include <QtTest/QTest>
#include <QtCore/QFile>
#include <QtCore/QThread>
#include <QtCore/QScopeGuard>

#include <libpq-fe.h>

#include <atomic>
#include <chrono>
#include <thread>

using namespace vrk;
using namespace vrk::ado;

class TstConnection : public QObject
{
    Q_OBJECT
    std::unique_ptr<test::TestDatabase> m_db;
    // A socket folder where no server listens.
    QTemporaryDir m_bezServera;
    // A port that takes connections and never answers.
    QTcpServer m_nemi;

    // Short waits, so that the tests of a server that stops answering take
    // seconds: the same rules at a smaller scale.
    static WaitLimits shortWaits()
    {
        WaitLimits w;
        w.silentServerSeconds = 4;
        w.lookSeconds = 1;
        w.graceSeconds = 1;
        w.reopenSeconds = 2;
        return w;
    }

    // A connection through the proxy, beside the test's own.
    bool throughProxy(test::CuttingProxy& proxy, Connection& c)
    {
        QString why;
        if (!proxy.start(test::postgresServerSpec(), &why)) {
            qWarning("%s", qPrintable(why));
            return false;
        }
        ConnectionSpec spec = m_db->connection().spec();
        spec.host = proxy.host();
        return c.open(spec);
    }

private slots:
    void initTestCase_data() { test::addDialectRows(); }
    void initTestCase() { setWaitLimits(shortWaits()); }
    void init()
    {
        QFETCH_GLOBAL(int, dialect);
        m_db = test::TestDatabase::create(dialect);
        VRK_REQUIRE_DB(m_db);
        QVERIFY(m_db->connection().execute(
            QStringLiteral("CREATE TABLE Firma (Sifra VARCHAR(2) PRIMARY KEY, Naziv VARCHAR(5))")));
    }
    void cleanup() { m_db.reset(); }

    void specParsing_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("dialect");
        QTest::addColumn<QString>("database");
        QTest::addColumn<QString>("host");
        QTest::newRow("jet") << "Provider=Microsoft.Jet.OLEDB.4.0;Data Source=C:\\vrk\\b.mdb" << 1 << "C:\\vrk\\b.mdb" << "";
        QTest::newRow("sqloledb") << "Provider=SQLOLEDB.1;Data Source=SRV;Initial Catalog=Vrk2025;User ID=sa" << 3 << "Vrk2025" << "SRV";
        QTest::newRow("libpq-like") << "host=/tmp/x;port=5432;user=postgres;dbname=postgres" << 3 << "postgres" << "/tmp/x";
        QTest::newRow("odbc") << "DSN=Knjige" << 2 << "" << "";
        QTest::newRow("quoted") << "Provider=SQLITE;Data Source=\"/a;b/c.db\"" << 1 << "/a;b/c.db" << "";
    }
    void specParsing()
    {
        QFETCH(QString, text);
        QFETCH(int, dialect);
        QFETCH(QString, database);
        QFETCH(QString, host);
        const auto s = ConnectionSpec::parse(text);
        QCOMPARE(int(s.dialect), dialect);
        QCOMPARE(s.database, database);
        QCOMPARE(s.host, host);
        const auto again = ConnectionSpec::parse(s.render());
        QCOMPARE(again.database, s.database);
        QCOMPARE(int(again.dialect), int(s.dialect));
    }
    void passwordNeverRendered()
    {
        const auto s = ConnectionSpec::parse(QStringLiteral("Provider=PG;Host=h;Database=d;User=u;Password=tajna"));
        QCOMPARE(s.password, QStringLiteral("tajna"));
        QVERIFY(!s.render().contains(QStringLiteral("tajna")));
    }

    void errorsMapToStates()
    {
        auto& c = m_db->connection();
        QVERIFY(!c.execute(QStringLiteral("SELECT * FROM NemaTabele")));
        QCOMPARE(c.lastErrorKind(), ErrorKind::MissingTable);
        QCOMPARE(c.errors().first().sqlState, QStringLiteral("42S02"));
        QVERIFY(!c.execute(QStringLiteral("SELECT NemaKolone FROM Firma")));
        QCOMPARE(c.errors().first().sqlState, QStringLiteral("42S22"));
        QVERIFY(c.execute(QStringLiteral("INSERT INTO Firma (Sifra, Naziv) VALUES (?, ?)"), {"01", "A"}));
        QVERIFY(!c.execute(QStringLiteral("INSERT INTO Firma (Sifra, Naziv) VALUES (?, ?)"), {"01", "B"}));
        QCOMPARE(c.lastErrorKind(), ErrorKind::DuplicateKey);
        QCOMPARE(c.errors().first().sqlState, QStringLiteral("23000"));
    }

    void transactionsNestAndRollBack()
    {
        auto& c = m_db->connection();
        {
            Transaction outer(c);
            QVERIFY(outer.ownsTransaction());
            QVERIFY(c.execute(QStringLiteral("INSERT INTO Firma VALUES ('01', 'A')")));
            {
                Transaction inner(c);
                QVERIFY(!inner.ownsTransaction());
                QVERIFY(c.execute(QStringLiteral("INSERT INTO Firma VALUES ('02', 'B')")));
                // left without commit: the whole posting must fail
            }
            QVERIFY(!outer.commit());
        }
        QCOMPARE(c.scalar(QStringLiteral("SELECT COUNT(*) FROM Firma")).toInt(), 0);
        {
            Transaction t(c);
            QVERIFY(c.execute(QStringLiteral("INSERT INTO Firma VALUES ('03', 'C')")));
            QVERIFY(t.commit());
        }
        QCOMPARE(c.scalar(QStringLiteral("SELECT COUNT(*) FROM Firma")).toInt(), 1);
    }

    // Statements that the database refuses inside a transaction: by a key,
    // as plain text, as a probe of a column that is not there.
    void refusals_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QVariantList>("params");
        QTest::newRow("duplicate key, bound") << QStringLiteral("INSERT INTO Firma (Sifra, Naziv) VALUES (?, ?)")
                                              << QVariantList{"01", "B"};
        QTest::newRow("duplicate key, text") << QStringLiteral("INSERT INTO Firma (Sifra, Naziv) VALUES ('01', 'B')")
                                             << QVariantList{};
        QTest::newRow("missing column") << QStringLiteral("SELECT NemaKolone FROM Firma WHERE Sifra = ?")
                                        << QVariantList{"01"};
    }

    // A failed statement makes the whole transaction fail, the same on both
    // databases: nothing of it stays, and the commit tells the failure.
    void failedStatementFailsTheCommit_data() { refusals_data(); }
    void failedStatementFailsTheCommit()
    {
        QFETCH(QString, sql);
        QFETCH(QVariantList, params);
        auto& c = m_db->connection();
        QCOMPARE(c.beginTrans(), BeginResult::Started);
        QVERIFY(c.execute(QStringLiteral("INSERT INTO Firma VALUES ('01', 'A')")));
        QVERIFY(!c.execute(sql, params));
        const QString razlog = c.lastErrorText();
        QVERIFY(!razlog.isEmpty());
        QVERIFY(c.isRollbackOnly());
        // Refused as well on PostgreSQL, whose server has aborted the
        // transaction; SQLite would take it.  Either way it must not stay.
        (void)c.execute(QStringLiteral("INSERT INTO Firma VALUES ('03', 'C')"));
        QVERIFY(!c.commitTrans());
        QVERIFY(!c.inTransaction());
        QCOMPARE(c.lastErrorText(), razlog);
        QCOMPARE(c.errors().last().description,
                 QStringLiteral("Transakcija je poništena zbog greške u jednom od koraka."));
        QCOMPARE(c.scalar(QStringLiteral("SELECT COUNT(*) FROM Firma")).toInt(), 0);
        // The next transaction starts clean.
        {
            Transaction t(c);
            QVERIFY(c.execute(QStringLiteral("INSERT INTO Firma VALUES ('04', 'D')")));
            QVERIFY(t.commit());
        }
        QCOMPARE(c.scalar(QStringLiteral("SELECT COUNT(*) FROM Firma")).toInt(), 1);
    }

    // A statement that may fail on purpose, under the savepoint: only it is
    // undone and the transaction commits the rest.
    void savepointUndoesOnlyTheRefusal_data() { refusals_data(); }
    void savepointUndoesOnlyTheRefusal()
    {
        QFETCH(QString, sql);
        QFETCH(QVariantList, params);
        auto& c = m_db->connection();
        {
            Transaction t(c);
            QVERIFY(c.execute(QStringLiteral("INSERT INTO Firma VALUES ('01', 'A')")));
            {
                Savepoint sp(c);
                QVERIFY(sp.isActive());
                QVERIFY(!c.execute(sql, params));
                const QString razlog = c.lastErrorText();
                sp.rollback();
                // The failure is kept for the caller that expected it.
                QCOMPARE(c.lastErrorText(), razlog);
            }
            QVERIFY(!c.isRollbackOnly());
            QVERIFY(c.execute(QStringLiteral("INSERT INTO Firma VALUES ('03', 'C')")));
            QVERIFY(t.commit());
        }
        QCOMPARE(c.scalar(QStringLiteral("SELECT COUNT(*) FROM Firma")).toInt(), 2);
        QCOMPARE(c.scalar(QStringLiteral("SELECT MAX(Sifra) FROM Firma")).toString(), QStringLiteral("03"));
    }

    void savepointKeepsWhatItReleases()
    {
        auto& c = m_db->connection();
        // Outside a transaction there is nothing to set.
        QVERIFY(!Savepoint(c).isActive());
        {
            Transaction t(c);
            {
                Savepoint sp(c);
                QVERIFY(c.execute(QStringLiteral("INSERT INTO Firma VALUES ('01', 'A')")));
                QVERIFY(sp.release());
            }
            {
                // Left without release: undone whole, its good statement too.
                Savepoint sp(c);
                QVERIFY(c.execute(QStringLiteral("INSERT INTO Firma VALUES ('02', 'B')")));
            }
            {
                // Nested: the inner refusal is undone, the outer part kept.
                Savepoint vanjski(c);
                {
                    Savepoint unutrasnji(c);
                    QVERIFY(!c.execute(QStringLiteral("INSERT INTO Firma VALUES ('01', 'X')")));
                }
                QVERIFY(c.execute(QStringLiteral("INSERT INTO Firma VALUES ('04', 'D')")));
                QVERIFY(vanjski.release());
            }
            QVERIFY(t.commit());
        }
        QCOMPARE(c.scalar(QStringLiteral("SELECT COUNT(*) FROM Firma")).toInt(), 2);
        QCOMPARE(c.scalar(QStringLiteral("SELECT Naziv FROM Firma WHERE Sifra = '01'")).toString(), QStringLiteral("A"));
        QCOMPARE(c.scalar(QStringLiteral("SELECT COUNT(*) FROM Firma WHERE Sifra = '04'")).toInt(), 1);
    }

    // A refusal under a savepoint that is released, not rolled back, still
    // fails the transaction.
    void releasedFailureFailsTheCommit()
    {
        auto& c = m_db->connection();
        QVERIFY(c.execute(QStringLiteral("INSERT INTO Firma VALUES ('01', 'A')")));
        QCOMPARE(c.beginTrans(), BeginResult::Started);
        QVERIFY(c.execute(QStringLiteral("INSERT INTO Firma VALUES ('02', 'B')")));
        {
            Savepoint sp(c);
            QVERIFY(!c.execute(QStringLiteral("INSERT INTO Firma VALUES ('01', 'X')")));
            (void)sp.release();
        }
        QVERIFY(!c.commitTrans());
        QCOMPARE(c.scalar(QStringLiteral("SELECT COUNT(*) FROM Firma")).toInt(), 1);
    }

    // One statement run for many rows: each run binds its own values and
    // counts its rows; a refused row failing alone leaves the transaction
    // going on (on the server under the caller's savepoint), a refused row
    // of a plain run makes the commit fail, and a connection closed and
    // opened again runs the statement on its new session.
    void preparedStatementRunsForEveryRow()
    {
        auto& c = m_db->connection();
        PreparedStatement upis(c, QStringLiteral("INSERT INTO Firma (Sifra, Naziv) VALUES (?, ?)"));
        {
            Transaction t(c);
            qint64 n = 0;
            QVERIFY2(upis.run({QStringLiteral("01"), QStringLiteral("A")}, &n), qPrintable(c.lastErrorText()));
            QCOMPARE(n, 1);
            {
                Savepoint korak(c);
                QVERIFY(!upis.runFailingAlone({QStringLiteral("01"), QStringLiteral("B")}));
                QCOMPARE(c.lastErrorKind(), ErrorKind::DuplicateKey);
                korak.rollback();
            }
            QVERIFY(upis.run({QStringLiteral("02"), QVariant()}));
            // The embedded database undoes a refused row alone, no savepoint needed.
            if (c.dialect() == Dialect::Sqlite)
                QVERIFY(!upis.runFailingAlone({QStringLiteral("02"), QStringLiteral("C")}));
            QVERIFY2(t.commit(), qPrintable(c.lastErrorText()));
        }
        QCOMPARE(c.scalar(QStringLiteral("SELECT COUNT(*) FROM Firma")).toInt(), 2);
        QVERIFY(c.scalar(QStringLiteral("SELECT Naziv FROM Firma WHERE Sifra = '02'")).isNull());
        {
            Transaction t(c);
            QVERIFY(upis.run({QStringLiteral("03"), QStringLiteral("C")}));
            QVERIFY(!upis.run({QStringLiteral("01"), QStringLiteral("D")}));
            QCOMPARE(c.lastErrorKind(), ErrorKind::DuplicateKey);
            QVERIFY(!t.commit());
        }
        QCOMPARE(c.scalar(QStringLiteral("SELECT COUNT(*) FROM Firma")).toInt(), 2);
        PreparedStatement izmena(c, QStringLiteral("UPDATE Firma SET Naziv = ? WHERE Sifra <> ?"));
        qint64 n = 0;
        QVERIFY(izmena.run({QStringLiteral("X"), QStringLiteral("01")}, &n));
        QCOMPARE(n, 1);
        const ConnectionSpec spec = c.spec();
        c.close();
        QVERIFY(!upis.run({QStringLiteral("04"), QStringLiteral("E")}));
        QVERIFY2(c.open(spec), qPrintable(c.lastErrorText()));
        QVERIFY2(upis.run({QStringLiteral("04"), QStringLiteral("E")}), qPrintable(c.lastErrorText()));
        QVERIFY(izmena.run({QStringLiteral("Y"), QStringLiteral("01")}, &n));
        QCOMPARE(n, 2);
        QCOMPARE(c.scalar(QStringLiteral("SELECT COUNT(*) FROM Firma")).toInt(), 3);
    }

    // A statement run past the connection's own calls still fails the
    // commit on the server, whose COMMIT would quietly roll back.
    void rawFailureStillFailsTheCommit()
    {
        auto& c = m_db->connection();
        if (c.dialect() != Dialect::Postgres)
            QSKIP("Only the server aborts a transaction on a failed statement by itself");
        QCOMPARE(c.beginTrans(), BeginResult::Started);
        QVERIFY(c.execute(QStringLiteral("INSERT INTO Firma VALUES ('01', 'A')")));
        QSqlQuery q(detail::DriverAccess::database(c));
        QVERIFY(!q.exec(QStringLiteral("SELECT NemaKolone FROM Firma")));
        QVERIFY(!c.commitTrans());
        QCOMPARE(c.scalar(QStringLiteral("SELECT COUNT(*) FROM Firma")).toInt(), 0);
    }

    void rowsAffectedIsNeverStale()
    {
        auto& c = m_db->connection();
        qint64 n = -1;
        QVERIFY(c.execute(QStringLiteral("INSERT INTO Firma VALUES ('01', 'A')"), {}, &n));
        QCOMPARE(n, 1);
        QVERIFY(c.execute(QStringLiteral("CREATE TABLE Prazna (x INTEGER)"), {}, &n));
        QCOMPARE(n, 0);
        QVERIFY(c.execute(QStringLiteral("UPDATE Firma SET Naziv = 'B' WHERE Sifra = 'nema'"), {}, &n));
        QCOMPARE(n, 0);
    }

    // Another workstation holding the write lock for a while: "no limit"
    // waits for it (on SQLite a wait of 0 would fail at once).
    void zeroTimeoutMeansNoLimit()
    {
        auto& c = m_db->connection();
        c.setCommandTimeout(0);
        std::atomic<bool> drzi{false};
        std::thread drugi;
        if (c.dialect() == Dialect::Sqlite)
            drugi = std::thread([&] {
                Connection w;
                if (!w.open(m_db->spec()) || w.beginTrans() != BeginResult::Started) {
                    drzi = true;
                    return;
                }
                // Only the lock it holds counts here, not the row.
                (void)w.execute(QStringLiteral("INSERT INTO Firma VALUES ('03', 'C')"));
                drzi = true;
                std::this_thread::sleep_for(std::chrono::milliseconds(1200));
                (void)w.commitTrans();
            });
        while (drugi.joinable() && !drzi)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        const bool upisano = c.execute(QStringLiteral("INSERT INTO Firma VALUES ('02', 'B')"));
        if (drugi.joinable())
            drugi.join();
        QVERIFY2(upisano, qPrintable(c.lastErrorText()));
    }

    // One connection writing in a loop of short transactions must not keep
    // another out until its wait runs out: the second gets in between.
    void writerInALoopLetsAnotherIn()
    {
        auto& c = m_db->connection();
        if (c.dialect() != Dialect::Sqlite)
            QSKIP("the server queues waiting writers itself");
        QVERIFY(c.execute(QStringLiteral("CREATE TABLE Petlja (x INTEGER)")));
        std::atomic<bool> stani{false};
        std::atomic<int> krugova{0};
        std::thread pisac([&] {
            Connection w;
            if (!w.open(m_db->spec()))
                return;
            const auto kraj = std::chrono::steady_clock::now() + std::chrono::seconds(20);
            while (!stani && std::chrono::steady_clock::now() < kraj) {
                {
                    // The loop only holds and lets go of the write lock.
                    Transaction t(w);
                    (void)w.execute(QStringLiteral("INSERT INTO Petlja VALUES (1)"));
                    (void)t.commit();
                }
                w.scalar(QStringLiteral("SELECT COUNT(*) FROM Firma"));
                ++krugova;
            }
        });
        while (krugova < 20)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        c.setCommandTimeout(3);
        bool sve = true;
        for (int i = 0; i < 5 && sve; ++i) {
            Transaction t(c);
            sve = t.isActive() && c.execute(QStringLiteral("INSERT INTO Firma VALUES (?, 'x')"), {QString::number(i)})
                  && t.commit();
        }
        stani = true;
        pisac.join();
        QVERIFY2(sve, qPrintable(c.lastErrorText()));
    }

    // A server connection without a password in its text asks the one
    // registered lookup; a text with a password, or a file, never does.
    void passwordComesFromTheLookup()
    {
        QFETCH_GLOBAL(int, dialect);
        QList<ConnectionSpec> asked;
        const PasswordLookup before = setPasswordLookup([&](const ConnectionSpec& s) -> std::optional<QString> {
            asked << s;
            return QStringLiteral("iz-datoteke");
        });
        ConnectionSpec spec = ConnectionSpec::parse(m_db->spec());
        Connection c;
        const bool opened = c.open(spec);
        spec.password = QStringLiteral("u-tekstu");
        Connection withPassword;
        const bool openedWith = withPassword.open(spec);
        setPasswordLookup(before);
        QVERIFY2(opened && openedWith, qPrintable(c.lastErrorText() + withPassword.lastErrorText()));
        QCOMPARE(asked.size(), dialect == 3 ? 1 : 0);
        if (dialect == 3)
            QCOMPARE(asked.first().database, spec.database);
        // The password found stays out of what the connection shows.
        QVERIFY(c.spec().password.isEmpty());
        QVERIFY(!c.connectionString().contains(QStringLiteral("iz-datoteke")));
    }

    // The server drops the session under an open connection (a restart
    // does the same to every session): outside a transaction the next
    // statement opens the connection again and runs; inside one the work is
    // refused with the words the user reads, and the next try saves it.
    void lostServerConnectionComesBack()
    {
        QFETCH_GLOBAL(int, dialect);
        if (dialect != 3)
            QSKIP("server sessions only");
        auto& c = m_db->connection();
        ConnectionSpec adminSpec = ConnectionSpec::parse(test::postgresServerSpec());
        adminSpec.dialect = Dialect::Postgres;
        Connection admin;
        QVERIFY(admin.open(adminSpec));
        auto drop = [&] {
            const QVariant pid = c.scalar(QStringLiteral("SELECT pg_backend_pid()"));
            QVERIFY(pid.isValid());
            QVERIFY(admin.scalar(QStringLiteral("SELECT pg_terminate_backend(?)"), {pid.toInt()}).toBool());
            // The session is gone once the server no longer lists it.
            for (int i = 0; i < 200; ++i) {
                if (admin.scalar(QStringLiteral("SELECT COUNT(*) FROM pg_stat_activity WHERE pid = ?"), {pid.toInt()}).toInt() == 0)
                    break;
                QTest::qWait(10);
            }
        };
        c.setCommandTimeout(45);

        drop();
        const QVariant none = c.scalar(QStringLiteral("SELECT COUNT(*) FROM Firma"));
        QVERIFY2(none.isValid(), qPrintable(c.lastErrorText()));
        QCOMPARE(none.toInt(), 0);
        QVERIFY(c.isOpen());
        QCOMPARE(c.scalar(QStringLiteral("SHOW statement_timeout")).toString(), QStringLiteral("45s"));

        {
            Transaction tr(c);
            QVERIFY(tr.isActive());
            QVERIFY(c.execute(QStringLiteral("INSERT INTO Firma (Sifra, Naziv) VALUES ('01', 'A')")));
            drop();
            QVERIFY(!c.execute(QStringLiteral("INSERT INTO Firma (Sifra, Naziv) VALUES ('02', 'B')")));
            QVERIFY(!tr.commit());
        }
        QCOMPARE(c.lastErrorKind(), ErrorKind::LostConnection);
        QCOMPARE(c.lastErrorText(), Connection::lostInTransactionText());
        QVERIFY(!c.inTransaction());
        {
            Transaction tr(c);
            QVERIFY2(tr.isActive(), qPrintable(c.lastErrorText()));
            QVERIFY(c.execute(QStringLiteral("INSERT INTO Firma (Sifra, Naziv) VALUES ('01', 'A')")));
            QVERIFY(c.execute(QStringLiteral("INSERT INTO Firma (Sifra, Naziv) VALUES ('02', 'B')")));
            QVERIFY2(tr.commit(), qPrintable(c.lastErrorText()));
        }
        QCOMPARE(c.scalar(QStringLiteral("SELECT COUNT(*) FROM Firma")).toInt(), 2);

        // A session found ended before anything is sent to it: the change
        // goes, once, to the session opened in its place.
        drop();
        QVERIFY2(c.execute(QStringLiteral("INSERT INTO Firma (Sifra, Naziv) VALUES ('03', 'C')")),
                 qPrintable(c.lastErrorText()));
        QCOMPARE(c.scalar(QStringLiteral("SELECT COUNT(*) FROM Firma WHERE Sifra = '03'")).toInt(), 1);

        // A connection its owner closed stays closed.
        c.close();
        QVERIFY(!c.execute(QStringLiteral("SELECT 1")));
        QVERIFY(!c.isOpen());
    }

    void statementKinds_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<bool>("repeatable");
        QTest::newRow("select") << "  select Naziv from Firma where Sifra = ?" << true;
        QTest::newRow("select, words in quotes") << "SELECT 'INSERT INTO x' AS \"delete\" -- update\n FROM Firma" << true;
        QTest::newRow("with select") << "WITH a AS (SELECT 1 AS n) SELECT n FROM a" << true;
        QTest::newRow("begin, set, show") << "BEGIN" << true;
        QTest::newRow("set") << "SET statement_timeout=1000" << true;
        QTest::newRow("insert") << "INSERT INTO Firma VALUES ('1', 'a')" << false;
        QTest::newRow("update") << "update Firma set Naziv = 'b'" << false;
        QTest::newRow("with insert") << "WITH n AS (INSERT INTO Firma VALUES ('1','a') RETURNING *) SELECT * FROM n" << false;
        QTest::newRow("select into") << "SELECT * INTO Kopija FROM Firma" << false;
        QTest::newRow("read then write") << "SELECT 1; DELETE FROM Firma" << false;
        QTest::newRow("explain analyze") << "EXPLAIN ANALYZE DELETE FROM Firma" << false;
        QTest::newRow("procedure") << "{call Obracun(?)}" << false;
        QTest::newRow("create") << "CREATE TABLE t (a INTEGER)" << false;
        QTest::newRow("empty") << "  ;  " << false;
    }
    void statementKinds()
    {
        QFETCH(QString, sql);
        QFETCH(bool, repeatable);
        QCOMPARE(detail::isRepeatableStatement(sql), repeatable);
    }

    // A statement that reached the server and whose session ended before
    // the answer came back: a change, committed there or not, is never sent
    // again, and the user reads that its fate is unknown; a reading is run
    // again on the session opened anew and answers.  Each way a statement
    // is run (the connection, a command, a recordset) keeps that rule.
    void cutBeforeTheAnswer_data()
    {
        QTest::addColumn<QString>("way");
        QTest::addColumn<QString>("sql");
        QTest::addColumn<int>("rows");      // rows of Proba afterwards; -1: a reading answering 42
        // Committed by the server, then the session ends.
        const QString committed = QStringLiteral("CALL vrk_upis_pa_prekid()");
        // The session ends while the row is being written: nothing stays.
        const QString uncommitted = QStringLiteral("INSERT INTO Proba (n) VALUES (2)");
        const QString reading = QStringLiteral("SELECT vrk_prekid_jednom()");
        // A procedure that commits cannot run as a prepared statement, as
        // every command is run.
        QTest::newRow("connection, committed write") << "connection" << committed << 1;
        for (const char* way : {"connection", "command", "recordset"}) {
            if (QByteArray(way) != "recordset")
                QTest::addRow("%s, uncommitted write", way) << way << uncommitted << 0;
            QTest::addRow("%s, reading", way) << way << reading << -1;
        }
    }
    void cutBeforeTheAnswer()
    {
        QFETCH_GLOBAL(int, dialect);
        if (dialect != 3)
            QSKIP("server sessions only");
        QFETCH(QString, way);
        QFETCH(QString, sql);
        QFETCH(int, rows);
        auto& c = m_db->connection();
        QVERIFY(c.execute(QStringLiteral("CREATE TABLE Proba (n INTEGER)")));
        QVERIFY(c.execute(QStringLiteral("CREATE SEQUENCE vrk_prekid")));
        // Ends its own session the first time it is called, then answers.
        QVERIFY(c.execute(QStringLiteral(
            "CREATE FUNCTION vrk_prekid_jednom() RETURNS INTEGER AS $$ BEGIN "
            "IF nextval('vrk_prekid') = 1 THEN PERFORM pg_terminate_backend(pg_backend_pid()); PERFORM pg_sleep(5); END IF; "
            "RETURN 42; END $$ LANGUAGE plpgsql")));
        QVERIFY(c.execute(QStringLiteral(
            "CREATE FUNCTION vrk_prekid_upis() RETURNS trigger AS $$ BEGIN "
            "IF NEW.n = 2 THEN PERFORM pg_terminate_backend(pg_backend_pid()); PERFORM pg_sleep(5); END IF; "
            "RETURN NEW; END $$ LANGUAGE plpgsql")));
        QVERIFY(c.execute(QStringLiteral(
            "CREATE PROCEDURE vrk_upis_pa_prekid() AS $$ BEGIN INSERT INTO Proba (n) VALUES (1); COMMIT; "
            "PERFORM pg_terminate_backend(pg_backend_pid()); PERFORM pg_sleep(5); END $$ LANGUAGE plpgsql")));
        QVERIFY(c.execute(QStringLiteral(
            "CREATE TRIGGER vrk_prekid_upis AFTER INSERT ON Proba FOR EACH ROW EXECUTE FUNCTION vrk_prekid_upis()")));

        bool ok = false;
        QVariant answer;
        if (way == u"connection") {
            if (rows < 0) {
                answer = c.scalar(sql);
                ok = answer.isValid();
            } else {
                ok = c.execute(sql);
            }
        } else if (way == u"command") {
            Command cmd(&c, sql);
            if (rows < 0) {
                QSqlQuery q;
                ok = cmd.select(q) && q.next();
                if (ok)
                    answer = q.value(0);
            } else {
                ok = cmd.execute();
            }
        } else {
            Recordset rs;
            ok = rs.open(sql, c) && !rs.eof();
            if (ok)
                answer = rs.value(0);
        }
        if (rows < 0) {
            QVERIFY2(ok, qPrintable(c.lastErrorText()));
            QCOMPARE(answer.toInt(), 42);
            QCOMPARE(c.scalar(QStringLiteral("SELECT last_value FROM vrk_prekid")).toInt(), 2);
            return;
        }
        QVERIFY(!ok);
        QCOMPARE(c.lastErrorKind(), ErrorKind::LostConnection);
        QCOMPARE(c.lastErrorText(), Connection::lostWriteText());
        // The next use finds the connection again, and the books hold the
        // change at most once.
        const QVariant n = c.scalar(QStringLiteral("SELECT COUNT(*) FROM Proba"));
        QVERIFY2(n.isValid(), qPrintable(c.lastErrorText()));
        QCOMPARE(n.toInt(), rows);
    }

    // The server's answer to a COMMIT is lost with the connection.  The
    // server is asked what became of the transaction on the session opened
    // anew, and the caller told that: committed stands; not committed is
    // "not written", and its rows (a recordset's, written in the caller's
    // transaction) are pending again, so that the repeat writes them once;
    // a server that cannot be asked gives the "not known" text, never the
    // invitation to write again.
    void lostCommitAnswerIsAskedAbout_data()
    {
        QTest::addColumn<int>("cut");       // CuttingProxy::Cut
        QTest::addColumn<bool>("serverBack");
        QTest::addColumn<QString>("told");  // empty: the commit stands
        QTest::addColumn<int>("rowsAfter"); // rows after the cut
        QTest::newRow("committed, answer lost") << int(test::CuttingProxy::Cut::AfterAnswer) << true << QString() << 1;
        QTest::newRow("cut before the server") << int(test::CuttingProxy::Cut::BeforeServer) << true
                                               << Connection::lostInTransactionText() << 0;
        QTest::newRow("committed, server not to be asked") << int(test::CuttingProxy::Cut::AfterAnswer) << false
                                                           << Connection::lostWriteText() << 1;
    }
    void lostCommitAnswerIsAskedAbout()
    {
        QFETCH_GLOBAL(int, dialect);
        if (dialect != 3)
            QSKIP("server sessions only");
        QFETCH(int, cut);
        QFETCH(bool, serverBack);
        QFETCH(QString, told);
        QFETCH(int, rowsAfter);
        test::CuttingProxy proxy;
        QString why;
        QVERIFY2(proxy.start(test::postgresServerSpec(), &why), qPrintable(why));
        ConnectionSpec spec = m_db->connection().spec();
        spec.host = proxy.host();
        Connection c;
        QVERIFY2(c.open(spec), qPrintable(c.lastErrorText()));
        auto& direct = m_db->connection();
        const auto rows = [&] { return direct.scalar(QStringLiteral("SELECT COUNT(*) FROM Firma")).toInt(); };

        Recordset rs;
        QVERIFY(rs.open(QStringLiteral("SELECT Sifra, Naziv FROM Firma"), c, CursorType::Static, LockType::Optimistic));
        const auto save = [&] {
            Transaction tr(c);
            if (!tr.isActive())
                return false;
            if (rs.editMode() == EditMode::None && rs.eof()) {
                if (!rs.addNew() || !rs.setValue(QStringLiteral("Sifra"), QStringLiteral("01"))
                    || !rs.setValue(QStringLiteral("Naziv"), QStringLiteral("A")))
                    return false;
            }
            return rs.update() && c.execute(QStringLiteral("UPDATE Firma SET Naziv = 'B' WHERE Sifra = '01'"))
                   && tr.commit();
        };
        proxy.cutAt(QByteArrayLiteral("COMMIT"), test::CuttingProxy::Cut(cut));
        proxy.refuseNew(!serverBack);
        const bool saved = save();
        QVERIFY(proxy.cutDone());
        QCOMPARE(saved, told.isEmpty());
        QCOMPARE(c.lastErrorText(), told);
        if (!told.isEmpty())
            QCOMPARE(c.lastErrorKind(), ErrorKind::LostConnection);
        QVERIFY(!c.inTransaction());
        QCOMPARE(rows(), rowsAfter);
        // What the window holds is pending again exactly when it is not known
        // to stand.
        QCOMPARE(rs.editMode(), told.isEmpty() ? EditMode::None : EditMode::Add);

        // The user saves again, as told (or after looking): the books hold the
        // row once.
        proxy.refuseNew(false);
        if (told != Connection::lostWriteText()) {
            if (!told.isEmpty())
                QVERIFY2(save(), qPrintable(c.lastErrorText()));
            QCOMPARE(rows(), 1);
            QCOMPARE(direct.scalar(QStringLiteral("SELECT Naziv FROM Firma")).toString(), QStringLiteral("B"));
        }
        QVERIFY2(c.scalar(QStringLiteral("SELECT 1")).isValid(), qPrintable(c.lastErrorText()));
    }

    // The answer of a COMMIT is lost and no session gets through for a
    // while.  Back within the reopen's own tries, the server is asked at
    // once; away longer, the outcome is "not known", the rows are pending
    // again, and the next save on the connection asks the server before it
    // writes anything: committed, it writes nothing and says the document
    // was saved, the rows shown as written; not committed, it writes once.
    void unknownCommitIsAskedAtTheNextWrite_data()
    {
        QTest::addColumn<int>("cut");          // CuttingProxy::Cut
        QTest::addColumn<int>("keepOutMs");
        QTest::addColumn<QString>("toldAtOnce");
        QTest::addColumn<QString>("toldAtRepeat");
        const int committed = int(test::CuttingProxy::Cut::AfterAnswer);
        QTest::newRow("committed, back within the tries") << committed << 1000 << QString() << QString();
        QTest::newRow("committed, away longer") << committed << 3000 << Connection::lostWriteText()
                                                << Connection::alreadySavedText();
        QTest::newRow("not committed, away longer") << int(test::CuttingProxy::Cut::BeforeServer) << 3000
                                                    << Connection::lostWriteText() << QString();
    }
    void unknownCommitIsAskedAtTheNextWrite()
    {
        QFETCH_GLOBAL(int, dialect);
        if (dialect != 3)
            QSKIP("server sessions only");
        QFETCH(int, cut);
        QFETCH(int, keepOutMs);
        QFETCH(QString, toldAtOnce);
        QFETCH(QString, toldAtRepeat);
        test::CuttingProxy proxy;
        Connection c;
        QVERIFY2(throughProxy(proxy, c), qPrintable(c.lastErrorText()));
        auto& direct = m_db->connection();
        const auto rows = [&] { return direct.scalar(QStringLiteral("SELECT COUNT(*) FROM Firma")).toInt(); };
        Recordset rs;
        QVERIFY(rs.open(QStringLiteral("SELECT Sifra, Naziv FROM Firma"), c, CursorType::Static, LockType::Optimistic));
        // A document: a recordset's row and a statement of the caller's own.
        const auto save = [&] {
            Transaction tr(c);
            if (!tr.isActive())
                return false;
            if (rs.editMode() == EditMode::None && rs.eof()) {
                if (!rs.addNew() || !rs.setValue(QStringLiteral("Sifra"), QStringLiteral("01"))
                    || !rs.setValue(QStringLiteral("Naziv"), QStringLiteral("A")))
                    return false;
            }
            return rs.update() && c.execute(QStringLiteral("INSERT INTO Firma (Sifra, Naziv) VALUES ('02', 'B')"))
                   && tr.commit();
        };
        proxy.cutAt(QByteArrayLiteral("COMMIT"), test::CuttingProxy::Cut(cut), keepOutMs);
        QCOMPARE(save(), toldAtOnce.isEmpty());
        QVERIFY(proxy.cutDone());
        QCOMPARE(c.lastErrorText(), toldAtOnce);
        QCOMPARE(rs.editMode(), toldAtOnce.isEmpty() ? EditMode::None : EditMode::Add);
        if (!toldAtOnce.isEmpty()) {
            // The user repeats the save once the server is there again.
            QTest::qWait(keepOutMs + 1000);
            const bool saved = save();
            QCOMPARE(c.lastErrorText(), toldAtRepeat);
            QCOMPARE(saved, toldAtRepeat.isEmpty());
            QCOMPARE(c.alreadySaved(), toldAtRepeat == Connection::alreadySavedText());
            QCOMPARE(rs.editMode(), EditMode::None);
            QCOMPARE(rs.value(QStringLiteral("Naziv")).toString(), QStringLiteral("A"));
        }
        QCOMPARE(rows(), 2);
        // Nothing is asked again: the next save writes as any other.
        QVERIFY2(c.execute(QStringLiteral("UPDATE Firma SET Naziv = 'C' WHERE Sifra = '01'")),
                 qPrintable(c.lastErrorText()));
        QCOMPARE(direct.scalar(QStringLiteral("SELECT Naziv FROM Firma WHERE Sifra = '01'")).toString(),
                 QStringLiteral("C"));
    }

    // A recordset's write, in its own transaction or the caller's, whose
    // COMMIT's answer is lost after the server committed, no session getting
    // through for longer than the reopen's tries: "not known", the row kept
    // as it was.  Once the server says the write stood, at the recordset's
    // own repeat or at any other write on the connection first, the row is
    // settled as written: read again with what its table does not store (the
    // town joined to it), no edit or change left pending, so that a further
    // save writes nothing twice; a change after it writes the one row.
    void writeFoundCommittedIsSettledAsStored_data()
    {
        QTest::addColumn<QString>("what");  // new, change, delete
        QTest::addColumn<bool>("repeatBySave");
        QTest::newRow("new row, saved again") << QStringLiteral("new") << true;
        QTest::newRow("new row, another write first") << QStringLiteral("new") << false;
        QTest::newRow("changed row, saved again") << QStringLiteral("change") << true;
        QTest::newRow("deleted row, another write first") << QStringLiteral("delete") << false;
        // The same settled from what the caller's transaction put back.
        QTest::newRow("new row in the caller's transaction, another write first") << QStringLiteral("new in caller's")
                                                                                 << false;
    }
    void writeFoundCommittedIsSettledAsStored()
    {
        QFETCH_GLOBAL(int, dialect);
        if (dialect != 3)
            QSKIP("server sessions only");
        QFETCH(QString, what);
        QFETCH(bool, repeatBySave);
        auto& direct = m_db->connection();
        QVERIFY(direct.execute(QStringLiteral("CREATE TABLE Mesto (Sifra VARCHAR(2) PRIMARY KEY, Ime VARCHAR(10))")));
        QVERIFY(direct.execute(QStringLiteral("INSERT INTO Mesto (Sifra, Ime) VALUES ('01', 'Bar'), ('02', 'Kotor')")));
        QVERIFY(direct.execute(QStringLiteral("INSERT INTO Firma (Sifra, Naziv) VALUES ('02', 'B')")));
        test::CuttingProxy proxy;
        Connection c;
        QVERIFY2(throughProxy(proxy, c), qPrintable(c.lastErrorText()));
        const QString lista = QStringLiteral("SELECT m.Ime AS Ime, t0.* FROM Firma t0 LEFT JOIN Mesto m ON m.Sifra = t0.Sifra");
        Recordset rs;
        QVERIFY(rs.open(lista + QStringLiteral(" ORDER BY t0.Sifra"), c, CursorType::Static, LockType::Optimistic));
        rs.setUniqueTable(QStringLiteral("Firma"));
        rs.setResyncCommand(lista + QStringLiteral(" WHERE t0.Sifra = ?"));
        rs.setUpdateResync(ResyncAll);
        const auto stored = [&] {
            return direct.scalar(QStringLiteral("SELECT COUNT(*) || ':' || COALESCE(STRING_AGG(Sifra || Naziv, ',' "
                                                "ORDER BY Sifra), '') FROM Firma")).toString();
        };
        QString expected;
        bool ok;
        proxy.cutAt(QByteArrayLiteral("COMMIT"), test::CuttingProxy::Cut::AfterAnswer, 3000);
        if (what.startsWith(u"new")) {
            QVERIFY(rs.addNew());
            QVERIFY(rs.setValue(QStringLiteral("Sifra"), QStringLiteral("01")));
            QVERIFY(rs.setValue(QStringLiteral("Naziv"), QStringLiteral("A")));
            QVERIFY(rs.value(QStringLiteral("Ime")).isNull());
            if (what == u"new") {
                ok = rs.update();
            } else {
                Transaction tr(c);
                ok = tr.isActive() && rs.update() && tr.commit();
            }
            expected = QStringLiteral("2:01A,02B");
        } else if (what == u"change") {
            QVERIFY(rs.setValue(QStringLiteral("Naziv"), QStringLiteral("C")));
            ok = rs.update();
            expected = QStringLiteral("1:02C");
        } else {
            ok = rs.deleteRow();
            expected = QStringLiteral("0:");
        }
        QVERIFY(proxy.cutDone());
        QVERIFY(!ok);
        QCOMPARE(c.lastErrorText(), Connection::lostWriteText());
        QCOMPARE(stored(), expected);
        const bool novi = what.startsWith(u"new");
        if (novi) {
            // While it waits the row shows whole: the joined column as the
            // write read it.  Another workstation then changes it, and the
            // settled row shows it as stored.
            QCOMPARE(rs.value(QStringLiteral("Ime")).toString(), QStringLiteral("Bar"));
            QVERIFY(direct.execute(QStringLiteral("UPDATE Mesto SET Ime = 'Stari Bar' WHERE Sifra = '01'")));
        }
        QTest::qWait(4000);
        if (repeatBySave) {
            QVERIFY2(rs.update(), qPrintable(rs.lastError().description));
            QVERIFY(c.alreadySaved());
        } else {
            QVERIFY(!c.execute(QStringLiteral("UPDATE Mesto SET Ime = 'Budva' WHERE Sifra = '02'")));
            QVERIFY(c.alreadySaved());
            QVERIFY2(c.execute(QStringLiteral("UPDATE Mesto SET Ime = 'Budva' WHERE Sifra = '02'")),
                     qPrintable(c.lastErrorText()));
        }
        c.clearErrors();
        QCOMPARE(rs.editMode(), EditMode::None);
        QCOMPARE(rs.pendingCount(), 0);
        QVERIFY2(rs.updateBatch(), qPrintable(rs.lastError().description));
        QCOMPARE(stored(), expected);
        if (what == u"delete") {
            QCOMPARE(rs.recordCount(), 0);
            return;
        }
        const QString sifra = novi ? QStringLiteral("01") : QStringLiteral("02");
        QVERIFY(rs.moveFirst());
        QVERIFY(rs.find(QStringLiteral("Sifra = '%1'").arg(sifra)));
        QVERIFY(!rs.eof());
        QCOMPARE(rs.value(QStringLiteral("Ime")).toString(), novi ? QStringLiteral("Stari Bar") : QStringLiteral("Kotor"));
        QCOMPARE(rs.recordCount(), novi ? 2 : 1);
        QVERIFY(rs.setValue(QStringLiteral("Naziv"), QStringLiteral("D")));
        QVERIFY2(rs.update(), qPrintable(rs.lastError().description));
        QCOMPARE(stored(), novi ? QStringLiteral("2:01D,02B") : QStringLiteral("1:02D"));
    }

    // While the server still cannot say what became of the lost COMMIT, a
    // write is refused and says so; a reading runs.  Once it can, the write
    // is told the document was saved.
    void stillUnknownRefusesWrites()
    {
        QFETCH_GLOBAL(int, dialect);
        if (dialect != 3)
            QSKIP("server sessions only");
        test::CuttingProxy proxy;
        Connection c;
        QVERIFY2(throughProxy(proxy, c), qPrintable(c.lastErrorText()));
        {
            Transaction tr(c);
            QVERIFY(c.execute(QStringLiteral("INSERT INTO Firma (Sifra, Naziv) VALUES ('01', 'A')")));
            proxy.cutAt(QByteArrayLiteral("COMMIT"), test::CuttingProxy::Cut::AfterAnswer);
            proxy.refuseNew(true);
            QVERIFY(!tr.commit());
        }
        QCOMPARE(c.lastErrorText(), Connection::lostWriteText());
        QVERIFY(c.outcomeUnknown());
        // No session gets through to ask the server: refused, and said so.
        QVERIFY(!c.execute(QStringLiteral("INSERT INTO Firma (Sifra, Naziv) VALUES ('02', 'B')")));
        QCOMPARE(c.lastErrorKind(), ErrorKind::LostConnection);
        QVERIFY(c.outcomeUnknown());
        proxy.refuseNew(false);
        QVERIFY2(c.scalar(QStringLiteral("SELECT COUNT(*) FROM Firma")).toInt() == 1, qPrintable(c.lastErrorText()));
        QVERIFY(!c.execute(QStringLiteral("INSERT INTO Firma (Sifra, Naziv) VALUES ('02', 'B')")));
        QVERIFY(c.alreadySaved());
        QVERIFY2(c.execute(QStringLiteral("INSERT INTO Firma (Sifra, Naziv) VALUES ('02', 'B')")),
                 qPrintable(c.lastErrorText()));
        QCOMPARE(m_db->connection().scalar(QStringLiteral("SELECT COUNT(*) FROM Firma")).toInt(), 2);
    }

    // A server that takes a statement and never answers, its socket left
    // open: the call comes back within the bound as on a lost connection.
    // A change is then "not known" (the server did it), a reading runs
    // again on a session opened anew, a COMMIT is asked about; with a
    // statement time the bound follows it; a server silent to every session
    // is given up on after the silent-server limit.
    void heldAnswerIsGivenUpOn_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QByteArray>("held");
        QTest::addColumn<int>("timeout");     // statement time, 0: none
        QTest::addColumn<bool>("silent");     // no new session either
        QTest::addColumn<bool>("ok");
        QTest::addColumn<QString>("told");
        QTest::addColumn<int>("rowsAfter");
        const QString insert = QStringLiteral("INSERT INTO Firma (Sifra, Naziv) VALUES ('01', 'A')");
        QTest::newRow("a change") << insert << QByteArrayLiteral("INSERT INTO Firma") << 0 << false << false
                                  << Connection::lostWriteText() << 1;
        QTest::newRow("a change with a statement time") << insert << QByteArrayLiteral("INSERT INTO Firma") << 1
                                                        << false << false << Connection::lostWriteText() << 1;
        QTest::newRow("a reading") << QStringLiteral("SELECT COUNT(*) FROM Firma")
                                   << QByteArrayLiteral("SELECT COUNT(*) FROM Firma") << 0 << false << true
                                   << QString() << 0;
        QTest::newRow("a COMMIT") << insert << QByteArrayLiteral("COMMIT") << 0 << false << true << QString() << 1;
        QTest::newRow("a COMMIT with a statement time")
            << insert << QByteArrayLiteral("COMMIT") << 1 << false << true << QString() << 1;
        QTest::newRow("a server silent to every session") << insert << QByteArrayLiteral("INSERT INTO Firma") << 0
                                                          << true << false << Connection::lostWriteText() << 1;
    }
    void heldAnswerIsGivenUpOn()
    {
        QFETCH_GLOBAL(int, dialect);
        if (dialect != 3)
            QSKIP("server sessions only");
        QFETCH(QString, sql);
        QFETCH(QByteArray, held);
        QFETCH(int, timeout);
        QFETCH(bool, silent);
        QFETCH(bool, ok);
        QFETCH(QString, told);
        QFETCH(int, rowsAfter);
        test::CuttingProxy proxy;
        Connection c;
        if (timeout > 0)
            c.setCommandTimeout(timeout);
        QVERIFY2(throughProxy(proxy, c), qPrintable(c.lastErrorText()));
        proxy.cutAt(held, test::CuttingProxy::Cut::HoldAnswer);
        if (silent)
            proxy.refuseNew(true);
        QElapsedTimer clock;
        clock.start();
        bool done;
        if (held == "COMMIT") {
            Transaction tr(c);
            done = c.execute(sql) && tr.commit();
        } else {
            done = c.execute(sql);
        }
        const qint64 ms = clock.elapsed();
        QVERIFY(proxy.cutDone());
        QCOMPARE(done, ok);
        QCOMPARE(c.lastErrorText(), told);
        if (!ok)
            QCOMPARE(c.lastErrorKind(), ErrorKind::LostConnection);
        // Within the bound of its kind (the limits above), with room for a
        // loaded machine, and far from for ever.
        const WaitLimits w = shortWaits();
        const int bound = silent ? w.silentServerSeconds + 2 * w.graceSeconds
                          : timeout > 0 ? timeout + 2 * w.graceSeconds
                                        : 3 * w.lookSeconds;
        QVERIFY2(ms < (bound + w.reopenSeconds + 6) * 1000, qPrintable(QString::number(ms)));
        proxy.refuseNew(false);
        QCOMPARE(m_db->connection().scalar(QStringLiteral("SELECT COUNT(*) FROM Firma")).toInt(), rowsAfter);
        QVERIFY2(c.scalar(QStringLiteral("SELECT 1")).isValid(), qPrintable(c.lastErrorText()));
    }

    // The catalog as the driver reads it waits for the server as a
    // statement does: a listing whose answer is held is given up on and
    // read again on a session opened anew.
    void heldCatalogReadIsGivenUpOn()
    {
        QFETCH_GLOBAL(int, dialect);
        if (dialect != 3)
            QSKIP("server sessions only");
        test::CuttingProxy proxy;
        Connection c;
        QVERIFY2(throughProxy(proxy, c), qPrintable(c.lastErrorText()));
        proxy.cutAt(QByteArrayLiteral("pg_class"), test::CuttingProxy::Cut::HoldAnswer);
        QElapsedTimer clock;
        clock.start();
        const QStringList tables = c.tables();
        QVERIFY(proxy.cutDone());
        const WaitLimits w = shortWaits();
        QVERIFY2(clock.elapsed() < (3 * w.lookSeconds + w.reopenSeconds + 6) * 1000,
                 qPrintable(QString::number(clock.elapsed())));
        QVERIFY2(tables.contains(QStringLiteral("firma"), Qt::CaseInsensitive), qPrintable(c.lastErrorText()));
    }

    // A statement the server still works on, with no statement time, is
    // waited for past every limit of a silent server: one that runs long,
    // and one that waits for a lock another session holds that long.
    void workingServerIsWaitedFor_data()
    {
        QTest::addColumn<bool>("lock");
        QTest::newRow("a long statement") << false;
        QTest::newRow("a wait for another session's lock") << true;
    }
    void workingServerIsWaitedFor()
    {
        QFETCH_GLOBAL(int, dialect);
        if (dialect != 3)
            QSKIP("server sessions only");
        QFETCH(bool, lock);
        test::CuttingProxy proxy;
        Connection c;
        QVERIFY2(throughProxy(proxy, c), qPrintable(c.lastErrorText()));
        const WaitLimits w = shortWaits();
        const int past = w.silentServerSeconds + 2 * w.graceSeconds + 1;
        std::atomic<bool> held{false};
        std::thread other;
        if (lock)
            other = std::thread([&] {
                Connection o;
                if (o.open(m_db->spec()) && o.beginTrans() == BeginResult::Started
                    && o.execute(QStringLiteral("LOCK TABLE Firma IN ACCESS EXCLUSIVE MODE"))) {
                    held = true;
                    std::this_thread::sleep_for(std::chrono::seconds(past));
                    (void)o.commitTrans();
                }
                held = true;
            });
        while (other.joinable() && !held)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        QElapsedTimer clock;
        clock.start();
        const bool done = c.execute(lock ? QStringLiteral("INSERT INTO Firma VALUES ('01', 'A')")
                                         : QStringLiteral("SELECT pg_sleep(%1)").arg(past));
        const qint64 ms = clock.elapsed();
        if (other.joinable())
            other.join();
        QVERIFY2(done, qPrintable(c.lastErrorText()));
        QVERIFY2(ms >= (past - 1) * 1000, qPrintable(QString::number(ms)));
        if (lock)
            QCOMPARE(m_db->connection().scalar(QStringLiteral("SELECT COUNT(*) FROM Firma")).toInt(), 1);
    }

    // The server has answered and is idle, and the answer lies in our
    // socket while the caller is held back (a machine under load, a slow
    // disk taking a copy's rows): the answer is not lost, the wait goes on
    // past the time an unanswered one is given up in.
    void answerInOurSocketIsNotGivenUpOn()
    {
        QFETCH_GLOBAL(int, dialect);
        if (dialect != 3)
            QSKIP("server sessions only");
        // Takes its first row slowly, the rest at once.
        class SlowStart : public QBuffer
        {
        public:
            int pauseMs = 0;
            qint64 writeData(const char* data, qint64 len) override
            {
                if (pauseMs > 0)
                    QThread::msleep(ulong(std::exchange(pauseMs, 0)));
                return QBuffer::writeData(data, len);
            }
        };
        const WaitLimits w = shortWaits();
        SlowStart out;
        out.pauseMs = (w.lookSeconds + std::max(2, w.graceSeconds) + 2) * 1000;
        QVERIFY(out.open(QIODevice::WriteOnly));
        auto& c = m_db->connection();
        const QVariant session = c.scalar(QStringLiteral("SELECT pg_backend_pid()"));
        QVERIFY2(copyOut(c, QStringLiteral("COPY (SELECT generate_series(1, 10000)) TO STDOUT"), out),
                 qPrintable(c.lastErrorText()));
        QCOMPARE(out.data().count('\n'), 10000);
        // The same session goes on: it was never ended under the wait.
        QCOMPARE(c.scalar(QStringLiteral("SELECT pg_backend_pid()")), session);
    }

    // A caller that has its whole answer in the driver's buffer (read from
    // the socket, not yet taken) and that the machine does not run (the
    // test's hook says its thread does not sleep in a wait) is never given
    // up on, though the server has long been idle and our socket holds
    // nothing: its answer is in hand, and its session goes on.  The same
    // state with the thread asleep in its wait is an answer lost.
    void answerInTheDriversBufferIsNotGivenUpOn()
    {
        QFETCH_GLOBAL(int, dialect);
        if (dialect != 3)
            QSKIP("server sessions only");
        static std::atomic<int> asked{0};
        static std::atomic<bool> sleeps{false};
        asked = 0;
        sleeps = false;
        detail::setCallerSleepsForTest([](long) {
            ++asked;
            return sleeps.load();
        });
        const auto back = qScopeGuard([] { detail::setCallerSleepsForTest(nullptr); });
        Connection c;
        QVERIFY2(c.open(m_db->connection().spec()), qPrintable(c.lastErrorText()));
        const QVariant session = c.scalar(QStringLiteral("SELECT pg_backend_pid()"));
        PGconn* pg = detail::postgresConnection(c);
        QVERIFY(pg);
        const auto side = std::make_shared<const detail::SideSession>(detail::SideSession::of(pg));
        // Sent, and its whole answer read into the driver's buffer.
        const auto sentAndRead = [pg](const char* sql) {
            if (!PQsendQuery(pg, sql))
                return false;
            QElapsedTimer t;
            t.start();
            while (PQisBusy(pg) && t.elapsed() < 10000) {
                if (!PQconsumeInput(pg))
                    return false;
                QThread::msleep(5);
            }
            return !PQisBusy(pg);
        };
        const auto taken = [pg] {
            QByteArray value;
            while (PGresult* r = PQgetResult(pg)) {
                if (PQresultStatus(r) == PGRES_TUPLES_OK && PQntuples(r) == 1)
                    value = PQgetvalue(r, 0, 0);
                PQclear(r);
            }
            return value;
        };
        {
            QVERIFY(sentAndRead("SELECT 42"));
            detail::StatementWatch watch(pg, 0, side);
            // The server idle past the settling time, the socket quiet:
            // the watch asks about the caller, and asks again.
            QTRY_VERIFY_WITH_TIMEOUT(asked >= 2 || watch.gaveUp(), 20000);
            QVERIFY(!watch.gaveUp());
            QCOMPARE(taken(), QByteArray("42"));
        }
        QCOMPARE(c.scalar(QStringLiteral("SELECT pg_backend_pid()")), session);
        {
            pg = detail::postgresConnection(c);
            QVERIFY(sentAndRead("SELECT 43"));
            sleeps = true;
            detail::StatementWatch watch(pg, 0, side);
            QTRY_VERIFY_WITH_TIMEOUT(watch.gaveUp(), 20000);
            taken();
        }
    }

    // A copy cut with its connection says so in the program's words and
    // leaves the table as it was.
    void copyCutIsALostConnection()
    {
        QFETCH_GLOBAL(int, dialect);
        if (dialect != 3)
            QSKIP("server sessions only");
        test::CuttingProxy proxy;
        QString why;
        QVERIFY2(proxy.start(test::postgresServerSpec(), &why), qPrintable(why));
        ConnectionSpec spec = m_db->connection().spec();
        spec.host = proxy.host();
        Connection c;
        QVERIFY2(c.open(spec), qPrintable(c.lastErrorText()));
        QByteArray data;
        for (int i = 0; i < 50; ++i)
            data += QByteArray::number(i) + "\tN" + QByteArray::number(i) + '\n';
        data += "ZZ\tkraj\n";
        QBuffer in(&data);
        QVERIFY(in.open(QIODevice::ReadOnly));
        proxy.cutAt(QByteArrayLiteral("ZZ\tkraj"), test::CuttingProxy::Cut::BeforeServer);
        QVERIFY(!copyIn(c, QStringLiteral("COPY Firma (Sifra, Naziv) FROM STDIN"), in));
        QVERIFY(proxy.cutDone());
        QCOMPARE(c.lastErrorKind(), ErrorKind::LostConnection);
        QVERIFY2(c.lastErrorText().startsWith(QStringLiteral("Veza sa serverom baze podataka je prekinuta")),
                 qPrintable(c.lastErrorText()));
        QCOMPARE(m_db->connection().scalar(QStringLiteral("SELECT COUNT(*) FROM Firma")).toInt(), 0);
        // The next use has its connection again.
        QCOMPARE(c.scalar(QStringLiteral("SELECT COUNT(*) FROM Firma")).toInt(), 0);
    }

    // A connection the program opened stays wanted through an opening that
    // failed while the server was away, and the first use after the server
    // is back works; the statement time it was given holds on every opening,
    // and a statement that runs past it is told in the program's words.
    void failedReopenIsTriedAgainAndKeepsTheTimeout()
    {
        QFETCH_GLOBAL(int, dialect);
        if (dialect != 3)
            QSKIP("server sessions only");
        test::CuttingProxy proxy;
        QString why;
        QVERIFY2(proxy.start(test::postgresServerSpec(), &why), qPrintable(why));
        ConnectionSpec spec = m_db->connection().spec();
        spec.host = proxy.host();
        Connection c;
        c.setCommandTimeout(1);
        QVERIFY2(c.open(spec), qPrintable(c.lastErrorText()));
        QCOMPARE(c.scalar(QStringLiteral("SHOW statement_timeout")).toString(), QStringLiteral("1s"));

        // The server goes away under the open connection; a caller opens it
        // itself, as posting engines did, and fails.
        proxy.refuseNew(true);
        proxy.cutAt(QByteArrayLiteral("SELECT 'prekid'"), test::CuttingProxy::Cut::BeforeServer);
        QVERIFY(!c.scalar(QStringLiteral("SELECT 'prekid'")).isValid());
        QVERIFY(!c.ensureOpen());
        // The reopening's head alone says what happened; the driver's text follows.
        QVERIFY2(c.lastErrorText().startsWith(QStringLiteral("Veza sa serverom baze podataka je prekinuta i nije "
                                                             "ponovo uspostavljena.")),
                 qPrintable(c.lastErrorText()));
        for (qsizetype i = 1; i < c.errors().size(); ++i)
            QVERIFY2(!c.errors().at(i).description.contains(QStringLiteral("nije uspostavljena")),
                     qPrintable(c.errors().at(i).description));
        QVERIFY(!c.open(spec));
        QVERIFY(!c.ensureOpen(spec.render()));
        proxy.refuseNew(false);
        QVERIFY2(c.ensureOpen(), qPrintable(c.lastErrorText()));
        QCOMPARE(c.scalar(QStringLiteral("SHOW statement_timeout")).toString(), QStringLiteral("1s"));
        QVERIFY(!c.execute(QStringLiteral("SELECT pg_sleep(3)")));
        QCOMPARE(c.lastErrorKind(), ErrorKind::Timeout);
        QVERIFY2(c.lastErrorText().startsWith(QStringLiteral("Server baze podataka nije završio naredbu u zadatom "
                                                             "vremenu za 1 s")),
                 qPrintable(c.lastErrorText()));

        // A connection never opened is not tried by every use.  Its first
        // opening says in the user's words that the server ended it.
        Connection nikad;
        proxy.refuseNew(true);
        QVERIFY(!nikad.open(spec));
        QVERIFY2(nikad.lastErrorText().startsWith(
                     QStringLiteral("Veza sa serverom baze podataka na ovom računaru (folder %1, port %2) nije "
                                    "uspostavljena: server je prekinuo vezu pre nego što je uspostavljena")
                         .arg(spec.host)
                         .arg(spec.port)),
                 qPrintable(nikad.lastErrorText()));
        proxy.refuseNew(false);
        QVERIFY(!nikad.ensureOpen());
        QVERIFY(nikad.ensureOpen(spec.render()));
    }

    // A first opening of a server that cannot be reached tells what
    // happened and what to do in the user's words; the driver's text, which
    // names the address it tried, follows as the reason.  No server is
    // needed: nothing answers at these addresses.
    void firstOpenOfAServerNotReachedIsToldInTheUsersWords_data()
    {
        QTest::addColumn<QString>("host");
        QTest::addColumn<int>("port");
        QTest::addColumn<QString>("server");  // as the user reads it
        QTest::addColumn<QString>("told");
        QTcpServer slobodan;
        QVERIFY(slobodan.listen(QHostAddress::LocalHost));
        const int port = slobodan.serverPort();
        slobodan.close();
        QVERIFY(m_bezServera.isValid());
        const QString ne = QStringLiteral("server ne prihvata veze (nije pokrenut ili ne radi na toj adresi). Kada "
                                          "server ponovo bude dostupan, ponovite radnju.");
        const QString adresa = QStringLiteral("127.0.0.1:%1");
        QTest::newRow("nothing listens on the port") << QStringLiteral("127.0.0.1") << port << adresa.arg(port) << ne;
        // A server on this computer reached through its socket folder is
        // named by the folder and the port, not as an address.
        QTest::newRow("a socket folder with no server")
            << m_bezServera.path() << 5432
            << QStringLiteral("na ovom računaru (folder %1, port 5432)").arg(m_bezServera.path()) << ne;
        // Takes the connection and never answers: the opening's own time
        // limit ends the wait.
        if (!m_nemi.isListening())
            QVERIFY(m_nemi.listen(QHostAddress::LocalHost));
        QTest::newRow("a server that never answers")
            << QStringLiteral("127.0.0.1") << int(m_nemi.serverPort()) << adresa.arg(m_nemi.serverPort())
            << QStringLiteral("server se nije javio u roku od 10 sekundi (nije uključen ili mreža do njega ne radi). "
                              "Kada server ponovo bude dostupan, ponovite radnju.");
        QTest::newRow("a host name nobody knows")
            << QStringLiteral("nepostojeci-server.invalid") << 5432 << QStringLiteral("nepostojeci-server.invalid:5432")
            << QStringLiteral("ime servera „nepostojeci-server.invalid“ nije poznato ovoj radnoj stanici. Proverite "
                              "ime servera u podešavanju veze i mrežu ove radne stanice, pa ponovite radnju.");
    }
    void firstOpenOfAServerNotReachedIsToldInTheUsersWords()
    {
        QFETCH_GLOBAL(int, dialect);
        if (dialect != 1)
            QSKIP("no server is asked: once");
        QFETCH(QString, host);
        QFETCH(int, port);
        QFETCH(QString, server);
        QFETCH(QString, told);
        ConnectionSpec spec;
        spec.dialect = Dialect::Postgres;
        spec.host = host;
        spec.port = port;
        spec.user = QStringLiteral("vrk");
        spec.database = QStringLiteral("vrk");
        Connection c;
        QVERIFY(!c.open(spec));
        QCOMPARE(c.lastErrorKind(), ErrorKind::Unreachable);
        QCOMPARE(c.lastErrorText(),
                 QStringLiteral("Veza sa serverom baze podataka %1 nije uspostavljena: ").arg(server) + told);
        QCOMPARE(c.errors().size(), 2);
        QVERIFY2(c.errors().at(1).description.contains(host), qPrintable(c.errors().at(1).description));
        // Not opened once, it is not tried again by the next use.
        QVERIFY(!c.ensureOpen());
        QVERIFY(!c.isOpen());
    }

    // Every session of the program is opened by the connection, so that
    // every window that opens one of its own is told a server it cannot
    // reach, a missing password and a reopening in the same words: no
    // source outside the connection opens the driver itself.
    void everySessionIsOpenedByTheConnection()
    {
        QFETCH_GLOBAL(int, dialect);
        if (dialect != 1)
            QSKIP("the sources are walked once");
        static const QRegularExpression otvaranje(
            QStringLiteral("\\b(QSqlDatabase::addDatabase|QSqlDatabase::cloneDatabase|PQconnectdb\\w*|"
                           "PQsetdbLogin|PQconnectStart\\w*)\\s*\\("));
        const QString src = QStringLiteral(VRK_SOURCE_DIR "/src/");
        QStringList svoje, tudje;
        QDirIterator it(src, {QStringLiteral("*.cpp"), QStringLiteral("*.h")}, QDir::Files,
                        QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString putanja = it.next();
            const QString ime = putanja.mid(src.size());
            if (ime.contains(QLatin1String("/tests/")) || ime.startsWith(QLatin1String("testsupport/")))
                continue;
            QFile f(putanja);
            QVERIFY2(f.open(QIODevice::ReadOnly), qPrintable(putanja));
            const QString tekst = QString::fromUtf8(f.readAll());
            for (auto m = otvaranje.globalMatch(tekst); m.hasNext();)
                (ime.startsWith(QLatin1String("platform/ado/")) ? svoje : tudje) << ime + u' ' + m.next().captured(1);
        }
        QVERIFY2(!svoje.isEmpty(), "the connection's own openings were not found: the walk found nothing");
        QVERIFY2(tudje.isEmpty(), qPrintable(tudje.join(u'\n')));
    }

    // A statement the server refuses as sent (fewer values bound than it
    // asks for) is an error of the statement: the session goes on, nothing
    // is opened anew, and a transaction it fails is not told as lost.
    void statementRefusedAsSentIsNoLostSession()
    {
        QFETCH_GLOBAL(int, dialect);
        if (dialect != 3)
            QSKIP("server sessions only");
        Connection c;
        QVERIFY(c.open(m_db->connection().spec()));
        const quint64 generation = c.generation();
        const QVariant pid = c.scalar(QStringLiteral("SELECT pg_backend_pid()"));
        QVERIFY(!c.scalar(QStringLiteral("SELECT CAST(? AS int) + CAST(? AS int)"), {1}).isValid());
        QCOMPARE(c.errors().first().sqlState, QStringLiteral("08P01"));
        QVERIFY(c.lastErrorKind() != ErrorKind::LostConnection);
        QCOMPARE(c.scalar(QStringLiteral("SELECT pg_backend_pid()")), pid);
        QCOMPARE(c.generation(), generation);
        {
            Transaction tr(c);
            QVERIFY(c.execute(QStringLiteral("INSERT INTO Firma (Sifra, Naziv) VALUES ('01', 'A')")));
            QVERIFY(!c.execute(QStringLiteral("UPDATE Firma SET Naziv = ? WHERE Sifra = ?"), {QStringLiteral("B")}));
            QVERIFY(!tr.commit());
            QVERIFY(!c.errors().isEmpty());
            for (const AdoError& e : c.errors())
                QVERIFY2(e.description != Connection::lostInTransactionText(), qPrintable(e.description));
        }
        QCOMPARE(c.scalar(QStringLiteral("SELECT pg_backend_pid()")), pid);
        QCOMPARE(c.generation(), generation);
        QCOMPARE(c.scalar(QStringLiteral("SELECT COUNT(*) FROM Firma")).toInt(), 0);
    }

    // A window that opens a connection of its own and cannot reports the
    // failure with what the connection said: the error report knows by
    // those words a server that is away, and tells it as such rather than
    // as a program error.  Every report shown within a few lines after a
    // failed opening passes on an error's text, never only words of its own.
    void everyReportOfAFailedOpeningGivesTheConnectionsWords()
    {
        QFETCH_GLOBAL(int, dialect);
        if (dialect != 1)
            QSKIP("the sources are walked once");
        static const QRegularExpression neotvorena(
            QStringLiteral("!\\s*[\\w:>.\\-]*(?:->|\\.)(?:open|ensureOpen)\\s*\\("));
        static const QRegularExpression samoTekst(
            QStringLiteral("^(?:\\s*(?:QStringLiteral\\s*\\(\\s*(?:\"[^\"]*\"\\s*)+\\)|\\+))+\\s*$"));
        const QString src = QStringLiteral(VRK_SOURCE_DIR "/src/");
        int prijava = 0;
        QStringList svojimRecima;
        QDirIterator it(src, {QStringLiteral("*.cpp")}, QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString putanja = it.next();
            const QString ime = putanja.mid(src.size());
            if (ime.contains(QLatin1String("/tests/")) || ime.startsWith(QLatin1String("testsupport/")))
                continue;
            QFile f(putanja);
            QVERIFY2(f.open(QIODevice::ReadOnly), qPrintable(putanja));
            const QStringList redovi = QString::fromUtf8(f.readAll()).split(u'\n');
            for (qsizetype i = 0; i < redovi.size(); ++i) {
                if (!neotvorena.match(redovi.at(i)).hasMatch())
                    continue;
                for (qsizetype j = i; j < std::min(redovi.size(), i + 6); ++j) {
                    const qsizetype poc = redovi.at(j).indexOf(QLatin1String("PrijaviGresku("));
                    if (poc < 0)
                        continue;
                    // The call's arguments, split at its own commas.
                    QString poziv = redovi.mid(j, 8).join(u'\n').mid(poc + 14);
                    QStringList args;
                    QString arg;
                    int dubina = 0;
                    bool uTekstu = false;
                    for (qsizetype k = 0; k < poziv.size(); ++k) {
                        const QChar c = poziv.at(k);
                        if (c == u'"' && (k == 0 || poziv.at(k - 1) != u'\\'))
                            uTekstu = !uTekstu;
                        if (!uTekstu && (c == u'(' || c == u'{'))
                            ++dubina;
                        if (!uTekstu && (c == u')' || c == u'}') && dubina-- == 0)
                            break;
                        if (!uTekstu && c == u',' && dubina == 0) {
                            args << arg.trimmed();
                            arg.clear();
                            continue;
                        }
                        arg += c;
                    }
                    args << arg.trimmed();
                    if (args.size() < 5)
                        break;
                    ++prijava;
                    if (args.at(4) != u"false" && samoTekst.match(args.at(2)).hasMatch())
                        svojimRecima << QStringLiteral("%1:%2 %3").arg(ime).arg(j + 1).arg(args.at(2).simplified());
                    break;
                }
            }
        }
        QVERIFY2(prijava > 10, "no report after a failed opening was found: the walk found nothing");
        QVERIFY2(svojimRecima.isEmpty(), qPrintable(svojimRecima.join(u'\n')));
    }

    // While a lock of a server session that the server dropped is still
    // held, a change is refused outside a transaction as a commit is inside
    // one; a reading runs.
    void lostLockHoldsWritesOutsideATransaction()
    {
        QFETCH_GLOBAL(int, dialect);
        if (dialect != 3)
            QSKIP("server sessions only");
        auto& c = m_db->connection();
        Connection admin;
        ConnectionSpec adminSpec = ConnectionSpec::parse(test::postgresServerSpec());
        adminSpec.dialect = Dialect::Postgres;
        QVERIFY(admin.open(adminSpec));
        const QString words = QStringLiteral("Knjiženje je prekinuto.");
        // Rows of a batch, the second one sent by the insert prepared for
        // the first.
        Recordset rs;
        QVERIFY(rs.open(QStringLiteral("SELECT Sifra, Naziv FROM Firma"), c, CursorType::Static,
                        LockType::BatchOptimistic));
        for (const char* sifra : {"11", "12"}) {
            QVERIFY(rs.addNew());
            QVERIFY(rs.setValue(QStringLiteral("Sifra"), QString::fromLatin1(sifra)));
            QVERIFY(rs.setValue(QStringLiteral("Naziv"), QStringLiteral("Red")));
            QVERIFY(rs.update());
        }
        {
            SessionLock lock(c, words);
            const QVariant pid = c.scalar(QStringLiteral("SELECT pg_backend_pid()"));
            QVERIFY(admin.scalar(QStringLiteral("SELECT pg_terminate_backend(?)"), {pid.toInt()}).toBool());
            QTRY_VERIFY(admin.scalar(QStringLiteral("SELECT COUNT(*) FROM pg_stat_activity WHERE pid = ?"),
                                     {pid.toInt()}).toInt() == 0);
            QCOMPARE(c.scalar(QStringLiteral("SELECT COUNT(*) FROM Firma")).toInt(), 0);
            QVERIFY(!c.execute(QStringLiteral("INSERT INTO Firma (Sifra, Naziv) VALUES ('01', 'A')")));
            QCOMPARE(c.lastErrorText(), words);
            Command cmd(&c, QStringLiteral("UPDATE Firma SET Naziv = 'x'"));
            QVERIFY(!cmd.execute());
            QCOMPARE(c.lastErrorText(), words);
            QVERIFY(!rs.updateBatch());
            QCOMPARE(c.lastErrorText(), words);
            QCOMPARE(rs.pendingCount(), 2);
            QCOMPARE(c.scalar(QStringLiteral("SELECT COUNT(*) FROM Firma")).toInt(), 0);
        }
        QVERIFY2(c.execute(QStringLiteral("INSERT INTO Firma (Sifra, Naziv) VALUES ('01', 'A')")),
                 qPrintable(c.lastErrorText()));
        QCOMPARE(c.scalar(QStringLiteral("SELECT COUNT(*) FROM Firma")).toInt(), 1);
        // The lock let go, the batch is written whole.
        QVERIFY2(rs.updateBatch(), qPrintable(c.lastErrorText()));
        QCOMPARE(c.scalar(QStringLiteral("SELECT COUNT(*) FROM Firma")).toInt(), 3);
    }

    void missingSqliteFileIsNotCreated()
    {
        QFETCH_GLOBAL(int, dialect);
        if (dialect != 1)
            QSKIP("file databases only");
        const QString path = m_db->folder() + QStringLiteral("/nema.db");
        Connection c;
        QVERIFY(!c.open(QStringLiteral("Provider=SQLITE;Data Source=") + path));
        QCOMPARE(c.lastErrorKind(), ErrorKind::FileMissing);
        QVERIFY(!QFile::exists(path));
    }
};

VRK_TEST_GUILESS_MAIN(TstConnection)
#include "tst_connection.moc"
