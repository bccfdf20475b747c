// Statements with bound values: the values keep what they are on the way in
// and out, a table changed between two runs of the same text is read as it
// is now, and on PostgreSQL (where the layer sends bound statements itself)
// rows read with values bound come back exactly as the driver gives them.
#include "testsupport/TestMain.h"
#include "platform/ado/Connection.h"
#include "platform/ado/DriverAccess.h"
#include "platform/ado/Recordset.h"
#include "platform/core/Money.h"
#include "testsupport/TestDatabase.h"

#include <QtCore/QDateTime>
#include <QtCore/QEventLoop>
#include <QtSql/QSqlQuery>
#include <QtSql/QSqlField>
#include <QtSql/QSqlRecord>
#include <QtTest/QTest>

#include <cmath>

using namespace vrk;
using namespace vrk::ado;

// Runs bound statements through Connection, Recordset and plain QSqlQuery objects and compares
// what comes back with what went in. The tests run once for each dialect row, and init and cleanup
// surround each data row, so a test starts with an empty Vrednosti table and may reuse keys such
// as Id 7. Errors, transactions and layout changes are therefore confined to one database object,
// held in m_db. The last test goes below the layer through DriverAccess and takes the driver's own
// unbound reading as the measure for the bound one.
class TstBoundStatements : public QObject
{
    Q_OBJECT
    std::unique_ptr<test::TestDatabase> m_db;

private slots:
    void initTestCase_data() { test::addDialectRows(); }
    void init()
    {
        // The dialect comes from the global data table, so a test needs no dialect column of its
        // own and can still have its own data rows.
        QFETCH_GLOBAL(int, dialect);
        m_db = test::TestDatabase::create(dialect);
        VRK_REQUIRE_DB(m_db);
        QVERIFY(m_db->connection().execute(QStringLiteral(
            "CREATE TABLE Vrednosti (Id INTEGER PRIMARY KEY, Ceo INTEGER, Veliki BIGINT, Iznos NUMERIC(19,4), "
            "Broj DOUBLE PRECISION, Tekst VARCHAR(40), Datum DATE, Vreme TIMESTAMP, Bajtovi BYTEA)")));
    }
    // Dropping the object here, not in the next init, means a test that stopped at a failed check
    // also gives up its connection before another database is made.
    void cleanup() { m_db.reset(); }

