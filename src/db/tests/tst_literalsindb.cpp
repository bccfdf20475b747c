// Date and amount literals select the right rows on both databases.
#include "testsupport/TestMain.h"
#include "db/SqlLiterals.h"
#include "db/Vrednosti.h"
#include "testsupport/TestDatabase.h"

#include <QtSql/QSqlQuery>
#include <QtTest/QTest>

using namespace MojModul;
using vrk::Money;

// Fills a table with five rows placed around midnight and around one amount, then selects from it
// with conditions built from SqlDatum and SqlIznos text. The rows go in through bound parameters,
// so the literals are tested against values the driver stored and not against their own format.
// Each test names the ids it expects, and selectIds turns a query into such a list. The table is
// made anew before every data row of every test.
class TstLiteralsInDb : public QObject
{
    Q_OBJECT
    std::unique_ptr<vrk::test::TestDatabase> m_db;

private slots:
    void initTestCase_data() { vrk::test::addDialectRows(); }
    void init()
    {
        QFETCH_GLOBAL(int, dialect);
        m_db = vrk::test::TestDatabase::create(dialect);
        VRK_REQUIRE_DB(m_db);
        auto& c = m_db->connection();
        QVERIFY(c.execute(QStringLiteral(
            "CREATE TABLE Promet (Id INTEGER PRIMARY KEY, Datum TIMESTAMP, Iznos NUMERIC(19,4))")));
        // Rows 1 and 2 lie one second apart across midnight, and row 3 falls on the same day as
        // row 2. The amounts of rows 2 and 3 differ by 0.0001, so a literal that lost its fourth
        // decimal place or went through rounding would pick the wrong one.
        const struct { int id; QDateTime datum; const char* iznos; } rows[] = {
            {1, QDateTime(QDate(2024, 3, 4), QTime(23, 59, 59)), "100.0000"},
            {2, QDateTime(QDate(2024, 3, 5), QTime(0, 0)), "1234.5000"},
            {3, QDateTime(QDate(2024, 3, 5), QTime(14, 30)), "1234.5001"},
            {4, QDateTime(QDate(2024, 3, 6), QTime(9, 0)), "-0.2500"},
            {5, QDateTime(QDate(2024, 3, 7), QTime(0, 0)), "0.0000"},
        };
        // The result of parse is dereferenced directly, so every amount text above has to be a
        // valid number.
        for (const auto& r : rows)
            QVERIFY(c.execute(QStringLiteral("INSERT INTO Promet (Id, Datum, Iznos) VALUES (?, ?, ?)"),
                              {r.id, r.datum, QVariant::fromValue(*Money::parse(QLatin1String(r.iznos)))}));
    }
    void cleanup() { m_db.reset(); }

    void dateRangeFindsTheRightRows_data()
    {
        QTest::addColumn<QDate>("from");
        QTest::addColumn<QDate>("to");
        QTest::addColumn<QList<int>>("ids");
        // Both bounds are 5 March, yet row 3 at 14:30 must be found, so the upper literal has to
        // reach the end of its day. Row 1, at 23:59:59 the day before, must stay out.
        QTest::newRow("one day, afternoon included") << QDate(2024, 3, 5) << QDate(2024, 3, 5) << QList<int>{2, 3};
        QTest::newRow("two days") << QDate(2024, 3, 5) << QDate(2024, 3, 6) << QList<int>{2, 3, 4};
        // The upper bound must take in 23:59:59 but stop before midnight, where row 2 begins.
        QTest::newRow("previous day's last second") << QDate(2024, 3, 4) << QDate(2024, 3, 4) << QList<int>{1};
        QTest::newRow("whole range") << QDate(2024, 1, 1) << QDate(2024, 12, 31) << QList<int>{1, 2, 3, 4, 5};
        QTest::newRow("empty range") << QDate(2024, 3, 8) << QDate(2024, 3, 9) << QList<int>{};
    }
    void dateRangeFindsTheRightRows()
    {
        QFETCH_GLOBAL(int, dialect);
        QFETCH(QDate, from);
        QFETCH(QDate, to);
        QFETCH(QList<int>, ids);
        // The second argument of SqlDatum is false for the lower bound and true for the upper one,
        // which lets the condition use <= and still cover the whole last day.
        const QString sql = QStringLiteral("SELECT Id FROM Promet WHERE Datum >= %1 AND Datum <= %2 ORDER BY Id")
                                .arg(SqlDatum(from, false, dialect), SqlDatum(to, true, dialect));
        QCOMPARE(selectIds(sql), ids);
    }

    void amountLiteralsCompareExactly_data()
    {
        QTest::addColumn<QString>("condition");
        QTest::addColumn<QString>("amount");
        QTest::addColumn<QList<int>>("ids");
        QTest::newRow("equal") << "Iznos = %1" << "1234.5" << QList<int>{2};
        // Row 2 equals the literal and must not count as above it; row 3 is above by 0.0001.
        QTest::newRow("above by the fourth decimal") << "Iznos > %1" << "1234.5" << QList<int>{3};
        QTest::newRow("negative") << "Iznos < %1" << "0" << QList<int>{4};
        QTest::newRow("zero") << "Iznos = %1" << "0" << QList<int>{5};
        QTest::newRow("negative equal") << "Iznos = %1" << "-0.25" << QList<int>{4};
    }
    void amountLiteralsCompareExactly()
    {
        QFETCH(QString, condition);
        QFETCH(QString, amount);
        QFETCH(QList<int>, ids);
        // SqlIznos is given no dialect, so one and the same text has to work on both databases.
        const QString sql = QStringLiteral("SELECT Id FROM Promet WHERE ") + condition.arg(SqlIznos(*Money::parse(amount)))
                            + QStringLiteral(" ORDER BY Id");
        QCOMPARE(selectIds(sql), ids);
    }

    // What the literal stands for reads back as the same day.
    void literalReadsBackAsItsDay()
    {
        QFETCH_GLOBAL(int, dialect);
        // Rows 4 and 5 lie on or after 6 March and the earlier is row 4 at 9:00. A literal read as
        // a day too early would give row 2's midnight instead, and one a day too late would give
        // row 5's.
        const QVariant v = m_db->connection().scalar(
            QStringLiteral("SELECT MIN(Datum) FROM Promet WHERE Datum >= %1").arg(SqlDatum(QDate(2024, 3, 6), false, dialect)));
        QCOMPARE(NzDatumVreme(v), QDateTime(QDate(2024, 3, 6), QTime(9, 0)));
    }

private:
    QList<int> selectIds(const QString& sql)
    {
        QSqlQuery q;
        // A failed query returns the single id -1, which no row has, so it cannot pass for the
        // empty list that the empty range expects.
        if (!m_db->connection().select(q, sql)) {
            qWarning() << sql << m_db->connection().lastErrorText();
            return {-1};
        }
        QList<int> out;
        while (q.next())
            out << q.value(0).toInt();
        return out;
    }
};

VRK_TEST_GUILESS_MAIN(TstLiteralsInDb)
#include "tst_literalsindb.moc"
