// Command: typed parameters bound in order, rows affected, rows handed back,
// procedure commands answered by registered routines.
#include "testsupport/TestMain.h"
#include "platform/ado/Command.h"
#include "platform/ado/Connection.h"
#include "platform/ado/ProcedureRegistry.h"
#include "platform/core/Money.h"
#include "testsupport/TestDatabase.h"

#include <QtSql/QSqlQuery>
#include <QtTest/QTest>

using namespace vrk;
using namespace vrk::ado;

namespace {
// Builds commands from typed parameters and checks what reaches the database, what is refused
// beforehand and what a registered routine receives. The helper here makes a Parameter from type,
// value and optional name; a test appends it to a Command, whose placeholders take the values in
// the order of appending. Each test has a fresh Stavka table for the dialect at hand. Procedure
// commands do not go to the database by name but to the ProcedureRegistry, which outlives a single
// test and so has to be tidied in cleanup.
Parameter param(DataType type, const QVariant& value, const QString& name = QString())
{
    Parameter p;
    p.type = int(type);
    p.name = name;
    p.setValue(value);
    return p;
}
} // namespace

class TstCommand : public QObject
{
    Q_OBJECT
    std::unique_ptr<test::TestDatabase> m_db;

private slots:
    void initTestCase_data() { test::addDialectRows(); }
    void init()
    {
        QFETCH_GLOBAL(int, dialect);
        m_db = test::TestDatabase::create(dialect);
        VRK_REQUIRE_DB(m_db);
        QVERIFY(m_db->connection().execute(QStringLiteral(
            "CREATE TABLE Stavka (Id INTEGER PRIMARY KEY, Naziv VARCHAR(20), Iznos NUMERIC(19,4), "
            "Datum TIMESTAMP, Aktivan SMALLINT, Kolicina DOUBLE PRECISION)")));
    }
    void cleanup()
    {
        m_db.reset();
        // The registered routine holds a reference to a local variable of its test. Removing it
        // here, rather than at the end of that test, also covers a test that stopped at a failed
        // check.
        ProcedureRegistry::remove(QStringLiteral("spStavke"));
    }

    void typedParametersRoundTrip()
    {
        auto& c = m_db->connection();
        Command ins(&c, QStringLiteral("INSERT INTO Stavka (Id, Naziv, Iznos, Datum, Aktivan, Kolicina) "
                                       "VALUES (?, ?, ?, ?, ?, ?)"));
        // The name is only needed to find the parameter again later; the other five are appended
        // without one and are reached by position.
        QVERIFY(ins.appendParameter(param(DataType::Integer, 1, QStringLiteral("Id"))));
        QVERIFY(ins.appendParameter(param(DataType::VarWChar, QStringLiteral("Čaj"))));
        QVERIFY(ins.appendParameter(param(DataType::Currency, QStringLiteral("12345678901.2345"))));
        QVERIFY(ins.appendParameter(param(DataType::Date, QDate(2024, 3, 5))));
        QVERIFY(ins.appendParameter(param(DataType::Boolean, true)));
        QVERIFY(ins.appendParameter(param(DataType::Double, 2.5)));
        // Starts at a value no statement reports, so a count left unset would show.
        qint64 n = -1;
        QVERIFY2(ins.execute(&n), qPrintable(c.lastErrorText()));
        QCOMPARE(n, 1);
        // A second row with the same command: values replaced by name.
        ins.parameter(QStringLiteral("id"))->setValue(2);
        // Positions count from zero, so this is the third parameter, Iznos. The lookup by name
        // just before it wrote "id" for a parameter named "Id", so case does not matter there.
        ins.parameter(2).setValue(QVariant());
        // Values not replaced are kept: the second row differs from the first only in Id and in
        // its null Iznos.
        QVERIFY(ins.execute(&n));

        Command sel(&c, QStringLiteral("SELECT Naziv, Iznos, Datum, Aktivan, Kolicina FROM Stavka WHERE Id = ?"));
        QVERIFY(sel.appendParameter(param(DataType::Integer, 1)));
        QSqlQuery q;
        QVERIFY(sel.select(q));
        QVERIFY(q.next());
        QCOMPARE(q.value(0).toString(), QStringLiteral("Čaj"));
        // The amount is read as text and parsed, because going through double could lose the last
        // digits. Money counts ten-thousandths, so 12345678901.2345 is 123456789012345 units.
        const auto money = Money::parse(q.value(1).toString());
        QVERIFY(money);
        if (m_db->dialect() == Dialect::Postgres)  // the server keeps amounts exact
            QCOMPARE(money->units(), Q_INT64_C(123456789012345));
        // Only the date part is compared, since the column is a TIMESTAMP and the text may go on
        // with a time.
        QVERIFY(q.value(2).toString().startsWith(QStringLiteral("2024-03-05")));
        QCOMPARE(q.value(3).toInt(), 1);
        QCOMPARE(q.value(4).toDouble(), 2.5);

        // The same command is run again with another value, without building a new parameter.
        sel.parameter(0).setValue(2);
        QVERIFY(sel.select(q));
        QVERIFY(q.next());
        QVERIFY(q.value(1).isNull());

        Command upd(&c, QStringLiteral("UPDATE Stavka SET Aktivan = ?"));
        // The text "False" must become a false value for the SMALLINT column. The UPDATE has no
        // WHERE, so it reports both rows.
        QVERIFY(upd.appendParameter(param(DataType::Boolean, QStringLiteral("False"))));
        QVERIFY(upd.execute(&n));
        QCOMPARE(n, 2);
    }

