// SQL console engine: transactions decided by the user's answer, queries
// that begin none, commands after a query not run, failures rolled back,
// rows read in chunks and stopped, command files.
#include "testsupport/TestMain.h"
#include "db/KonzolaSql.h"
#include "db/SqliteKopija.h"
#include "platform/ado/Connection.h"
#include "platform/ado/Recordset.h"
#include "testsupport/ScriptedMessageService.h"
#include "testsupport/TestDatabase.h"

#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QTemporaryDir>
#include <QtTest/QTest>
#include <QtTest/QSignalSpy>

using namespace vrk;
using Ishod = db::KonzolaSql::Ishod;

class TstKonzolaSql : public QObject
{
    Q_OBJECT
    std::unique_ptr<test::TestDatabase> m_db;
    std::unique_ptr<test::ScriptedMessageService> m_msg;
    std::unique_ptr<db::KonzolaSql> m_k;
    QStringList m_panel;

    ado::Connection& drugi() { return m_db->connection(); }
    int vrednost(int id)
    {
        return drugi().scalar(QStringLiteral("SELECT x FROM t WHERE id = ?"), {id}).toInt();
    }
    // Waits until the running query's rows are all read.
    bool sacekajRedove()
    {
        if (!m_k->dohvata())
            return true;
        QSignalSpy kraj(m_k.get(), &db::KonzolaSql::dohvatZavrsen);
        // A guard against a hang, not a measure of speed: a sanitizer build
        // on a busy machine reads 100,000 rows many times slower.
        return kraj.wait(180000);
    }

private slots:
    void initTestCase_data() { test::addDialectRows(); }
    void init()
    {
        QFETCH_GLOBAL(int, dialect);
        m_db = test::TestDatabase::create(dialect);
        VRK_REQUIRE_DB(m_db);
        m_msg = std::make_unique<test::ScriptedMessageService>();
        QVERIFY(drugi().execute(QStringLiteral("CREATE TABLE t (id INTEGER PRIMARY KEY, x INTEGER, s VARCHAR(20))")));
        for (int i = 1; i <= 3; ++i)
            QVERIFY(drugi().execute(QStringLiteral("INSERT INTO t VALUES (?, ?, 'a')"), {i, i * 10}));
        auto con = std::make_unique<ado::Connection>();
        QVERIFY(con->open(m_db->spec()));
        m_k = std::make_unique<db::KonzolaSql>(std::move(con));
        m_panel.clear();
        connect(m_k.get(), &db::KonzolaSql::poruka, this, [this](const QString& t) { m_panel << t; });
    }
    void cleanup()
    {
        m_k.reset();
        m_msg.reset();
        m_db.reset();
    }

    void firstWord_data()
    {
        QTest::addColumn<QString>("komanda");
        QTest::addColumn<bool>("upit");
        QTest::newRow("select") << "select * from t" << true;
        QTest::newRow("blank and line breaks") << " \r\n\r\nSELECT 1" << true;
        QTest::newRow("with") << "WITH a AS (SELECT 1) SELECT * FROM a" << true;
        QTest::newRow("parenthesis") << "SELECT(1)" << true;
        QTest::newRow("update") << "UPDATE t SET x = 1" << false;
        QTest::newRow("selected column name") << "SELECTED" << false;
        QTest::newRow("empty") << "" << false;
    }
    void firstWord()
    {
        QFETCH_GLOBAL(int, dialect);
        if (dialect != 1)
            QSKIP("no database needed");
        QFETCH(QString, komanda);
        QFETCH(bool, upit);
        QCOMPARE(db::jeUpit(komanda), upit);
    }