    // Each value bound into an INSERT reads back, unbound, as what it was.
    void valuesKeepWhatTheyAre_data()
    {
        // The expected column can differ in type from the bound one: a Money is expected as a
        // double, a bool as 1, and an invalid variant stands for SQL NULL.
        QTest::addColumn<QString>("column");
        QTest::addColumn<QVariant>("bound");
        QTest::addColumn<QVariant>("expected");
        QTest::newRow("quote and backslash") << "Tekst" << QVariant(QStringLiteral("O'Brien \\ \"x\" ?"))
                                             << QVariant(QStringLiteral("O'Brien \\ \"x\" ?"));
        QTest::newRow("letters") << "Tekst" << QVariant(QStringLiteral("Čačak, Đurđevdan")) << QVariant(QStringLiteral("Čačak, Đurđevdan"));
        // This row and the next belong together: an empty string that is not null must stay text,
        // while a null QString must arrive as NULL. A layer that tested isEmpty() instead of
        // isNull() would fail here.
        QTest::newRow("empty text is no null") << "Tekst" << QVariant(QStringLiteral("")) << QVariant(QStringLiteral(""));
        QTest::newRow("null text") << "Tekst" << QVariant(QString()) << QVariant();
        QTest::newRow("invalid variant") << "Ceo" << QVariant() << QVariant();
        // A million held as a double prints as 1e+06 in Qt's default number format, which an
        // integer column may not take as text. The value has to arrive as 1000000.
        QTest::newRow("whole double into integer") << "Ceo" << QVariant(1e6) << QVariant(1000000);
        QTest::newRow("negative int") << "Ceo" << QVariant(-42) << QVariant(-42);
        QTest::newRow("yes into integer") << "Ceo" << QVariant(true) << QVariant(1);
        // This is 2^53 + 1, the first whole number a double cannot hold. A detour through double
        // would give 9007199254740992 and fail the comparison.
        QTest::newRow("big") << "Veliki" << QVariant(qint64(9007199254740993LL)) << QVariant(qint64(9007199254740993LL));
        QTest::newRow("money") << "Iznos" << QVariant::fromValue(Money::fromDouble(-12345.67)) << QVariant(-12345.67);
        QTest::newRow("fraction") << "Iznos" << QVariant(0.1) << QVariant(0.1);
        QTest::newRow("double") << "Broj" << QVariant(1.0 / 3.0) << QVariant(1.0 / 3.0);
        QTest::newRow("date") << "Datum" << QVariant(QDate(2024, 2, 29)) << QVariant(QDate(2024, 2, 29));
        QTest::newRow("date-time") << "Vreme" << QVariant(QDateTime(QDate(2024, 12, 31), QTime(23, 59, 58)))
                                   << QVariant(QDateTime(QDate(2024, 12, 31), QTime(23, 59, 58)));
        // The length 6 is needed because the second byte is zero, and a QByteArray built from the
        // bare literal would end after "a". The quote, the backslash and the byte 0xff try the
        // escaping of binary values.
        QTest::newRow("bytes") << "Bajtovi" << QVariant(QByteArray("a\0b'\\\xff", 6)) << QVariant(QByteArray("a\0b'\\\xff", 6));
    }
    void valuesKeepWhatTheyAre()
    {
        QFETCH(QString, column);
        QFETCH(QVariant, bound);
        QFETCH(QVariant, expected);
        auto& c = m_db->connection();
        qint64 n = 0;
        // Only the column name is put into the text, since a name cannot be a bound value. The
        // value itself goes through the placeholder.
        QVERIFY2(c.execute(QStringLiteral("INSERT INTO Vrednosti (Id, %1) VALUES (?, ?)").arg(column), {7, bound}, &n),
                 qPrintable(c.lastErrorText()));
        QCOMPARE(n, 1);
        QSqlQuery q;
        QVERIFY(c.select(q, QStringLiteral("SELECT %1 FROM Vrednosti WHERE Id = 7").arg(column)));
        QVERIFY(q.next());
        const QVariant got = q.value(0);
        // The null rows end here. The search further down would find nothing for them, because in
        // SQL a comparison with NULL is never true.
        if (!expected.isValid()) {
            QVERIFY(q.isNull(0));
            return;
        }
        QVERIFY(!q.isNull(0));
        // The expected type chooses the conversion, not the type the driver returned. A driver
        // that hands a date back as text, or an integer in a wider type, passes as long as the
        // value is the same.
        switch (expected.typeId()) {
        case QMetaType::Double: QCOMPARE(got.toDouble(), expected.toDouble()); break;
        case QMetaType::Int:
        // Int falls through to the 64-bit comparison, which holds both kinds without loss.
        case QMetaType::LongLong: QCOMPARE(got.toLongLong(), expected.toLongLong()); break;
        case QMetaType::QDate: QCOMPARE(got.toDate(), expected.toDate()); break;
        case QMetaType::QDateTime: QCOMPARE(got.toDateTime(), expected.toDateTime()); break;
        case QMetaType::QByteArray: QCOMPARE(got.toByteArray(), expected.toByteArray()); break;
        default: QCOMPARE(got.toString(), expected.toString()); break;
        }
        // Found again by the same value bound in a condition.
        QVERIFY(c.select(q, QStringLiteral("SELECT COUNT(*) FROM Vrednosti WHERE %1 = ?").arg(column), {bound}));
        QVERIFY(q.next());
        // The table holds a single row, so the count is 1 when the bound value equals the stored
        // one and 0 when it does not. For the fraction row, 0.1 has to equal the 0.1 kept in
        // NUMERIC(19,4).
        QCOMPARE(q.value(0).toInt(), 1);
    }

