// Script runner: splitting that respects quotes, one transaction for all
// commands, the failing command named, script files from the shared folder.
#include "testsupport/TestMain.h"
#include "db/RunState.h"
#include "db/SqlSkripta.h"
#include "testsupport/ScriptedMessageService.h"
#include "testsupport/TestDatabase.h"

#include <QtCore/QFile>
#include <QtTest/QTest>

using namespace vrk;

// Script text goes through the splitter alone and through the two runners against a live database.
// init() gives each test tables a and b, with rows 1 to 3 in a and b left empty, so changed rows
// show up as t <> 'x'. The runners write back into the string they are given, which is why the
// tests pass a named QString and compare it afterwards: it ends as the last command reached, or as
// the full path of the script file. What would be a message box lands in m_msg.
class TstSqlSkripta : public QObject
{
    Q_OBJECT
    std::unique_ptr<test::TestDatabase> m_db;
    std::unique_ptr<test::ScriptedMessageService> m_msg;

    ado::Connection& con() { return m_db->connection(); }
    int count(const QString& sql) { return con().scalar(sql).toInt(); }

private slots:
    void splitting_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("commands");
        QTest::newRow("two") << "UPDATE a SET x=1; UPDATE b SET y=2" << QStringList{"UPDATE a SET x=1", "UPDATE b SET y=2"};
        QTest::newRow("quoted ;") << "UPDATE a SET t='a;b'; DELETE FROM b"
                                  << QStringList{"UPDATE a SET t='a;b'", "DELETE FROM b"};
        // The pair of quotes must not end the literal: the semicolon after it''s is still text, so
        // the split comes at the one behind the closing quote and X is the second command.
        QTest::newRow("doubled quote") << "UPDATE a SET t='it''s;x';X" << QStringList{"UPDATE a SET t='it''s;x'", "X"};
        QTest::newRow("identifier") << "SELECT \"a;b\" FROM [c;d]" << QStringList{"SELECT \"a;b\" FROM [c;d]"};
        QTest::newRow("dollar body") << "CREATE FUNCTION f() RETURNS int AS $$ SELECT 1; $$ LANGUAGE sql; X"
                                     << QStringList{"CREATE FUNCTION f() RETURNS int AS $$ SELECT 1; $$ LANGUAGE sql", "X"};
        QTest::newRow("trailing ;") << "UPDATE a SET x=1;" << QStringList{"UPDATE a SET x=1"};
        // An empty piece between two semicolons is kept, while a semicolon at the very end adds
        // none. The runner depends on the difference, since an empty command stops it.
        QTest::newRow("empty inside") << "A;;B" << QStringList{"A", "", "B"};
        QTest::newRow("line breaks") << "\r\nUPDATE a SET x=1;\r\n  UPDATE b SET y=1  " << QStringList{"UPDATE a SET x=1", "UPDATE b SET y=1"};
    }
    void splitting()
    {
        QFETCH(QString, text);
        QFETCH(QStringList, commands);
        QCOMPARE(db::splitSqlCommands(text), commands);
    }

    void initTestCase_data() { test::addDialectRows(); }
    void init()
    {
        QFETCH_GLOBAL(int, dialect);
        m_db = test::TestDatabase::create(dialect);
        VRK_REQUIRE_DB(m_db);
        m_msg = std::make_unique<test::ScriptedMessageService>();
        QVERIFY(con().execute(QStringLiteral("CREATE TABLE a (id INTEGER PRIMARY KEY, t VARCHAR(20))")));
        QVERIFY(con().execute(QStringLiteral("CREATE TABLE b (id INTEGER PRIMARY KEY, t VARCHAR(20))")));
        for (int i = 1; i <= 3; ++i)
            QVERIFY(con().execute(QStringLiteral("INSERT INTO a VALUES (%1, 'x')").arg(i)));
    }
    void cleanup()
    {
        m_msg.reset();
        m_db.reset();
    }

    void commandsCommitTogether_data()
    {
        QTest::addColumn<QString>("script");
        QTest::addColumn<int>("result");
        QTest::addColumn<int>("changedA");
        QTest::addColumn<QString>("lastCommand");
        // The result adds up the affected rows: 3 from a plus 0 from the empty b.
        QTest::newRow("3 and 0 rows") << "UPDATE a SET t = 'n';\r\nUPDATE b SET t = 'n'" << 3 << 3 << "UPDATE b SET t = 'n'";
        QTest::newRow("quoted ; stays") << "UPDATE a SET t = 'a;b' WHERE id = 1" << 1 << 1 << "UPDATE a SET t = 'a;b' WHERE id = 1";
        // The run stops at the empty command and still commits what came before. Had the third
        // command run, all 3 rows would differ instead of 1.
        QTest::newRow("empty command ends") << "UPDATE a SET t = 'n' WHERE id = 1;;UPDATE a SET t = 'n'" << 1 << 1 << "";
        // A SELECT ends the run as well: the UPDATE behind it leaves no trace in the table.
        QTest::newRow("select first") << "SELECT * FROM a; UPDATE a SET t = 'n'" << 0 << 0 << "SELECT * FROM a";
        QTest::newRow("nothing matched") << "UPDATE a SET t = 'n' WHERE id = 99" << 0 << 0 << "UPDATE a SET t = 'n' WHERE id = 99";
        QTest::newRow("one word") << "ANALYZE" << 0 << 0 << "ANALYZE";
    }
    void commandsCommitTogether()
    {
        QFETCH(QString, script);
        QFETCH(int, result);
        QFETCH(int, changedA);
        QFETCH(QString, lastCommand);
        QString text = script;
        QCOMPARE(MojModul::IzvrsiSqlKomande(text, con()), result);
        QCOMPARE(text, lastCommand);
        QVERIFY(m_msg->shown().isEmpty());
        QVERIFY(!con().inTransaction());
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM a WHERE t <> 'x'")), changedA);
    }

    void failingCommandRollsBackAll()
    {
        // The failure sits in the middle, so the test sees the first command undone and the text
        // naming the second, not the third.
        QString text = QStringLiteral("UPDATE a SET t = 'n'; UPDATE nema SET t = 'n'; UPDATE b SET t = 'n'");
        QCOMPARE(MojModul::IzvrsiSqlKomande(text, con()), -1);
        QCOMPARE(text, QStringLiteral("UPDATE nema SET t = 'n'"));
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM a WHERE t = 'n'")), 0);
        QCOMPARE(m_msg->shown().size(), 1);
        const QString shown = m_msg->last().text;
        QVERIFY2(shown.startsWith(QStringLiteral("Greska u upitu: ")), qPrintable(shown));
        QVERIFY2(shown.endsWith(QStringLiteral("Komanda:UPDATE nema SET t = 'n'")), qPrintable(shown));
        QVERIFY(shown.contains(QStringLiteral("42S02 br ")));
        QVERIFY(!con().inTransaction());
        // The connection is usable afterwards.
        QVERIFY(con().execute(QStringLiteral("UPDATE a SET t = 'z' WHERE id = 1")));
    }

    void failureInsideCallersTransaction()
    {
        ado::Transaction tr(con());
        QVERIFY(con().execute(QStringLiteral("INSERT INTO b VALUES (1, 'pre')")));
        // Row 1 is in a since init(), so the INSERT breaks the primary key after the UPDATE has
        // already worked.
        QString text = QStringLiteral("UPDATE a SET t = 'n'; INSERT INTO a VALUES (1, 'dup')");
        QCOMPARE(MojModul::IzvrsiSqlKomande(text, con()), -1);
        // No box while the caller's transaction holds its locks: the reason
        // stays on the connection for the caller to tell.
        QVERIFY(m_msg->shown().isEmpty());
        QCOMPARE(con().lastErrorKind(), ado::ErrorKind::DuplicateKey);
        // The failure ends the caller's transaction too: the commit is refused and the caller's
        // own 'pre' row is gone.
        QVERIFY(!tr.commit());
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM b")), 0);
    }

    void scriptFile()
    {
        db::runState().PutBaze = m_db->folder();
        QFile f(m_db->folder() + QStringLiteral("/skripta.dlq"));
        QVERIFY(f.open(QIODevice::WriteOnly));
        // Two commands of one row each give 2. The semicolon inside the value and the line break
        // at the end must not add commands.
        f.write("UPDATE a SET t = 'f;1' WHERE id = 1;\r\nUPDATE a SET t = 'f2' WHERE id = 2\r\n");
        f.close();
        QString name = QStringLiteral("skripta.dlq");
        QCOMPARE(MojModul::IzvrsiSqlFajl(name, con()), 2);
        QCOMPARE(con().scalar(QStringLiteral("SELECT t FROM a WHERE id = 1")).toString(), QStringLiteral("f;1"));

        QString missing = QStringLiteral("nema.dlq");
        // A missing file is no error: the result is 0, not -1, and no message is shown. The name
        // still comes back as the full path that was tried.
        QCOMPARE(MojModul::IzvrsiSqlFajl(missing, con()), 0);
        QCOMPARE(missing, m_db->folder() + QStringLiteral("/nema.dlq"));
        QVERIFY(m_msg->shown().isEmpty());
    }
};

VRK_TEST_GUILESS_MAIN(TstSqlSkripta)
#include "tst_sqlskripta.moc"