    // "UPDATE; SELECT": the question with the count; Yes writes, No leaves
    // the data as it was; the query's rows follow either way.
    void changeThenQuery_data()
    {
        QTest::addColumn<int>("odgovor");
        QTest::addColumn<int>("posle");
        QTest::newRow("yes commits") << int(MsgYes) << 99;
        QTest::newRow("no rolls back") << int(MsgNo) << 10;
    }
    void changeThenQuery()
    {
        QFETCH(int, odgovor);
        QFETCH(int, posle);
        m_msg->answer(odgovor);
        QCOMPARE(m_k->izvrsi(QStringLiteral("UPDATE t SET x = 99 WHERE id <= 2;\r\nSELECT * FROM t ORDER BY id")),
                 Ishod::Upit);
        QCOMPARE(m_msg->texts().value(0), QStringLiteral("Obrada 2 zapisa i upis u bazu podataka"));
        QCOMPARE(m_k->NivoTransakcije(), 0);
        QCOMPARE(vrednost(1), posle);
        QVERIFY(sacekajRedove());
        QCOMPARE(m_k->rs0()->recordCount(), 3);
        QCOMPARE(m_k->rs0()->value(QStringLiteral("x")).toInt(), posle);
        QVERIFY(m_panel.contains(QStringLiteral("2 RecordsAffected\r\n")));
        QVERIFY(m_panel.contains(odgovor == MsgYes ? QStringLiteral("CommitTransComplete\r\n")
                                                   : QStringLiteral("RollBack transakcije")));
    }

    // A ';' inside a literal is no separator.
    void quotedSemicolon()
    {
        m_msg->answer(MsgYes);
        QCOMPARE(m_k->izvrsi(QStringLiteral("UPDATE t SET s = 'a;b' WHERE id = 1")), Ishod::Izmene);
        QCOMPARE(drugi().scalar(QStringLiteral("SELECT s FROM t WHERE id = 1")).toString(), QStringLiteral("a;b"));
    }

    // A query after blanks and line breaks begins no transaction: another
    // connection writes while its rows are shown.
    void queryLeavesNoTransaction()
    {
        QCOMPARE(m_k->izvrsi(QStringLiteral("  \r\n\r\n select * from t")), Ishod::Upit);
        QVERIFY(sacekajRedove());
        QCOMPARE(m_k->NivoTransakcije(), 0);
        drugi().setCommandTimeout(1);
        QVERIFY(drugi().execute(QStringLiteral("UPDATE t SET x = 5 WHERE id = 3")));
        QCOMPARE(m_k->rs0()->recordCount(), 3);
        QVERIFY(m_msg->shown().isEmpty());
    }