    // The same text run before and after its table gained a column: the
    // second run sees the new column, nothing refuses it.
    void tableChangedBetweenRuns()
    {
        auto& c = m_db->connection();
        QVERIFY(c.execute(QStringLiteral("INSERT INTO Vrednosti (Id, Ceo) VALUES (?, ?)"), {1, 10}));
        // Both opens use this one string. The text must stay identical, or the second run would
        // not meet anything kept from the first under the same text.
        const QString sql = QStringLiteral("SELECT * FROM Vrednosti WHERE Id = ?");
        Recordset rs;
        QVERIFY(rs.open(sql, c, CursorType::Static, LockType::ReadOnly, {1}));
        // Nine columns at this point, so the open after the ALTER TABLE has to report ten.
        const int before = rs.fieldCount();
        rs.close();
        {
            Transaction t(c);
            QVERIFY(c.execute(QStringLiteral("ALTER TABLE Vrednosti ADD COLUMN Novo INTEGER")));
            // Filling the new column lets the test tell a column that is merely listed from one
            // whose value is really read.
            QVERIFY(c.execute(QStringLiteral("UPDATE Vrednosti SET Novo = ? WHERE Id = ?"), {5, 1}));
            // Inside the transaction too: a failure here would spoil it.
            QVERIFY2(rs.open(sql, c, CursorType::Static, LockType::ReadOnly, {1}), qPrintable(c.lastErrorText()));
            QCOMPARE(rs.fieldCount(), before + 1);
            QCOMPARE(rs.value(QStringLiteral("Novo")).toInt(), 5);
            rs.close();
            QVERIFY(t.commit());
        }
        // Read once more after the commit, with another bound text, to show that both the column
        // and its value stayed.
        QCOMPARE(c.scalar(QStringLiteral("SELECT Novo FROM Vrednosti WHERE Id = ?"), {1}).toInt(), 5);
    }

    // Errors of bound statements keep their kinds, and a failed one inside
    // a transaction leaves it to the owner to roll back.
    void errorsOfBoundStatements()
    {
        auto& c = m_db->connection();
        QVERIFY(c.execute(QStringLiteral("INSERT INTO Vrednosti (Id) VALUES (?)"), {1}));
        // The same key again. These refusals happen outside a transaction, so each stands alone
        // and the next statement still runs.
        QVERIFY(!c.execute(QStringLiteral("INSERT INTO Vrednosti (Id) VALUES (?)"), {1}));
        QCOMPARE(c.lastErrorKind(), ErrorKind::DuplicateKey);
        QVERIFY(!c.execute(QStringLiteral("SELECT Nema FROM Vrednosti WHERE Id = ?"), {1}));
        QCOMPARE(c.lastErrorKind(), ErrorKind::MissingColumn);
        QVERIFY(!c.execute(QStringLiteral("SELECT * FROM Nema WHERE Id = ?"), {1}));
        QCOMPARE(c.lastErrorKind(), ErrorKind::MissingTable);
        // SQLite does not enforce the length in VARCHAR(40), so 41 characters are refused only by
        // the server.
        if (c.dialect() == Dialect::Postgres) {
            QVERIFY(!c.execute(QStringLiteral("UPDATE Vrednosti SET Tekst = ? WHERE Id = ?"), {QString(41, u'x'), 1}));
            QCOMPARE(c.lastErrorKind(), ErrorKind::ValueTooLong);
        }
        {
            Transaction t(c);
            QVERIFY(c.execute(QStringLiteral("INSERT INTO Vrednosti (Id) VALUES (?)"), {2}));
            QVERIFY(!c.execute(QStringLiteral("INSERT INTO Vrednosti (Id) VALUES (?)"), {2}));
        }
        // Id 2 was inserted successfully before the duplicate failed. The count is 0 because the
        // Transaction left its scope without a commit, which undid the good insert as well.
        QCOMPARE(c.scalar(QStringLiteral("SELECT COUNT(*) FROM Vrednosti WHERE Id = ?"), {2}).toInt(), 0);
    }