    void valuesThatDoNotFitAreRefused_data()
    {
        // The type is a plain int here, as in Parameter, which lets the table include 999, a type
        // that is not known.
        QTest::addColumn<int>("type");
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<bool>("accepted");
        QTest::addColumn<QVariant>("typed");
        const QVariant none;
        QTest::newRow("int text") << 3 << QVariant(QStringLiteral("abc")) << false << none;
        QTest::newRow("int decimal text") << 3 << QVariant(QStringLiteral("12.0")) << true << QVariant(12LL);
        // Halves go to the even neighbour: 12.5 becomes 12, and 13.5 in the next row becomes 14.
        // Plain rounding up would give 13 for this one.
        QTest::newRow("int half to even") << 3 << QVariant(12.5) << true << QVariant(12LL);
        QTest::newRow("int half up") << 3 << QVariant(13.5) << true << QVariant(14LL);
        // The point groups thousands and the comma marks decimals, so the text means 1234.50,
        // which is 12345000 units.
        QTest::newRow("currency text") << 6 << QVariant(QStringLiteral("1.234,50")) << true
                                       << QVariant::fromValue(Money::fromUnits(12345000));
        // The sum is slightly more than 0.3 as a double and has to settle on exactly 3000 units.
        QTest::newRow("currency double") << 6 << QVariant(0.1 + 0.2) << true
                                         << QVariant::fromValue(Money::fromUnits(3000));
        QTest::newRow("currency junk") << 6 << QVariant(QStringLiteral("12x")) << false << none;
        QTest::newRow("date text") << 7 << QVariant(QStringLiteral("05.03.2024")) << true
                                   << QVariant(QDateTime(QDate(2024, 3, 5), QTime(0, 0)));
        // The text has the right form but the day does not exist, and it must be refused rather
        // than moved into March.
        QTest::newRow("date junk") << 7 << QVariant(QStringLiteral("31.02.2024")) << false << none;
        QTest::newRow("bool text") << 11 << QVariant(QStringLiteral("True")) << true << QVariant(true);
        QTest::newRow("bool word") << 11 << QVariant(QStringLiteral("da")) << false << none;
        QTest::newRow("null of any type") << 7 << QVariant() << true << none;
        QTest::newRow("unknown type") << 999 << QVariant(1) << false << none;
    }
    void valuesThatDoNotFitAreRefused()
    {
        QFETCH(int, type);
        QFETCH(QVariant, value);
        QFETCH(bool, accepted);
        QFETCH(QVariant, typed);
        Command cmd(&m_db->connection(), QStringLiteral("SELECT 1"));
        Parameter p;
        p.type = type;
        p.setValue(value);
        QString why;
        QCOMPARE(cmd.appendParameter(p, &why), accepted);
        // A refused parameter is not added, so the placeholders of a command cannot shift onto a
        // wrong value.
        QCOMPARE(cmd.parameterCount(), accepted ? 1 : 0);
        // A reason is given exactly when the parameter is refused.
        QCOMPARE(why.isEmpty(), accepted);
        if (accepted) {
            QVariant out;
            QVERIFY(p.typedValue(out));
            QCOMPARE(out, typed);
        }
    }