    // The console works on the working database alone.  Whatever reaches
    // another database file, an extension, the server's files or programs
    // or another role is refused with the console's message, in any letter
    // case, behind comments or as a later command of the text, and nothing
    // of the text stays; ordinary reads and writes still run.
    void onlyTheWorkingDatabase_data()
    {
        QTest::addColumn<int>("baza");      // 1 embedded, 3 server
        QTest::addColumn<QString>("tekst");  // {drugi}: another database file; {fajl}: a file never to appear
        QTest::addColumn<QString>("sta");    // what is refused; empty: the text runs
        QTest::addColumn<int>("posle");      // x of row 1 afterwards
        QTest::newRow("attach") << 1 << "ATTACH DATABASE '{drugi}' AS d2" << "ATTACH" << 10;
        QTest::newRow("attach lower case") << 1 << "attach database '{drugi}' as d2" << "ATTACH" << 10;
        QTest::newRow("attach behind comments")
            << 1 << "/* samo citam */ ATTACH -- drugu bazu\n'{drugi}' AS d2" << "ATTACH" << 10;
        QTest::newRow("attach second") << 1 << "UPDATE t SET x = 7 WHERE id = 1;\r\nATTACH '{drugi}' AS d2"
                                       << "ATTACH" << 10;
        QTest::newRow("load_extension") << 1 << "SELECT load_extension('{fajl}')" << "load_extension" << 10;
        QTest::newRow("vacuum into") << 1 << "vacuum /* kopija */ INTO '{fajl}'" << "VACUUM INTO" << 10;
        QTest::newRow("pragma to other files") << 1 << "PRAGMA temp_store_directory = '{drugi}'"
                                               << "PRAGMA temp_store_directory" << 10;
        QTest::newRow("copy to program") << 3 << "COPY t TO PROGRAM 'touch {fajl}'" << "COPY" << 10;
        QTest::newRow("copy from file") << 3 << "copy t from '{fajl}'" << "COPY" << 10;
        QTest::newRow("copy second") << 3 << "UPDATE t SET x = 7 WHERE id = 1; COPY t TO '{fajl}'" << "COPY" << 10;
        QTest::newRow("copy in a block")
            << 3 << "DO $$ BEGIN EXECUTE 'copy t to program ''touch {fajl}'''; END $$" << "DO" << 10;
        // Code the server runs as its own, in every way its body is quoted,
        // also when the body builds its command from pieces: refused before
        // anything of the text runs.
        QTest::newRow("block, single-quoted")
            << 3
            << "DO 'BEGIN UPDATE t SET x = 99 WHERE id = 1; "
               "EXECUTE ''COPY t TO PROGRAM ''''touch {fajl}''''''; END'"
            << "DO" << 10;
        QTest::newRow("block, E-quoted")
            << 3
            << "DO E'BEGIN UPDATE t SET x = 99 WHERE id = 1; "
               "EXECUTE \\'CO\\' || \\'PY t TO PROGRAM \\'\\'touch {fajl}\\'\\'\\'; END'"
            << "DO" << 10;
        QTest::newRow("block, dollar-quoted with a tag")
            << 3
            << "/* x */ do language plpgsql $telo$begin update t set x = 99 where id = 1; "
               "execute 'CO' || 'PY t TO PROGRAM ''touch {fajl}'''; end$telo$"
            << "DO" << 10;
        QTest::newRow("block second")
            << 3 << "UPDATE t SET x = 7 WHERE id = 1; DO $$ BEGIN UPDATE t SET x = 99 WHERE id = 1; END $$"
            << "DO" << 10;
        QTest::newRow("function, single-quoted, then called")
            << 3
            << "CREATE FUNCTION f() RETURNS void LANGUAGE plpgsql AS "
               "'BEGIN UPDATE t SET x = 99 WHERE id = 1; EXECUTE ''COPY t TO PROGRAM ''''touch {fajl}''''''; END';"
               "\r\nSELECT f()"
            << "CREATE FUNCTION" << 10;
        QTest::newRow("function, E-quoted")
            << 3
            << "create or replace function f() returns void language plpgsql as "
               "E'begin perform \\'lo_\\' || \\'import\\'; update t set x = 99 where id = 1; end'"
            << "CREATE FUNCTION" << 10;
        QTest::newRow("function, dollar-quoted with a tag")
            << 3
            << "CREATE FUNCTION f() RETURNS int LANGUAGE sql AS $f$ UPDATE t SET x = 99 WHERE id = 1 RETURNING 1 $f$"
            << "CREATE FUNCTION" << 10;
        QTest::newRow("procedure, then called")
            << 3 << "CREATE PROCEDURE p() LANGUAGE sql AS $$ UPDATE t SET x = 99 WHERE id = 1 $$; CALL p()"
            << "CREATE PROCEDURE" << 10;
        QTest::newRow("set role") << 3 << "SET ROLE postgres" << "SET ROLE" << 10;
        QTest::newRow("set session authorization") << 3 << "/* x */ set session authorization postgres"
                                                   << "SET ROLE" << 10;
        QTest::newRow("set_config of the role") << 3 << "SELECT set_config('role', 'postgres', false)"
                                                << "SET ROLE" << 10;
        QTest::newRow("lo_import") << 3 << "SELECT lo_import('{fajl}')" << "lo_import" << 10;
        QTest::newRow("dblink") << 3 << "SELECT * FROM \"DBLINK\"('dbname=postgres', 'select 1') AS r(a int)"
                                << "dblink" << 10;
        QTest::newRow("extension") << 3 << "CREATE EXTENSION IF NOT EXISTS dblink" << "CREATE EXTENSION" << 10;
        for (int b : {1, 3}) {
            const QByteArray d = b == 1 ? "embedded" : "server";
            QTest::newRow("update runs, " + d) << b << "UPDATE t SET x = 7 WHERE id = 1" << "" << 7;
            QTest::newRow("words in literals, " + d)
                << b << "UPDATE t SET x = 8, s = 'copy attach' WHERE id = 1" << "" << 8;
            QTest::newRow("select runs, " + d) << b << "SELECT * FROM t ORDER BY id" << "" << 10;
        }
    }
    void onlyTheWorkingDatabase()
    {
        QFETCH_GLOBAL(int, dialect);
        QFETCH(int, baza);
        QFETCH(QString, tekst);
        QFETCH(QString, sta);
        QFETCH(int, posle);
        if (baza != dialect)
            QSKIP("a case of the other database");
        QTemporaryDir dir;
        const QString drugaBaza = dir.filePath(QStringLiteral("VRK02_2026.db"));
        if (dialect == 1) {
            QString greska;
            QVERIFY2(db::kopirajSqliteBazu(drugi(), drugaBaza, &greska), qPrintable(greska));
        }
        const QString fajl = dir.filePath(QStringLiteral("izlaz.txt"));
        tekst.replace(QStringLiteral("{drugi}"), drugaBaza).replace(QStringLiteral("{fajl}"), fajl);
        m_msg->answer(MsgYes);
        const Ishod ishod = m_k->izvrsi(tekst);
        QVERIFY(sacekajRedove());
        QCOMPARE(m_k->NivoTransakcije(), 0);
        QCOMPARE(vrednost(1), posle);
        QVERIFY(!QFileInfo::exists(fajl));
        if (sta.isEmpty()) {
            QCOMPARE(ishod, tekst.startsWith(u'S') ? Ishod::Upit : Ishod::Izmene);
            if (ishod == Ishod::Upit)
                QCOMPARE(m_k->rs0()->recordCount(), 3);
            return;
        }
        QCOMPARE(ishod, Ishod::Greska);
        if (dialect == 3) {
            // Nothing of the code stayed behind to be called later, though
            // the test server's role could have made and run it.
            QCOMPARE(drugi().scalar(QStringLiteral("SELECT COUNT(*) FROM pg_proc WHERE proname IN ('f', 'p')")).toInt(),
                     0);
            QVERIFY(drugi().execute(QStringLiteral("DO $$ BEGIN UPDATE t SET x = x WHERE id = 1; END $$")));
        }
        const QString poruka = QStringLiteral("Komanda nije dozvoljena: SQL Upit radi samo sa aktivnom bazom podataka (")
                               + sta + QStringLiteral(").");
        QCOMPARE(m_msg->texts().size(), 1);
        QVERIFY2(m_msg->texts().first().startsWith(poruka + QStringLiteral("\r\nKomanda:")),
                 qPrintable(m_msg->texts().first()));
        // The other database never joined the console's connection.
        m_msg->clear();
        QCOMPARE(m_k->izvrsi(QStringLiteral("SELECT * FROM d2.t")), Ishod::Greska);
        QVERIFY(m_msg->texts().value(0).startsWith(QStringLiteral("Greska u upitu: ")));
    }

