// Command parameters as callers build them, the safe close and reopening of
// connections, and the pause that keeps the window alive.
#include "testsupport/TestMain.h"
#include "db/ConnectionHelpers.h"
#include "db/RunState.h"
#include "platform/ado/Command.h"
#include "platform/ado/Connection.h"
#include "platform/ado/Recordset.h"
#include "platform/core/Money.h"
#include "testsupport/ScriptedMessageService.h"
#include "testsupport/TestDatabase.h"

#include <QtCore/QElapsedTimer>
#include <QtCore/QTemporaryDir>
#include <QtCore/QTimer>
#include <QtSql/QSqlQuery>
#include <QtTest/QTest>

using namespace vrk;

// Checks the MojModul helpers in three groups: parameters are built on a command, read back and
// finally sent to a real table; recordsets and connections are closed through the caller's
// variable, and the working connection is opened again from the run state; pauses are computed and
// timed. The run state is global and is put back only after the last test, so a test that changes
// conBaza has to clear it before it ends. Tests that need a database run once for each dialect.
class TstConnectionHelpers : public QObject
{
    Q_OBJECT
    QTemporaryDir m_dir;
    db::RunState m_saved;

    // The row functions of several tests share these two codes, which are passed on to
    // TestDatabase::create.
    void addDialects()
    {
        QTest::addColumn<int>("dialect");
        QTest::newRow("sqlite") << 1;
        QTest::newRow("postgres") << 3;
    }

private slots:
    void initTestCase()
    {
        // Has to come before the changes below, or the restored state would hold the temporary
        // folder.
        m_saved = db::runState();
        // Reports of bad parameters write their log here, not in the user's folder.
        db::runState().ProgramFolder = m_dir.path();
        db::runState().Mreza = false;
    }
    void cleanupTestCase() { db::runState() = m_saved; }

