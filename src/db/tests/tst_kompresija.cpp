// Compaction on its own connection: space given back on the embedded
// database, a damaged file refused untouched, the server database vacuumed.
#include "testsupport/TestMain.h"
#include "db/Kompresija.h"
#include "testsupport/TestDatabase.h"

#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtTest/QTest>
#include <QtCore/QTemporaryDir>

using namespace vrk;

// Hands db::compactDatabase a connection spec and judges the outcome from outside: by row count
// and file size after a success, by the reason text and the files on disk after a refusal. The
// first test keeps its own connection open during the compaction and counts the rows through it
// afterwards. Dialect 1 is SQLite and 3 is PostgreSQL; file sizes are compared for SQLite alone.
class TstKompresija : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase_data() { test::addDialectRows(); }

    void compactsAndKeepsRows()
    {
        QFETCH_GLOBAL(int, dialect);
        auto db = test::TestDatabase::create(dialect);
        VRK_REQUIRE_DB(db);
        auto& con = db->connection();
        QVERIFY(con.execute(QStringLiteral("CREATE TABLE t (id INTEGER, t VARCHAR(200))")));
        ado::Transaction tr(con);
        // About 300,000 characters of text go in and ten rows of 150 stay, so a file that was
        // really compacted falls far below half its size.
        for (int i = 0; i < 2000; ++i)
            QVERIFY(con.execute(QStringLiteral("INSERT INTO t VALUES (?, ?)"), {i, QString(150, u'x')}));
        QVERIFY(tr.commit());
        // SQLite by default keeps the pages freed by a delete inside the file, so this alone does
        // not make it smaller.
        QVERIFY(con.execute(QStringLiteral("DELETE FROM t WHERE id >= 10")));
        const QString file = ado::ConnectionSpec::parse(db->spec()).database;
        // In WAL mode the rows may still sit in the log beside the database. The checkpoint moves
        // them into the main file, without which the size taken next could be too small to compare
        // with.
        if (dialect == 1)
            QVERIFY(con.execute(QStringLiteral("PRAGMA wal_checkpoint(TRUNCATE)")));
        const qint64 before = dialect == 1 ? QFileInfo(file).size() : 0;

        QString why;
        QVERIFY2(db::compactDatabase(db->spec(), &why), qPrintable(why));
        QCOMPARE(con.scalar(QStringLiteral("SELECT COUNT(*) FROM t")).toInt(), 10);
        if (dialect == 1)
            QVERIFY(QFileInfo(file).size() < before / 2);
    }

    void refusesWhatItCannotCompact()
    {
        QFETCH_GLOBAL(int, dialect);
        QTemporaryDir dir;
        QString why;
        if (dialect == 3) {
            if (test::postgresServerSpec().isEmpty())
                QSKIP("VRK_TEST_PG is not set, PostgreSQL case skipped");
            // The server's own spec is kept and just the database name replaced, so the refusal
            // comes from the missing database and not from a wrong address.
            ado::ConnectionSpec s = ado::ConnectionSpec::parse(test::postgresServerSpec());
            s.dialect = ado::Dialect::Postgres;
            s.database = QStringLiteral("nema_baze_za_kompresiju");
            QVERIFY(!db::compactDatabase(s.render(), &why));
            QVERIFY(!why.isEmpty());
            return;
        }
        const QString missing = dir.filePath(QStringLiteral("nema.db"));
        // Opening a missing SQLite file normally creates it, so the refusal must also leave no new
        // file behind.
        QVERIFY(!db::compactDatabase(QStringLiteral("Provider=SQLITE;Data Source=") + missing, &why));
        QVERIFY(!QFile::exists(missing));

        const QString junk = dir.filePath(QStringLiteral("ostecena.db"));
        QFile f(junk);
        QVERIFY(f.open(QIODevice::WriteOnly));
        // A SQLite file starts with a fixed header text, which a run of 'z' does not have.
        f.write(QByteArray(8192, 'z'));
        f.close();
        QVERIFY(!db::compactDatabase(QStringLiteral("Provider=SQLITE;Data Source=") + junk, &why));
        QVERIFY(!why.isEmpty());
        QCOMPARE(QFileInfo(junk).size(), 8192);
    }
};

VRK_TEST_GUILESS_MAIN(TstKompresija)
#include "tst_kompresija.moc"