    // Nothing after the first query runs, and the user is told what was left.
    void commandsAfterQueryNotRun()
    {
        QCOMPARE(m_k->izvrsi(QStringLiteral("SELECT * FROM t; UPDATE t SET x = 0; DELETE FROM t")), Ishod::Upit);
        QVERIFY(sacekajRedove());
        QCOMPARE(m_msg->shown().size(), 1);
        QVERIFY(m_msg->texts().first().contains(QStringLiteral("UPDATE t SET x = 0")));
        QVERIFY(m_msg->texts().first().contains(QStringLiteral("DELETE FROM t")));
        QCOMPARE(vrednost(1), 10);
        QCOMPARE(drugi().scalar(QStringLiteral("SELECT COUNT(*) FROM t")).toInt(), 3);
    }

    // A failing command: the message names the SQL state and the command,
    // the changes before it are rolled back, no transaction stays.
    void failureRollsBack()
    {
        QCOMPARE(m_k->izvrsi(QStringLiteral("UPDATE t SET x = 1; UPDATE nema SET x = 2")), Ishod::Greska);
        QCOMPARE(m_msg->shown().size(), 1);
        const QString t = m_msg->texts().first();
        QVERIFY2(t.startsWith(QStringLiteral("Greska u upitu: ")), qPrintable(t));
        QVERIFY2(t.contains(QStringLiteral("42S02 br ")), qPrintable(t));
        QVERIFY(t.endsWith(QStringLiteral("Komanda:UPDATE nema SET x = 2")));
        QCOMPARE(m_k->NivoTransakcije(), 0);
        QCOMPARE(vrednost(1), 10);
        // A failing query is reported the same way.
        m_msg->clear();
        QCOMPARE(m_k->izvrsi(QStringLiteral("SELECT nema FROM t")), Ishod::Greska);
        QVERIFY(m_msg->texts().value(0).contains(QStringLiteral("42S22")));
    }