    void procedureRunsRegisteredRoutine()
    {
        auto& c = m_db->connection();
        QVERIFY(c.execute(QStringLiteral("INSERT INTO Stavka (Id, Naziv) VALUES (1, 'a'), (2, 'b'), (3, 'c')")));
        int timeoutSeen = -1;
        ProcedureRegistry::add(QStringLiteral("spStavke"), [&timeoutSeen](ProcedureCall& call) {
            timeoutSeen = call.connection.commandTimeout();
            const QString sql = QStringLiteral("SELECT Naziv FROM Stavka WHERE Id >= ? ORDER BY Id");
            // One routine serves both ways of running the command: select() wants rows, so
            // call.rows is set, while execute() leaves it null and gets only the count.
            if (call.rows)
                return call.select(sql, {call.value(QStringLiteral("od"))});
            call.rowsAffected = 7;
            return true;
        });
        // Registered as "spStavke" and still found: neither the "dbo." prefix nor the case takes
        // part in the lookup. The parameter "Od" is likewise read by the routine as "od".
        Command cmd(&c, QStringLiteral("dbo.SPSTAVKE"), CommandType::StoredProcedure);
        cmd.setCommandTimeout(5);
        QVERIFY(cmd.appendParameter(param(DataType::Integer, 2, QStringLiteral("Od"))));
        QSqlQuery q;
        QVERIFY2(cmd.select(q), qPrintable(c.lastErrorText()));
        QStringList names;
        while (q.next())
            names << q.value(0).toString();
        QCOMPARE(names, QStringList({QStringLiteral("b"), QStringLiteral("c")}));
        QCOMPARE(timeoutSeen, 5);
        QCOMPARE(c.commandTimeout(), 30);  // the command's timeout held only while it ran
        qint64 n = 0;
        QVERIFY(cmd.execute(&n));
        QCOMPARE(n, 7);
    }

    void unknownProcedureIsAnError()
    {
        auto& c = m_db->connection();
        Command cmd(&c, QStringLiteral("spNepoznata"), CommandType::StoredProcedure);
        QVERIFY(!cmd.execute());
        // Exactly one error, with a general syntax or access state and the procedure's name, so
        // the message tells which routine is not registered.
        QCOMPARE(c.errors().size(), 1);
        QCOMPARE(c.errors().first().sqlState, QStringLiteral("42000"));
        QVERIFY(c.errors().first().description.contains(QStringLiteral("spNepoznata")));
    }

    void closedConnectionFails()
    {
        auto& c = m_db->connection();
        c.close();
        Command cmd(&c, QStringLiteral("SELECT 1"));
        QVERIFY(!cmd.execute());
        QCOMPARE(c.lastErrorKind(), ErrorKind::LostConnection);
        // A command that was never given a connection has to return false as well, not reach
        // through a null pointer.
        Command none;
        none.setCommandText(QStringLiteral("SELECT 1"));
        QVERIFY(!none.execute());
    }
};

VRK_TEST_GUILESS_MAIN(TstCommand)
#include "tst_command.moc"