    // A size above 0 limits the value to that many characters and 0 means no limit. Empty text
    // depends on the type: 202 stores one blank, 200 stores null.
    void paramAddValues_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<int>("size");
        QTest::addColumn<QVariant>("expected");
        const QString fifteen = QStringLiteral("ABCDEFGHIJKLMNO");
        const QVariant null;
        QTest::newRow("202 cut to size") << 202 << QVariant(fifteen) << 10 << QVariant(fifteen.left(10));
        QTest::newRow("202 size 0 whole") << 202 << QVariant(fifteen) << 0 << QVariant(fifteen);
        QTest::newRow("200 size 0 whole") << 200 << QVariant(fifteen) << 0 << QVariant(fifteen);
        QTest::newRow("202 size equal") << 202 << QVariant(fifteen) << 15 << QVariant(fifteen);
        QTest::newRow("202 empty is blank") << 202 << QVariant(QString()) << 10 << QVariant(QStringLiteral(" "));
        QTest::newRow("202 null is blank") << 202 << null << 0 << QVariant(QStringLiteral(" "));
        QTest::newRow("200 empty is null") << 200 << QVariant(QStringLiteral("")) << 10 << null;
        QTest::newRow("currency null") << 6 << null << 0 << null;
        // The limit applies to numbers as well. 123456 has six characters for a size of 3, so it
        // becomes the text 123, while 123 in the next row fits and stays a number.
        QTest::newRow("number cut like text") << 3 << QVariant(123456) << 3 << QVariant(QStringLiteral("123"));
        QTest::newRow("number fits size") << 3 << QVariant(123) << 3 << QVariant(123);
        QTest::newRow("money kept") << 6 << QVariant::fromValue(Money::fromUnits(125000)) << 0
                                    << QVariant::fromValue(Money::fromUnits(125000));
        // Money counts in ten-thousandths, so 125000 units are 12.5, and the first three
        // characters of that text are 12 and the point.
        QTest::newRow("money cut like text") << 200 << QVariant::fromValue(Money::fromUnits(125000)) << 3
                                             << QVariant(QStringLiteral("12."));
    }
    void paramAddValues()
    {
        QFETCH(int, type);
        QFETCH(QVariant, value);
        QFETCH(int, size);
        QFETCH(QVariant, expected);
        test::ScriptedMessageService msg;
        ado::Command cmd;
        MojModul::ParamAdd(cmd, type, value, QStringLiteral("Naziv"), size);
        // A cut value is accepted silently; no message may appear.
        QCOMPARE(msg.shown().size(), 0);
        QCOMPARE(cmd.parameterCount(), 1);
        const ado::Parameter& p = cmd.parameter(0);
        QCOMPARE(p.name, QStringLiteral("Naziv"));
        QCOMPARE(p.type, type);
        QCOMPARE(p.size, size);
        QCOMPARE(int(p.direction), int(ado::ParameterDirection::Input));
        // Holds for the null rows too: a null is a value that was given, unlike the marker in the
        // next test.
        QVERIFY(p.hasValue);
        // Null is compared on its own, because two null variants of different types do not compare
        // equal.
        QCOMPARE(p.value.isNull(), expected.isNull());
        if (!expected.isNull())
            QCOMPARE(p.value, expected);
    }

    // The marker bezVrednosti still appends a parameter, but one with no value set, which is not
    // the same as null. An empty name is kept empty.
    void paramAddWithoutValue()
    {
        ado::Command cmd;
        MojModul::ParamAdd(cmd, 202, MojModul::bezVrednosti, QString(), 0);
        QCOMPARE(cmd.parameterCount(), 1);
        QVERIFY(!cmd.parameter(0).hasValue);
        QVERIFY(cmd.parameter(0).name.isEmpty());
    }

    void paramAddReportsValueThatDoesNotFit_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<QVariant>("value");
        QTest::newRow("text for an integer") << 3 << QVariant(QStringLiteral("abc"));
        QTest::newRow("unknown type code") << 999 << QVariant(1);
    }
    // A value that cannot be converted, or an unknown type code, adds no parameter at all and
    // shows exactly one error message.
    void paramAddReportsValueThatDoesNotFit()
    {
        QFETCH(int, type);
        QFETCH(QVariant, value);
        test::ScriptedMessageService msg;
        ado::Command cmd;
        MojModul::ParamAdd(cmd, type, value, QStringLiteral("Broj"), 0);
        QCOMPARE(cmd.parameterCount(), 0);
        QCOMPARE(msg.shown().size(), 1);
        QCOMPARE(msg.last().title, QStringLiteral("Izvestaj o gresci"));
        QVERIFY(msg.last().text.startsWith(QStringLiteral("Greska se desila u proceduri: <ParamAdd>.")));
        QVERIFY(msg.last().text.contains(QStringLiteral(" - Neispravan parametar prosledjen komandi ")));
    }

    // An empty command is accepted, and three parameters must all go, so a loop that skips entries
    // while deleting would be caught.
    void brisiParametre()
    {
        ado::Command cmd;
        MojModul::BrisiParametre(cmd);  // nothing to delete
        QCOMPARE(cmd.parameterCount(), 0);
        for (int i = 0; i < 3; ++i)
            MojModul::ParamAdd(cmd, 3, i);
        MojModul::BrisiParametre(cmd);
        QCOMPARE(cmd.parameterCount(), 0);
    }

    void parametersReachTheDatabase_data() { addDialects(); }
    // The values meet the question marks by position, so the order of the ParamAdd calls has to
    // follow the columns of the table.
    void parametersReachTheDatabase()
    {
        QFETCH(int, dialect);
        auto db = test::TestDatabase::create(dialect);
        VRK_REQUIRE_DB(db);
        auto& c = db->connection();
        QVERIFY(c.execute(QStringLiteral("CREATE TABLE Partneri (Sifra VARCHAR(5), Naziv VARCHAR(10), "
                                         "Napomena VARCHAR(10), Limit1 NUMERIC(19,4))")));
        ado::Command cmd(&c, QStringLiteral("INSERT INTO Partneri VALUES (?, ?, ?, ?)"));
        MojModul::ParamAdd(cmd, 202, QStringLiteral("P001"), QStringLiteral("Sifra"), 5);
        // The name is longer than its column. PostgreSQL would refuse it, so the size of 10 has to
        // cut it before it is sent.
        MojModul::ParamAdd(cmd, 202, QStringLiteral("Preduzeće sa dugim imenom"), QStringLiteral("Naziv"), 10);
        MojModul::ParamAdd(cmd, 200, QString(), QStringLiteral("Napomena"), 10);
        // Text with a decimal comma is accepted for a money parameter.
        MojModul::ParamAdd(cmd, 6, QStringLiteral("1500,25"), QStringLiteral("Limit1"), 0);
        qint64 n = 0;
        QVERIFY2(cmd.execute(&n), qPrintable(c.lastErrorText()));
        QCOMPARE(n, 1);
        QSqlQuery q;
        QVERIFY(c.select(q, QStringLiteral("SELECT Naziv, Napomena, Limit1 FROM Partneri")));
        QVERIFY(q.next());
        QCOMPARE(q.value(0).toString(), QStringLiteral("Preduzeće "));  // the first 10 characters
        QVERIFY(q.value(1).isNull());
        // 1500,25 is 15002500 ten-thousandths; comparing whole units avoids rounding in floating
        // point.
        QCOMPARE(Money::parse(q.value(2).toString())->units(), Q_INT64_C(15002500));
    }

    // A row left in the middle of an edit is cancelled with every pending
    // change; at end of file pending changes are left to whoever shares them.
    void zatvoriRecordset_data()
    {
        QTest::addColumn<int>("dialect");
        QTest::addColumn<bool>("atEnd");
        QTest::newRow("sqlite mid-edit") << 1 << false;
        QTest::newRow("sqlite at end") << 1 << true;
        QTest::newRow("postgres mid-edit") << 3 << false;
        QTest::newRow("postgres at end") << 3 << true;
    }
    void zatvoriRecordset()
    {
        QFETCH(int, dialect);
        QFETCH(bool, atEnd);
        auto db = test::TestDatabase::create(dialect);
        VRK_REQUIRE_DB(db);
        auto& c = db->connection();
        QVERIFY(c.execute(QStringLiteral("CREATE TABLE Mesta (Sifra VARCHAR(3) PRIMARY KEY, Naziv VARCHAR(20))")));
        QVERIFY(c.execute(QStringLiteral("INSERT INTO Mesta VALUES ('BG', 'Beograd'), ('NS', 'Novi Sad')")));
        auto rs = std::make_unique<ado::Recordset>();
        // In batch mode an edited value stays pending in the recordset and is not written to the
        // table at once.
        QVERIFY(rs->open(QStringLiteral("SELECT Sifra, Naziv FROM Mesta ORDER BY Sifra"), c, ado::CursorType::Static,
                         ado::LockType::BatchOptimistic));
        // The clone shares the pending changes and stays on the first row, so it can still show
        // what closing did once rs is gone.
        const auto clone = rs->clone();
        QVERIFY(rs->setValue(QStringLiteral("Naziv"), QStringLiteral("Prestonica")));
        QVERIFY(rs->moveNext());
        // There are two rows. A second step moves past the last one, so no row is being edited;
        // otherwise the second row is left in the middle of an edit.
        if (atEnd)
            QVERIFY(rs->moveNext() && rs->eof());
        else
            QVERIFY(rs->setValue(QStringLiteral("Naziv"), QStringLiteral("Sever")));

        MojModul::ZatvoriRecordset(rs);
        QVERIFY(!rs);
        // At the end the pending Prestonica survives for the clone. In the middle of an edit all
        // pending changes are cancelled, that of the first row included, and Beograd is back.
        QCOMPARE(clone->value(QStringLiteral("Naziv")).toString(),
                 atEnd ? QStringLiteral("Prestonica") : QStringLiteral("Beograd"));
        // Closing sends nothing to the database in either case.
        QCOMPARE(c.scalar(QStringLiteral("SELECT Naziv FROM Mesta WHERE Sifra = 'BG'")).toString(),
                 QStringLiteral("Beograd"));

        // A closed recordset only empties the variable; the object stays its owner's.
        ado::Recordset closed;
        ado::Recordset* borrowed = &closed;
        MojModul::ZatvoriRecordset(borrowed);
        QVERIFY(!borrowed);
        // The variable is already null here, and a repeated call has to accept that.
        MojModul::ZatvoriRecordset(borrowed);
    }

    void zatvoriKonekciju_data() { addDialects(); }
    // With a plain pointer the connection is closed and the variable emptied, but the object stays
    // with its owner. With a unique_ptr the variable owned the object, so it is destroyed.
    void zatvoriKonekciju()
    {
        QFETCH(int, dialect);
        auto db = test::TestDatabase::create(dialect);
        VRK_REQUIRE_DB(db);
        ado::Connection* borrowed = &db->connection();
        MojModul::ZatvoriKonekciju(borrowed);
        QVERIFY(!borrowed);
        QVERIFY(!db->connection().isOpen());  // closed, but still there for its owner
        MojModul::ZatvoriKonekciju(borrowed);  // an empty variable stays empty

        auto owned = std::make_unique<ado::Connection>();
        QVERIFY(owned->open(db->spec()));
        MojModul::ZatvoriKonekciju(owned);
        QVERIFY(!owned);
    }

    void otvoriRadnuBazu_data() { addDialects(); }
    void otvoriRadnuBazu()
    {
        QFETCH(int, dialect);
        auto db = test::TestDatabase::create(dialect);
        VRK_REQUIRE_DB(db);
        auto& rs = db::runState();
        // Without a working connection the helper has to make one from KonekcijaBaze.
        rs.conBaza = nullptr;
        rs.KonekcijaBaze = db->spec();
        QVERIFY(MojModul::OtvoriRadnuBazu());  // creates the working connection
        QVERIFY(rs.conBaza && rs.conBaza->isOpen());
        QVERIFY(rs.conBaza->execute(QStringLiteral("CREATE TABLE Probna (Id INTEGER)")));
        rs.conBaza->close();  // as an engine that was handed it does
        QVERIFY(MojModul::OtvoriRadnuBazu());
        QVERIFY(rs.conBaza->isOpen());
        // Finding the table made before the close proves that the same database was opened again.
        QVERIFY(rs.conBaza->execute(QStringLiteral("SELECT * FROM Probna")));
        QVERIFY(MojModul::OtvoriRadnuBazu());  // already open: yes

        rs.conBaza->close();
        // Both specs name a database that does not exist. Opening has to fail, whereas SQLite by
        // itself would create the missing file.
        rs.KonekcijaBaze = dialect == 1 ? QStringLiteral("Provider=SQLITE;Data Source=") + m_dir.filePath("nema.db")
                                        : db->spec() + QStringLiteral(";Database=nema_takve_baze");
        QVERIFY(!MojModul::OtvoriRadnuBazu());
        QVERIFY(!rs.conBaza->isOpen());
        // The state is restored only after the last test, so this connection is taken out of it
        // here.
        rs.conBaza = nullptr;
    }

    void pauseMilliseconds_data()
    {
        QTest::addColumn<float>("seconds");
        QTest::addColumn<int>("ms");
        QTest::addColumn<float>("after");
        QTest::newRow("over the cap") << 45.0f << 30000 << 30.0f;
        QTest::newRow("at the cap") << 30.0f << 30000 << 30.0f;
        QTest::newRow("fraction") << 0.3f << 300 << 0.3f;
        // 0.0625 and 0.1875 are exact in binary and give exactly 62.5 and 187.5 ms. A tie goes to
        // the even number, hence 62 and 188.
        QTest::newRow("tie to even down") << 0.0625f << 62 << 0.0625f;
        QTest::newRow("tie to even up") << 0.1875f << 188 << 0.1875f;
        QTest::newRow("zero") << 0.0f << 0 << 0.0f;
        // A negative time gives 0 ms, but the caller's variable keeps its -2.
        QTest::newRow("negative sleeps not") << -2.0f << 0 << -2.0f;
    }
    // The argument is changed in place: 45 seconds return 30000 ms and leave 30 in the variable,
    // so the caller sees the time actually used.
    void pauseMilliseconds()
    {
        QFETCH(float, seconds);
        QFETCH(int, ms);
        QFETCH(float, after);
        QCOMPARE(db::pauseMilliseconds(seconds), ms);
        QCOMPARE(seconds, after);
    }

    void pauzaRunsPendingEventsThenSleeps()
    {
        bool ran = false;
        // A zero timer fires only when events are processed, so the flag shows that Pauza did so.
        QTimer::singleShot(0, this, [&ran] { ran = true; });
        float seconds = 0.05f;
        QElapsedTimer timer;
        timer.start();
        MojModul::Pauza(seconds);
        QVERIFY(ran);
        // Somewhat less than the 50 ms asked for, as timers may wake a little early.
        QVERIFY(timer.elapsed() >= 45);
        timer.restart();
        // A literal cannot be changed in place, yet the call must accept one.
        MojModul::Pauza(0.02f);  // a number written in place
        QVERIFY(timer.elapsed() >= 15);
    }
};

VRK_TEST_GUILESS_MAIN(TstConnectionHelpers)
#include "tst_connectionhelpers.moc"