    // A query that writes after all (a WITH that updates) is refused and
    // reported, since it would run without a transaction and a question;
    // once a query's rows are in, writes work again (the grid edits them).
    void writingQueryRefused()
    {
        QFETCH_GLOBAL(int, dialect);
        const QString sql = dialect == 3 ? QStringLiteral("WITH u AS (UPDATE t SET x = 0 RETURNING id) SELECT * FROM u")
                                         : QStringLiteral("WITH a AS (SELECT 1) UPDATE t SET x = 0");
        QCOMPARE(m_k->izvrsi(sql), Ishod::Greska);
        QVERIFY(m_msg->texts().value(0).startsWith(QStringLiteral("Greska u upitu: ")));
        QCOMPARE(vrednost(1), 10);
        QCOMPARE(m_k->izvrsi(QStringLiteral("SELECT * FROM t ORDER BY id")), Ishod::Upit);
        QVERIFY(sacekajRedove());
        ado::Recordset* rs = m_k->rs0();
        QVERIFY(rs->setValue(QStringLiteral("x"), 11));
        QVERIFY2(rs->update(), qPrintable(rs->lastError().description));
        QCOMPARE(vrednost(1), 11);
    }

    // Row commands that change nothing: the message, and no transaction
    // left; other commands that report no rows are asked about.
    void nothingChanged()
    {
        QCOMPARE(m_k->izvrsi(QStringLiteral("UPDATE t SET x = 1 WHERE id = 77")), Ishod::Izmene);
        QCOMPARE(m_msg->texts(), QStringList{QStringLiteral("Ni jedan zapis ne ispunjava zadati kriterijum ili je "
                                                            "tabela prazna")});
        QCOMPARE(m_k->NivoTransakcije(), 0);
        m_msg->clear();
        m_msg->answer(MsgYes);
        QCOMPARE(m_k->izvrsi(QStringLiteral("CREATE TABLE nova (id INTEGER)")), Ishod::Izmene);
        QCOMPARE(m_msg->texts(), QStringList{QStringLiteral("Upis transakcije u bazu podataka ")});
        QVERIFY(drugi().execute(QStringLiteral("INSERT INTO nova VALUES (1)")));
    }

    // An empty command ends the run; an empty text runs nothing.
    void emptyCommands()
    {
        QCOMPARE(m_k->izvrsi(QStringLiteral("  ")), Ishod::Nista);
        m_msg->answer(MsgYes);
        QCOMPARE(m_k->izvrsi(QStringLiteral("UPDATE t SET x = 7 WHERE id = 1;; UPDATE t SET x = 7")), Ishod::Izmene);
        QCOMPARE(vrednost(1), 7);
        QCOMPARE(vrednost(2), 20);
        QCOMPARE(m_k->NivoTransakcije(), 0);
    }

    // Closing with a transaction open asks; the answer decides.
    void closingAsks()
    {
        QVERIFY(m_k->conBsql().beginTrans() == ado::BeginResult::Started);
        QVERIFY(m_k->conBsql().execute(QStringLiteral("UPDATE t SET x = 3 WHERE id = 1")));
        m_msg->answer(MsgYes);
        m_k->zatvori();
        QCOMPARE(m_msg->texts(), QStringList{QStringLiteral("Postoji otvorena transakcija. Da li da uradim Commit "
                                                            "Trans - da upišem podatke u bazu")});
        QCOMPARE(vrednost(1), 3);
        QVERIFY(!m_k->conBsql().isOpen());
    }