    // A query the layer filled may be run again by the caller, with and
    // without values.
    void queryRunAgainByTheCaller()
    {
        auto& c = m_db->connection();
        QVERIFY(c.execute(QStringLiteral("INSERT INTO Vrednosti (Id, Tekst) VALUES (?, ?), (?, ?)"), {1, "a", 2, "b"}));
        QSqlQuery q;
        QVERIFY(c.select(q, QStringLiteral("SELECT Tekst FROM Vrednosti WHERE Id = ?"), {1}));
        QVERIFY(q.next());
        QCOMPARE(q.value(0).toString(), QStringLiteral("a"));
        // Reading past the single row finishes the first result before the same query object is
        // prepared anew.
        QVERIFY(!q.next());
        // The object was filled by select() and is now used directly. It must still belong to an
        // open database and accept positional values, as a query the caller had made would.
        QVERIFY(q.prepare(QStringLiteral("SELECT Tekst FROM Vrednosti WHERE Id = ?")));
        q.addBindValue(2);
        QVERIFY(q.exec());
        QVERIFY(q.next());
        QCOMPARE(q.value(0).toString(), QStringLiteral("b"));
        // Running a plain text on the object replaces the prepared statement, and the value bound
        // earlier must not be carried into it.
        QVERIFY(q.exec(QStringLiteral("SELECT COUNT(*) FROM Vrednosti")));
        QVERIFY(q.next());
        QCOMPARE(q.value(0).toInt(), 2);
    }

    // A list read in chunks with a bound value: the value is found as it is.
    void chunkedListWithBoundValue()
    {
        auto& c = m_db->connection();
        // i % 3 is zero for 3, 6, up to 30, so ten rows get "drugi" and twenty get "O'Brien". Id 1
        // is among the twenty and comes first in the ordered list.
        for (int i = 1; i <= 30; ++i)
            QVERIFY(c.execute(QStringLiteral("INSERT INTO Vrednosti (Id, Tekst) VALUES (?, ?)"),
                              {i, i % 3 ? QStringLiteral("O'Brien") : QStringLiteral("drugi")}));
        Recordset rs;
        QEventLoop loop;
        // Connected before the opening, so that a completion signalled early is not missed.
        connect(&rs, &Recordset::fetchComplete, &loop, &QEventLoop::quit);
        QVERIFY(rs.openAsync(QStringLiteral("SELECT Id, Tekst FROM Vrednosti WHERE Tekst = ? ORDER BY Id"), c,
                             LockType::ReadOnly, 7, {QStringLiteral("O'Brien")}));
        // The loop is entered only while rows are still coming. If the fetch had already finished,
        // quit() would have been called before exec() and had no effect, and the test would hang.
        if (rs.isFetching())
            loop.exec();
        QCOMPARE(rs.recordCount(), 20);
        rs.moveFirst();
        QCOMPARE(rs.value(QStringLiteral("Id")).toInt(), 1);
        QCOMPARE(rs.value(QStringLiteral("Tekst")).toString(), QStringLiteral("O'Brien"));
    }