    // A large result arrives in chunks with progress; Stop keeps the rows
    // read and the connection serves the next run.
    void chunkedFetchAndStop()
    {
        QFETCH_GLOBAL(int, dialect);
        const QString velika = dialect == 3 ? QStringLiteral("SELECT g AS n, md5(g::text) AS h FROM generate_series(1, 100000) g")
                                            : QStringLiteral("WITH RECURSIVE r(n) AS (SELECT 1 UNION ALL SELECT n + 1 FROM r "
                                                             "WHERE n < 100000) SELECT n, hex(randomblob(8)) AS h FROM r");
        m_k->setVelicinaParceta(1000);
        QList<qint64> napredak;
        connect(m_k.get(), &db::KonzolaSql::napredak, this, [&](qint64 n, qint64) {
            napredak << n;
            if (napredak.size() == 3)
                m_k->zaustavi();
        });
        QCOMPARE(m_k->izvrsi(velika), Ishod::Upit);
        QVERIFY(sacekajRedove());
        QVERIFY(!m_k->dohvata());
        QCOMPARE(napredak, (QList<qint64>{1000, 2000, 3000}));
        QCOMPARE(m_k->rs0()->recordCount(), 3000);
        m_k->rs0()->moveLast();
        QCOMPARE(m_k->rs0()->value(QStringLiteral("n")).toInt(), 3000);
        QVERIFY(m_msg->shown().isEmpty());
        // The connection is free again.
        QCOMPARE(m_k->izvrsi(QStringLiteral("SELECT COUNT(*) AS c FROM t")), Ishod::Upit);
        QVERIFY(sacekajRedove());
        QCOMPARE(m_k->rs0()->value(0).toInt(), 3);
        // Read to the end, every row is there.
        disconnect(m_k.get(), &db::KonzolaSql::napredak, this, nullptr);
        QCOMPARE(m_k->izvrsi(velika), Ishod::Upit);
        QVERIFY(sacekajRedove());
        QCOMPARE(m_k->rs0()->recordCount(), 100000);
    }

    // Command files: one CR LF more per save, Windows-1250 bytes, both
    // encodings read back; a character outside the code page is kept.
    void commandFiles()
    {
        QFETCH_GLOBAL(int, dialect);
        if (dialect != 1)
            QSKIP("no database needed");
        QTemporaryDir dir;
        const QString put = dir.filePath(QStringLiteral("upit.vrq"));
        const QString tekst = QStringLiteral("SELECT * FROM t\nWHERE s = 'čđž'");
        QVERIFY(db::snimiVrq(put, tekst));
        QFile f(put);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), QByteArray("SELECT * FROM t\r\nWHERE s = '\xE8\xF0\x9E'\r\n"));
        f.close();
        QString procitan;
        QVERIFY(db::citajVrq(put, procitan));
        QCOMPARE(procitan, QStringLiteral("SELECT * FROM t\r\nWHERE s = 'čđž'\r\n"));
        QVERIFY(db::snimiVrq(put, procitan));
        QVERIFY(db::citajVrq(put, procitan));
        QCOMPARE(procitan, QStringLiteral("SELECT * FROM t\r\nWHERE s = 'čđž'\r\n\r\n"));
        // A UTF-8 file and a text the code page cannot hold.
        QVERIFY(db::snimiVrq(put, QStringLiteral("SELECT 'Жарко'")));
        QVERIFY(db::citajVrq(put, procitan));
        QCOMPARE(procitan, QStringLiteral("SELECT 'Жарко'\r\n"));
        QVERIFY(!db::citajVrq(dir.filePath(QStringLiteral("nema.vrq")), procitan));
    }
};

VRK_TEST_MAIN(TstKonzolaSql)
#include "tst_konzolasql.moc"