    // PostgreSQL: every column of a row read with a bound value has the type,
    // value, nullness and record entry the driver gives when it reads the row.
    void rowsAsTheDriverGivesThem()
    {
        auto& c = m_db->connection();
        if (c.dialect() != Dialect::Postgres)
            QSKIP("the layer sends bound statements itself only to PostgreSQL");
        QVERIFY(c.execute(QStringLiteral(
            "CREATE TABLE Tipovi (Id INTEGER, Mali SMALLINT, Ceo INTEGER, Veliki BIGINT, Iznos NUMERIC(19,4), "
            "Slobodan NUMERIC, Broj DOUBLE PRECISION, Realan REAL, Da BOOLEAN, Datum DATE, Vreme TIMESTAMP, "
            "VremeZona TIMESTAMPTZ, Sat TIME, Znak CHAR(3), Tekst VARCHAR(20), Dugi TEXT, Bajtovi BYTEA, Oznaka UUID)")));
        // Row 1 holds ordinary and extreme values, such as the largest INTEGER and BIGINT and a
        // bytea of the three bytes 00, ff and 27. Row 2 is NULL except for its Id, so the types of
        // null columns are compared too. Row 3 has zeros, NaN, both infinities and empty texts.
        QVERIFY(c.execute(QStringLiteral(
            "INSERT INTO Tipovi VALUES (1, -3, 2147483647, 9223372036854775807, -12345.6789, 1e-20, 1.5e300, 0.25, "
            "true, '2024-02-29', '2024-12-31 23:59:58.123456', '2024-06-01 12:00:00+02', '13:14:15.5', 'ab', "
            "'O''Brien', 'Č', E'\\\\x00ff27', '123e4567-e89b-12d3-a456-426614174000'), "
            "(2, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL), "
            "(3, 0, 0, -1, 0, 'NaN', 'Infinity', '-Infinity', false, '0001-01-01', '1999-01-01 00:00:00', "
            "'1999-01-01 00:00:00+00', '00:00:00', '', '', '', '', NULL)")));
        for (int id = 1; id <= 3; ++id) {
            // The reference reading: a query straight on the driver's database, with the id
            // written into the text so that nothing is bound.
            QSqlQuery driver(detail::DriverAccess::database(c));
            QVERIFY(driver.exec(QStringLiteral("SELECT * FROM Tipovi WHERE Id = %1").arg(id)));
            QVERIFY(driver.next());
            QSqlQuery bound;
            QVERIFY(c.select(bound, QStringLiteral("SELECT * FROM Tipovi WHERE Id = ?"), {id}));
            QVERIFY(bound.next());
            const QSqlRecord a = driver.record(), b = bound.record();
            // Checked before the loop, which uses one index for both records.
            QCOMPARE(b.count(), a.count());
            for (int i = 0; i < a.count(); ++i) {
                // Row id and column name, shown when a check fails, since the same checks run for
                // many columns.
                const QByteArray where = QByteArray::number(id) + " " + a.fieldName(i).toLatin1();
                QVERIFY2(b.fieldName(i) == a.fieldName(i), where.constData());
                QVERIFY2(b.field(i).metaType() == a.field(i).metaType(), where.constData());
                QVERIFY2(b.field(i).length() == a.field(i).length(), where.constData());
                QVERIFY2(b.field(i).precision() == a.field(i).precision(), where.constData());
                const QVariant x = driver.value(i), y = bound.value(i);
                QVERIFY2(driver.isNull(i) == bound.isNull(i), where.constData());
                QVERIFY2(x.metaType() == y.metaType(), (where + " " + x.metaType().name() + " " + y.metaType().name()).constData());
                // NaN is unequal to itself, so a plain comparison would fail for two correct
                // readings. When the driver gives a NaN double, the bound value only has to be NaN
                // too.
                const bool same = x.typeId() == QMetaType::Double && std::isnan(x.toDouble())
                                      ? std::isnan(y.toDouble())
                                      : x == y;
                QVERIFY2(same, (where + " " + x.toString().toUtf8() + " / " + y.toString().toUtf8()).constData());
                // Two QDateTime values are equal when they name the same instant, even if one is
                // local time and the other UTC. The time spec therefore needs its own check.
                if (x.typeId() == QMetaType::QDateTime)
                    QVERIFY2(x.toDateTime().timeSpec() == y.toDateTime().timeSpec(), where.constData());
            }
            QVERIFY(!bound.next());
        }
    }
};

VRK_TEST_MAIN(TstBoundStatements)
#include "tst_boundstatements.moc"
