// Recordset reading: typed values, moves, criteria filters, find, sort,
// bookmarks and clones, forward-only and in-memory recordsets.
#include "testsupport/TestMain.h"
#include "RecordsetFixture.h"
#include "platform/ado/DataType.h"
#include "platform/ado/Recordset.h"
#include "testsupport/TestDatabase.h"

#include <QtTest/QTest>
#include <QtTest/QSignalSpy>
#include <functional>

using namespace vrk;
using namespace vrk::ado;

namespace {

// The order by Sifra matters: the five rows always come as 10, 12, 15, 20, 25, and the absolute
// positions used in the tests (15 at position 3, 25 at position 5) rest on it.
const QString SelectAll = QStringLiteral("SELECT * FROM Stavke ORDER BY Sifra");

// Walks the visible rows from the first to EOF in their current order, so filter and sort both
// show in the result. It moves the cursor of the recordset it is given: a non-empty one is left at
// EOF.
QList<int> codes(Recordset& rs)
{
    QList<int> out;
    if (rs.recordCount() == 0) return out;
    rs.moveFirst();
    while (!rs.eof()) {
        out << rs.value(QStringLiteral("Sifra")).toInt();
        rs.moveNext();
    }
    return out;
}

} // namespace

// Each test gets a new Stavke table with five rows and m_rs opened on it, once for every dialect
// row. Tests with a _data twin run once more per data row, so a case may freely filter, sort,
// insert or delete. Expected results are mostly lists of Sifra codes, which show at once which
// rows are visible and in what order.
class TstRecordset : public QObject
{
    Q_OBJECT
    std::unique_ptr<test::TestDatabase> m_db;
    // Reads through the connection owned by m_db and is declared after it, so it is destroyed
    // first.
    std::unique_ptr<Recordset> m_rs;

private slots:
    // Global data: Qt Test repeats all test functions for each row added here, and init() fetches
    // the dialect from it.
    void initTestCase_data() { test::addDialectRows(); }
    // Runs before each test function and each of its data rows. When a check in here fails, Qt
    // Test skips the test function itself.
    void init()
    {
        QFETCH_GLOBAL(int, dialect);
        m_db = test::TestDatabase::create(dialect);
        VRK_REQUIRE_DB(m_db);
        QVERIFY(test::createStavke(m_db->connection()));
        m_rs = std::make_unique<Recordset>();
        QVERIFY2(m_rs->open(SelectAll, m_db->connection()), qPrintable(m_rs->lastError().description));
    }
    void cleanup()
    {
        // The recordset goes before the database whose connection it was opened on.
        m_rs.reset();
        m_db.reset();
    }

    // Checks the first row, code 10, column by column, then moves to row 20 for the exact amount
    // and a null date and time.
    void valuesComeBackTyped()
    {
        Recordset& rs = *m_rs;
        QCOMPARE(rs.recordCount(), 5);
        QCOMPARE(rs.fieldCount(), 9);
        struct Expect { const char* name; DataType type; int metaType; };
        // Datum and Vreme share DataType::Date, yet one yields a QDate and the other a QDateTime,
        // so the field type alone does not tell which variant to expect.
        const Expect expected[] = {
            {"Sifra", DataType::Integer, QMetaType::Int},
            {"Naziv", DataType::VarWChar, QMetaType::QString},
            {"Iznos", DataType::Currency, qMetaTypeId<Money>()},
            {"Datum", DataType::Date, QMetaType::QDate},
            {"Aktivan", DataType::Boolean, QMetaType::Bool},
            {"Kolicina", DataType::Double, QMetaType::Double},
            {"Vreme", DataType::Date, QMetaType::QDateTime},
        };
        for (const auto& e : expected) {
            const Field f = rs.field(QString::fromLatin1(e.name).toUpper());  // names without case
            QVERIFY2(f.isValid(), e.name);
            QCOMPARE(f.type(), int(e.type));
            QCOMPARE(f.value().typeId(), e.metaType);
            // A column read straight from a table knows that table; lower case evens out how the
            // dialects spell the name.
            QCOMPARE(f.baseTableName().toLower(), QStringLiteral("stavke"));
        }
        QCOMPARE(rs.field(QStringLiteral("Naziv")).definedSize(), 40);
        QCOMPARE(rs.field(QStringLiteral("Iznos")).toMoney(), *Money::parse(QStringLiteral("1.5")));
        QCOMPARE(rs.field(QStringLiteral("Datum")).value().toDate(), QDate(2024, 3, 1));
        QCOMPARE(rs.field(QStringLiteral("Vreme")).value().toDateTime(), QDateTime(QDate(2024, 3, 1), QTime(8, 30)));
        QCOMPARE(rs.field(QStringLiteral("Aktivan")).value().toBool(), true);
        const Field note = rs.field(QStringLiteral("Napomena"));
        QVERIFY(note.isNull());
        // A null keeps the type of its column: the variant is null but still a QString.
        QCOMPARE(note.value().typeId(), int(QMetaType::QString));
        QVERIFY(!rs.field(QStringLiteral("Nema")).isValid());
        // An unknown name gives an invalid Field and sets lastError, so callers have to check
        // isValid().
        QCOMPARE(rs.lastError().number, int(ErrItemNotFound));

        // Four decimals survive exactly, also where SQLite keeps a REAL.
        QVERIFY(rs.find(QStringLiteral("Sifra = 20")));
        // Units are ten-thousandths, so 1.4999 is 14999. Comparing whole numbers leaves no room
        // for a rounding error.
        QCOMPARE(rs.value(QStringLiteral("Iznos")).value<Money>().units(), 14999);
        QCOMPARE(rs.value(QStringLiteral("Aktivan")).toBool(), false);
        QVERIFY(rs.value(QStringLiteral("Vreme")).isNull());
    }

    // Walks over both ends: the step from the last row onto EOF, or from the first onto BOF,
    // succeeds, and one step further fails.
    void movesAndPositions()
    {
        Recordset& rs = *m_rs;
        QVERIFY(!rs.bof());
        // Positions count from 1.
        QCOMPARE(rs.absolutePosition(), 1);
        // A relative move: from position 1 by 2 to position 3, which is code 15.
        QVERIFY(rs.move(2));
        QCOMPARE(rs.value(0).toInt(), 15);
        QVERIFY(rs.moveLast());
        QCOMPARE(rs.value(0).toInt(), 25);
        QVERIFY(rs.moveNext());
        QVERIFY(rs.eof());
        QCOMPARE(rs.absolutePosition(), PositionEof);
        // Already on EOF, so there is no record to move from. The moveNext above succeeded because
        // it still left a real row.
        QVERIFY(!rs.moveNext());
        QCOMPARE(rs.lastError().number, int(ErrNoCurrentRecord));
        // On EOF a value may be invalid or null; the test takes either.
        QVERIFY(!rs.value(0).isValid() || rs.value(0).isNull());
        QVERIFY(rs.setAbsolutePosition(1));
        QVERIFY(rs.movePrevious());
        QVERIFY(rs.bof());
        QVERIFY(!rs.movePrevious());
        // BOF counts as position 0, so 3 rows on is position 3, code 15 again.
        QVERIFY(rs.move(3));
        QCOMPARE(rs.value(0).toInt(), 15);

        Recordset empty;
        QVERIFY(empty.open(QStringLiteral("SELECT * FROM Stavke WHERE Sifra < 0"), m_db->connection()));
        QVERIFY(empty.bof() && empty.eof());
        QCOMPARE(empty.recordCount(), 0);
        // On an empty recordset moveFirst succeeds and leaves both BOF and EOF set.
        QVERIFY(empty.moveFirst());
        QVERIFY(empty.bof() && empty.eof());
    }

    // Each row pairs a criteria text with the codes it must leave, in Sifra order. Together the
    // rows pin down the criteria language, which differs from SQL in wildcards, nulls, dates and
    // yes/no values.
    void criteriaFilter_data()
    {
        QTest::addColumn<QString>("criteria");
        QTest::addColumn<QList<int>>("expected");
        // Rows 10, 12 and 20 begin with "ab" in some case, but 20 has 1.4999 and falls below 1.5.
        QTest::newRow("like and money") << "Naziv Like 'ab*' And Iznos >= 1.5" << QList<int>{10, 12};
        QTest::newRow("or") << "Sifra = 12 Or Sifra = 15" << QList<int>{12, 15};
        // With slashes the month comes first, so this is 5 March. Read as 3 May it would lose rows
        // 12 and 15, which are dated before April.
        QTest::newRow("date in #") << "Datum >= #03/05/2024#" << QList<int>{12, 15, 25};
        QTest::newRow("in") << "Partner In ('0001','0002')" << QList<int>{10, 12, 20, 25};
        QTest::newRow("doubled quote") << "Naziv = 'O''Brien'" << QList<int>{15};
        // The percent sign works like the star, and letter case does not count: the name of row 12
        // is "ABx".
        QTest::newRow("percent, brackets, case") << "[Naziv] LIKE 'AB%'" << QList<int>{10, 12, 20};
        // Not takes in just the Like after it. Five names contain a "b"; taking away 10, 12 and
        // 20, which begin with "ab", leaves 15 and 25.
        QTest::newRow("not like") << "Naziv Like '*b*' And Not Naziv Like 'ab*'" << QList<int>{15, 25};
        QTest::newRow("wildcard inside") << "Naziv Like 'a*c'" << QList<int>{10};
        // Unlike in SQL, where a comparison with NULL is not true for any row, "= Null" finds the
        // empty notes and "<> Null" the filled ones.
        QTest::newRow("is null") << "Napomena = Null" << QList<int>{10, 15, 25};
        QTest::newRow("not null") << "Napomena <> Null" << QList<int>{12, 20};
        QTest::newRow("parentheses") << "(Sifra = 12 Or Sifra = 15) And Partner <> '0002'" << QList<int>{15};
        QTest::newRow("yes/no true") << "Aktivan = True" << QList<int>{10, 15, 25};
        QTest::newRow("yes/no as number") << "Aktivan = 0" << QList<int>{12, 20};
        // Quoted dates are read day first with dots or year first with dashes. Row 25 passes the
        // lower limit and is dropped by the upper one.
        QTest::newRow("quoted dates") << "Datum >= '05.03.2024' And Datum < '2024-04-01'" << QList<int>{12, 15};
        QTest::newRow("exact money") << "Iznos = 1.4999" << QList<int>{20};
        QTest::newRow("dollar amount") << "Iznos >= $2" << QList<int>{12, 25};
        QTest::newRow("double") << "Kolicina > 2 And Kolicina <= 7" << QList<int>{12, 25};
        // The time counts too. Row 20 has no Vreme, and a null does not satisfy the comparison.
        QTest::newRow("date and time") << "Vreme >= #03/05/2024 12:00#" << QList<int>{12, 25};
        QTest::newRow("numbers in") << "Sifra In (10, 25)" << QList<int>{10, 25};
        // Not binds tighter than And. If it covered the whole text, row 20 would be in the result
        // as well.
        QTest::newRow("not in") << "Not Sifra In (10, 25) And Sifra <> 20" << QList<int>{12, 15};
        QTest::newRow("grid bar text") << "[Sifra] = 12 AND [Iznos] >= 1.5" << QList<int>{12};
        // Dots between the # signs mean day first, so this is the same 5 March as #03/05/2024#.
        QTest::newRow("day first with dots") << "[Datum] >= #05.03.2024#" << QList<int>{12, 15, 25};
        // Yes/no fields accept -1 as true, next to True and 0 for false.
        QTest::newRow("yes/no as -1") << "Aktivan = -1" << QList<int>{10, 15, 25};
        // Like compares the number as text: 10, 12 and 15 begin with "1", 20 and 25 do not.
        QTest::newRow("like on a number") << "Sifra Like '1*'" << QList<int>{10, 12, 15};
        QTest::newRow("nothing") << "Naziv = 'nema'" << QList<int>{};
    }
    // Applies the filter, compares count and rows, then takes it off and expects all five rows
    // back. The count is checked before codes() moves the cursor.
    void criteriaFilter()
    {
        QFETCH(QString, criteria);
        QFETCH(QList<int>, expected);
        QVERIFY2(m_rs->setFilter(criteria), qPrintable(m_rs->lastError().description));
        // filter() gives back the text exactly as it was set, not a rewritten form.
        QCOMPARE(m_rs->filter().toString(), criteria);
        QCOMPARE(m_rs->recordCount(), expected.size());
        QCOMPARE(codes(*m_rs), expected);
        // An empty text removes the filter.
        QVERIFY(m_rs->setFilter(QString()));
        QVERIFY(!m_rs->hasFilter());
        QCOMPARE(m_rs->recordCount(), 5);
    }

    // A well-formed criteria that names an unknown field gives ErrItemNotFound; the other mistakes
    // give ErrInvalidArgument.
    void badCriteria_data()
    {
        QTest::addColumn<QString>("criteria");
        QTest::addColumn<int>("error");
        QTest::newRow("word for a number") << "Sifra = abc" << int(ErrInvalidArgument);
        QTest::newRow("unknown field") << "Nema = 1" << int(ErrItemNotFound);
        // The decimal sign is a point in all dialects; a comma makes the number unreadable.
        QTest::newRow("comma decimal") << "Iznos >= 1,5" << int(ErrInvalidArgument);
        QTest::newRow("open quote") << "Naziv = 'x" << int(ErrInvalidArgument);
        // No reading order helps here: there is no month 31, and February has no day 31.
        QTest::newRow("no such date") << "Datum >= #31/02/2024#" << int(ErrInvalidArgument);
        QTest::newRow("dangling and") << "Sifra = 1 And" << int(ErrInvalidArgument);
        QTest::newRow("number for a date") << "Datum = 12" << int(ErrInvalidArgument);
        // The text must be a criteria up to its end. What follows "Sifra = 1" is not one, so the
        // whole text is refused.
        QTest::newRow("sql text") << "Sifra = 1; DROP TABLE Stavke" << int(ErrInvalidArgument);
    }
    void badCriteria()
    {
        QFETCH(QString, criteria);
        QFETCH(int, error);
        // A good filter is set first, so the test can see that a refused one changes nothing.
        QVERIFY(m_rs->setFilter(QStringLiteral("Partner = '0001'")));
        QVERIFY(!m_rs->setFilter(criteria));
        QCOMPARE(m_rs->lastError().number, error);
        // The filter before stays.
        QCOMPARE(m_rs->filter().toString(), QStringLiteral("Partner = '0001'"));
        // Rows 10 and 20 belong to partner 0001, so the count shows that the old filter still
        // works on the rows and is not just remembered as text.
        QCOMPARE(m_rs->recordCount(), 2);
        // find() reads criteria by the same rules and reports the same errors.
        QVERIFY(!m_rs->find(criteria));
        QCOMPARE(m_rs->lastError().number, error);
    }

    // Each case stands on a row, searches, and names the code where the cursor must stop. Codes
    // are positive, so the negative marks for EOF and BOF cannot be mistaken for one.
    void find_data()
    {
        QTest::addColumn<QString>("criteria");
        QTest::addColumn<int>("from");  // absolute position to stand on first
        QTest::addColumn<int>("skip");
        QTest::addColumn<bool>("backward");
        QTest::addColumn<int>("start");  // FindStart
        QTest::addColumn<int>("expected");  // code found, -1 EOF, -2 BOF
        // With skip 0 the current row is itself a candidate: the search starts on code 10 and
        // stays there.
        QTest::newRow("current row matches") << "Partner = '0001'" << 1 << 0 << false << 0 << 10;
        // Skip 1 starts one row further on, so 10 is passed over although it matches, and 20 is
        // found.
        QTest::newRow("skip the current") << "Partner = '0001'" << 1 << 1 << false << 0 << 20;
        QTest::newRow("backward from last") << "Partner = '0002'" << 5 << 0 << true << 0 << 25;
        // Skipping follows the direction of the search: from 25 one row back, then on to 12.
        QTest::newRow("backward skipping") << "Partner = '0002'" << 5 << 1 << true << 0 << 12;
        // Code 15 at position 3 is the one row of partner 0003, and skip 1 leaves it behind. A
        // forward search without a hit ends on EOF.
        QTest::newRow("none after") << "Partner = '0003'" << 3 << 1 << false << 0 << -1;
        // A backward search without a hit ends on BOF.
        QTest::newRow("none before") << "Partner = '0001'" << 1 << 1 << true << 0 << -2;
        // FindStart::Last overrides the position: although the cursor stands on the first row, the
        // search goes back from 25 and meets 20.
        QTest::newRow("from the last") << "Aktivan = 0" << 1 << 0 << true << int(FindStart::Last) << 20;
        // FindStart::First overrides it too. From position 4 a forward search would have reached
        // 25 instead of 12.
        QTest::newRow("from the first") << "Partner = '0002'" << 4 << 0 << false << int(FindStart::First) << 12;
        QTest::newRow("like") << "Naziv Like '*brien'" << 1 << 0 << false << 0 << 15;
    }
    void find()
    {
        QFETCH(QString, criteria);
        QFETCH(int, from);
        QFETCH(int, skip);
        QFETCH(bool, backward);
        QFETCH(int, start);
        QFETCH(int, expected);
        Recordset& rs = *m_rs;
        QVERIFY(rs.setAbsolutePosition(from));
        const bool found = rs.find(criteria, skip, backward ? SearchDirection::Backward : SearchDirection::Forward,
                                   FindStart(start));
        // The return value tells whether a row was found. Finding none is a normal result and not
        // an error, as the check of lastError shows.
        QCOMPARE(found, expected > 0);
        QCOMPARE(rs.lastError().number, 0);
        if (expected > 0) QCOMPARE(rs.value(QStringLiteral("Sifra")).toInt(), expected);
        else if (expected == -1) QVERIFY(rs.eof());
        else QVERIFY(rs.bof());
    }

    void findFromBookmarkAndIncrementally()
    {
        Recordset& rs = *m_rs;
        QVERIFY(rs.find(QStringLiteral("Sifra = 12")));
        const Bookmark at12 = rs.bookmark();
        // Moves away from row 12, so that the next find can reach 15 only by starting from the
        // bookmark.
        rs.moveLast();
        // Skip 1 from the bookmark passes over row 12 itself.
        QVERIFY(rs.find(QStringLiteral("Aktivan = True"), 1, SearchDirection::Forward, at12));
        QCOMPARE(rs.value(0).toInt(), 15);
        // Each further find goes on from the row after the current one.
        QVERIFY(rs.find(QStringLiteral("Aktivan = True"), 1));
        QCOMPARE(rs.value(0).toInt(), 25);
        // Row 25 is the last active one, so the chain of finds ends with false on EOF. This is how
        // a loop over the hits stops.
        QVERIFY(!rs.find(QStringLiteral("Aktivan = True"), 1));
        QVERIFY(rs.eof());
    }

    // Expected orders are worked out by hand from the five rows; an empty filter text means that
    // all rows take part.
    void sort_data()
    {
        QTest::addColumn<QString>("filter");
        QTest::addColumn<QString>("sort");
        QTest::addColumn<QList<int>>("expected");
        // Partner 0001 has 10 with 1.5 before 20 with 1.4999, then come 25 and 12 of partner 0002,
        // then 15 of 0003.
        QTest::newRow("two columns") << "" << "Partner ASC, Iznos DESC" << QList<int>{10, 20, 25, 12, 15};
        QTest::newRow("text without case") << "" << "Naziv DESC" << QList<int>{25, 15, 12, 10, 20};
        // A column without a direction sorts ascending.
        QTest::newRow("brackets, default direction") << "" << "[Datum]" << QList<int>{20, 10, 12, 15, 25};
        // Row 20 has no Vreme, and nulls come before any value.
        QTest::newRow("nulls first") << "" << "Vreme" << QList<int>{20, 10, 15, 12, 25};
        QTest::newRow("with a filter") << "Partner <> '0003'" << "Iznos ASC" << QList<int>{20, 10, 12, 25};
        // Descending puts yes before no; the second column then orders the rows within each group.
        QTest::newRow("yes/no then code") << "" << "Aktivan DESC, Sifra DESC" << QList<int>{25, 15, 10, 20, 12};
    }
    void sort()
    {
        QFETCH(QString, filter);
        QFETCH(QString, sort);
        QFETCH(QList<int>, expected);
        Recordset& rs = *m_rs;
        QVERIFY(rs.setFilter(filter));
        QVERIFY2(rs.setSort(sort), qPrintable(rs.lastError().description));
        // As with the filter, sort() returns the text as it was given.
        QCOMPARE(rs.sort(), sort);
        QCOMPARE(codes(rs), expected);
        // Sorting again after a filter change keeps the order.
        QVERIFY(rs.setFilter(QString()));
        QVERIFY(rs.setFilter(filter));
        QCOMPARE(codes(rs), expected);
        // An empty text drops the sort. The two refused texts below bring no order of their own,
        // so at the end the rows stand as they were opened.
        QVERIFY(rs.setSort(QString()));
        QVERIFY(!rs.setSort(QStringLiteral("Nema ASC")));
        QCOMPARE(rs.lastError().number, int(ErrItemNotFound));
        QVERIFY(!rs.setSort(QStringLiteral("Naziv SIDEWAYS")));
        QVERIFY(rs.setFilter(QString()));
        QCOMPARE(codes(rs), (QList<int>{10, 12, 15, 20, 25}));
    }

    // A bookmark names a row and not a position: it stays good through a sort, and a clone accepts
    // it too.
    void bookmarkSurvivesSortAndClone()
    {
        Recordset& rs = *m_rs;
        QVERIFY(rs.find(QStringLiteral("Naziv = 'O''Brien'")));
        const Bookmark bm = rs.bookmark();
        QVERIFY(bm != 0);
        QVERIFY(rs.setSort(QStringLiteral("Naziv DESC")));
        // Setting a sort places the cursor on the first row of the new order, here 25.
        QCOMPARE(rs.value(0).toInt(), 25);
        QVERIFY(rs.setBookmark(bm));
        QCOMPARE(rs.value(0).toInt(), 15);
        // In descending name order 15 comes second, while it was third when the bookmark was
        // taken.
        QCOMPARE(rs.absolutePosition(), 2);

        // The clone shares rows, order and bookmarks but has its own cursor and, as shown further
        // down, its own filter.
        auto c = rs.clone();
        QVERIFY(c);
        QCOMPARE(c->recordCount(), 5);
        QCOMPARE(c->value(0).toInt(), 25);  // its own position, same order
        QVERIFY(c->setBookmark(bm));
        QCOMPARE(c->value(QStringLiteral("Naziv")).toString(), QStringLiteral("O'Brien"));
        QCOMPARE(c->bookmark(), bm);
        c->moveFirst();
        QCOMPARE(rs.value(0).toInt(), 15);  // the original did not move

        // A bookmark hidden by a filter cannot be reached; a bookmark list filters.
        QVERIFY(rs.setFilter(QStringLiteral("Sifra <> 15")));
        QVERIFY(!rs.setBookmark(bm));
        // With row 15 hidden, the first row in the descending order is 25, and its bookmark is the
        // second one in the list below.
        rs.moveFirst();
        const Bookmark first = rs.bookmark();
        // The clone can still show row 15, because the filter on rs does not reach it.
        QVERIFY(c->setFilter(Bookmarks{bm, first}));
        QCOMPARE(c->recordCount(), 2);
        QCOMPARE(c->filter().toList().size(), 2);
        // Bookmarks compare by their place in the current order. Row 25 stands before row 15 here,
        // so it is the lesser one although its code is greater.
        QCOMPARE(c->compareBookmarks(first, bm), CompareResult::LessThan);  // sorted by name descending
        QCOMPARE(c->compareBookmarks(bm, bm), CompareResult::Equal);
    }

    // A forward-only recordset gives up the count, bookmarks and steps back; what remains is one
    // pass from start to end.
    void forwardOnly()
    {
        Recordset rs;
        QVERIFY(rs.open(SelectAll, m_db->connection(), CursorType::ForwardOnly));
        // -1 means that the number of rows is not known, which differs from 0 for an empty result.
        QCOMPARE(rs.recordCount(), -1);
        QVERIFY(!rs.supports(CursorOption::Bookmark));
        QList<int> seen;
        Money total;
        // The loop starts without moveFirst, since open() already stands on the first row.
        // Everything needed from a row is read before moveNext, because there is no way back to
        // it.
        while (!rs.eof()) {
            seen << rs.value(QStringLiteral("Sifra")).toInt();
            total += rs.field(QStringLiteral("Iznos")).toMoney();
            rs.moveNext();
        }
        QCOMPARE(seen, (QList<int>{10, 12, 15, 20, 25}));
        QCOMPARE(total, *Money::parse(QStringLiteral("15.4999")));
        QVERIFY(!rs.movePrevious());
        QCOMPARE(rs.lastError().number, int(ErrFeatureNotAvailable));
        QVERIFY(!rs.setValue(QStringLiteral("Naziv"), QStringLiteral("x")));
    }

    void getRowsMovesPastThem()
    {
        Recordset& rs = *m_rs;
        // Reads from the current row on. The outer list holds rows and the inner one the columns
        // asked for, so rows[1] is code 12.
        const auto rows = rs.getRows(2, {QStringLiteral("Sifra"), QStringLiteral("Naziv")});
        QCOMPARE(rows.size(), 2);
        QCOMPARE(rows[1], (QVariantList{12, QStringLiteral("ABx")}));
        // The cursor stands on the first row not yet read, so calls can follow one another without
        // a gap or a repeat.
        QCOMPARE(rs.value(0).toInt(), 15);
        // Without arguments it takes all that is left: 5 rows less 2 is 3.
        QCOMPARE(rs.getRows().size(), 3);
        QVERIFY(rs.eof());
    }

    // Values are bound to the question marks in order. Of partner 0002 both 12 and 25 reach the
    // amount, but 25 is dated in April or later, which leaves 12.
    void parametersAndComputedColumns()
    {
        Recordset rs;
        QVERIFY(rs.open(QStringLiteral("SELECT Sifra FROM Stavke WHERE Partner = ? AND Iznos >= ? AND Datum < ? "
                                       "ORDER BY Sifra"),
                        m_db->connection(), CursorType::Static, LockType::ReadOnly,
                        {QStringLiteral("0002"), QVariant::fromValue(*Money::parse(QStringLiteral("2"))), QDate(2024, 4, 1)}));
        QCOMPARE(codes(rs), QList<int>{12});
        rs.close();
        // A question mark without a value makes open() fail, and the recordset stays closed.
        QVERIFY(!rs.open(QStringLiteral("SELECT Sifra FROM Stavke WHERE Partner = ?"), m_db->connection()));
        QCOMPARE(rs.state(), ObjectState::Closed);

        QVERIFY(rs.open(QStringLiteral("SELECT Partner, SUM(Iznos) AS Ukupno, COUNT(*) AS Broj FROM Stavke "
                                       "GROUP BY Partner ORDER BY Partner"),
                        m_db->connection()));
        QCOMPARE(rs.recordCount(), 3);
        // A sum belongs to no table, so its base table name is empty.
        QVERIFY(rs.field(QStringLiteral("Ukupno")).baseTableName().isEmpty());
        // Partner 0001 has rows 10 and 20: 1.5 + 1.4999 = 2.9999, still exact after the database
        // has added them up.
        QCOMPARE(rs.field(QStringLiteral("Ukupno")).toMoney(), *Money::parse(QStringLiteral("2.9999")));
        QCOMPARE(rs.field(QStringLiteral("Broj")).toInt(), 2);
        // Filters work on the rows already read, so a computed column can be used in one. Partner
        // 0003 is the one with a single row.
        QVERIFY(rs.setFilter(QStringLiteral("Broj = 1")));
        QCOMPARE(rs.value(0).toString(), QStringLiteral("0003"));
        QVERIFY(!rs.supports(CursorOption::Update));
    }

    // A computed column whose first value is whole keeps the fractions of
    // the later rows, read whole, forward only or in the background.
    void computedColumnWholeThenFraction()
    {
        QVERIFY(m_db->connection().execute(QStringLiteral("CREATE TABLE Sume (Grupa INTEGER, Iznos NUMERIC(19, 4))")));
        // Group 1 gives 100 + 50 = 150, a whole number, and it comes first. A column type taken
        // from that value alone would cut 0.125 in group 2.
        QVERIFY(m_db->connection().execute(QStringLiteral("INSERT INTO Sume (Grupa, Iznos) VALUES (1, 100), (1, 50), "
                                                          "(2, 0.125), (3, 7), (4, 2.5), (4, 0.25)")));
        const QString sql = QStringLiteral("SELECT Grupa, SUM(Iznos) AS Ukupno, SUM(Iznos) * 2 AS Dvaput FROM Sume "
                                           "GROUP BY Grupa ORDER BY Grupa");
        const QStringList ocekivano{"1|150.0000|300.0000", "2|0.1250|0.2500", "3|7.0000|14.0000", "4|2.7500|5.5000"};
        // Reads on from the current row without moveFirst, so the same helper serves a
        // forward-only recordset.
        auto redovi = [](Recordset& rs) {
            QStringList out;
            for (; !rs.eof(); rs.moveNext())
                out << QStringList{rs.value(0).toString(), rs.field(1).toMoney().toString(),
                                   rs.field(2).toMoney().toString()}
                           .join(u'|');
            return out;
        };
        for (const CursorType c : {CursorType::Static, CursorType::ForwardOnly}) {
            Recordset rs;
            QVERIFY(rs.open(sql, m_db->connection(), c, LockType::ReadOnly));
            QCOMPARE(redovi(rs), ocekivano);
        }
        Recordset rs;
        QVERIFY(rs.openAsync(sql, m_db->connection(), LockType::ReadOnly, 1));
        // The rows arrive while the event loop runs, and this macro keeps it running until the
        // read is over.
        QTRY_VERIFY_WITH_TIMEOUT(!rs.isFetching(), 30000);
        // The helper starts at the current row, so the cursor is put on the first one before it is
        // called.
        rs.moveFirst();
        QCOMPARE(redovi(rs), ocekivano);
    }

    // Amounts, large whole numbers, dates and texts at their edges read
    // alike by every way of opening: all at once, row by row, in chunks.
    void edgeValuesReadAlike()
    {
        Connection& c = m_db->connection();
        QVERIFY(c.execute(QStringLiteral("CREATE TABLE Krajnje (Id INTEGER, Iznos NUMERIC(19, 4), Veliki BIGINT, "
                                         "Datum DATE, Tekst VARCHAR(10))")));
        // A null that still has the type QDate, like the null the recordset returns, so the two
        // compare equal.
        const QVariant noDate(QMetaType(QMetaType::QDate));
        // The edges: -1 unit is -0.0001, the least amount below zero; 9007199254740993 is 2^53 +
        // 1, which a double cannot hold; 2147483648 is one above the largest 32-bit int. The texts
        // bring letters outside ASCII, an empty text, and spaces at both ends that must stay.
        const QList<QVariantList> rows = {
            {1, QVariant::fromValue(Money::fromUnits(-1)), qint64(9007199254740993LL), QDate(2024, 2, 29),
             QStringLiteral("Čačak")},
            {2, QVariant::fromValue(Money::fromInt(100000000000000LL)), qint64(2147483648LL), QDate(1900, 1, 1),
             QStringLiteral("")},
            {3, QVariant::fromValue(Money::fromUnits(999999999999999LL)), qint64(-5), noDate, QStringLiteral(" a ")},
            {4, QVariant::fromValue(Money::fromUnits(-1234500)), qint64(0), QDate(2000, 12, 31), QStringLiteral("x")},
        };
        for (const auto& r : rows)
            QVERIFY(c.execute(QStringLiteral("INSERT INTO Krajnje VALUES (?, ?, ?, ?, ?)"), r));
        QString sql = QStringLiteral("SELECT Iznos, Veliki, Datum, Tekst FROM Krajnje ORDER BY Id");
        const auto read = [](Recordset& rs) {
            QList<QVariantList> out;
            for (rs.moveFirst(); !rs.eof(); rs.moveNext())
                out << QVariantList{qint64(rs.field(0).toMoney().units()), rs.value(1).toLongLong(), rs.value(2),
                                    rs.value(3).toString()};
            return out;
        };
        // Built from the rows as inserted, without the Id, in the same shape as read() returns.
        // Amounts are compared as units, so no formatting comes into it.
        QList<QVariantList> expected;
        for (const auto& r : rows)
            expected << QVariantList{qint64(r[1].value<Money>().units()), r[2], r[3], r[4]};
        for (const CursorType cursor : {CursorType::Static, CursorType::ForwardOnly}) {
            Recordset rs;
            QVERIFY(rs.open(sql, c, cursor, LockType::ReadOnly));
            if (cursor == CursorType::Static) {
                QCOMPARE(read(rs), expected);
            } else {
                // read() begins with moveFirst, so it is kept for the scrollable recordsets; here
                // the values of the first row are compared directly.
                QCOMPARE(rs.field(0).toMoney().units(), -1);
                QCOMPARE(rs.value(1).toLongLong(), 9007199254740993LL);
            }
        }
        Recordset chunks;
        QVERIFY(chunks.openAsync(sql, c, LockType::ReadOnly, 1));
        QTRY_VERIFY_WITH_TIMEOUT(!chunks.isFetching(), 30000);
        QCOMPARE(read(chunks), expected);
        Recordset bound;
        // replace() changes sql itself, so this has to be its last use. All Ids are above 0, so
        // the added condition keeps every row and only the way of reading with bound values
        // differs.
        QVERIFY(bound.open(sql.replace(QStringLiteral("ORDER"), QStringLiteral("WHERE Id > ? ORDER")), c,
                           CursorType::Static, LockType::ReadOnly, {0}));
        QCOMPARE(read(bound), expected);
    }

    void openErrors()
    {
        Recordset rs;
        QVERIFY(!rs.open(QStringLiteral("SELECT * FROM Nema"), m_db->connection()));
        QCOMPARE(rs.state(), ObjectState::Closed);
        // The ODBC state for a missing table, expected from each dialect whatever its own code is.
        QCOMPARE(rs.lastError().sqlState, QStringLiteral("42S02"));
        // openTable takes the name of one table and not a statement. The next line shows that
        // letter case in the name does not count.
        QVERIFY(!rs.openTable(QStringLiteral("Stavke; DROP TABLE Stavke"), m_db->connection()));
        QVERIFY(rs.openTable(QStringLiteral("STAVKE"), m_db->connection()));
        QCOMPARE(rs.recordCount(), 5);
        QVERIFY(rs.bof() == false);
        rs.close();
        // A closed recordset reports both BOF and EOF, so a loop on eof() ends at once. An attempt
        // to move gives ErrObjectClosed, which tells it apart from an empty one.
        QVERIFY(rs.bof() && rs.eof());
        QVERIFY(!rs.moveNext());
        QCOMPARE(rs.lastError().number, int(ErrObjectClosed));
        // Opened again from its own source and connection.
        QVERIFY(rs.open());
        QCOMPARE(rs.recordCount(), 5);
    }

    void requeryKeepsFilterAndSort()
    {
        Recordset& rs = *m_rs;
        QVERIFY(rs.setFilter(QStringLiteral("Partner = '0002'")));
        QVERIFY(rs.setSort(QStringLiteral("Iznos DESC")));
        QVERIFY(m_db->connection().execute(QStringLiteral("INSERT INTO Stavke (Sifra, Naziv, Iznos, Partner) VALUES (30, 'novi', 5, '0002')")));
        // The new row is not seen yet: the recordset shows what it read when it was opened.
        QCOMPARE(codes(rs), (QList<int>{25, 12}));
        QVERIFY(rs.requery());
        // Row 30 with amount 5 belongs to partner 0002 and lands between 25 and 12, so filter and
        // sort were applied to the rows just read.
        QCOMPARE(codes(rs), (QList<int>{25, 30, 12}));
    }

    // Without a source and a connection the fields are described by hand first, and open() then
    // makes an empty recordset from them.
    void inMemory()
    {
        Recordset rs;
        QVERIFY(rs.appendField(QStringLiteral("Naziv"), int(DataType::VarWChar), 30));
        QVERIFY(rs.appendField(QStringLiteral("Iznos"), int(DataType::Currency)));
        QVERIFY(rs.appendField(QStringLiteral("Datum"), int(DataType::Date)));
        QVERIFY(rs.appendField(QStringLiteral("Ok"), int(DataType::Boolean)));
        // Field names are unique without regard to case.
        QVERIFY(!rs.appendField(QStringLiteral("naziv"), int(DataType::VarWChar)));
        QVERIFY(rs.open());
        QVERIFY(rs.bof() && rs.eof());
        for (int i = 1; i <= 3; ++i) {
            QVERIFY(rs.addNew());
            QCOMPARE(rs.editMode(), EditMode::Add);
            QVERIFY(rs.setValue(QStringLiteral("Naziv"), QStringLiteral("red %1").arg(i)));
            // Text is converted to the type of the field, here "1.25" to Money. In the same way
            // the number i % 2 below becomes a Boolean, true for rows 1 and 3.
            QVERIFY(rs.setValue(QStringLiteral("Iznos"), QStringLiteral("%1.25").arg(i)));
            QVERIFY(rs.setValue(QStringLiteral("Datum"), QDate(2024, 1, i)));
            QVERIFY(rs.setValue(QStringLiteral("Ok"), i % 2));
            QVERIFY(rs.update());
        }
        QCOMPARE(rs.recordCount(), 3);
        QCOMPARE(rs.editMode(), EditMode::None);
        // After update() the cursor stays on the row just added, so this is the amount of the
        // third one.
        QCOMPARE(rs.value(QStringLiteral("Iznos")).value<Money>(), *Money::parse(QStringLiteral("3.25")));
        QCOMPARE(rs.value(QStringLiteral("Ok")).typeId(), int(QMetaType::Bool));
        QVERIFY(!rs.setValue(QStringLiteral("Iznos"), QStringLiteral("abc")));
        QCOMPARE(rs.lastError().number, int(ErrDataConversion));
        // Row 1 has exactly 1.25 and fails the first condition, row 2 is not Ok, so "red 3"
        // remains.
        QVERIFY(rs.setFilter(QStringLiteral("Iznos > 1.25 And Ok = True")));
        QCOMPARE(rs.recordCount(), 1);
        QCOMPARE(rs.value(QStringLiteral("Naziv")).toString(), QStringLiteral("red 3"));
        QVERIFY(rs.setFilter(QString()));
        // A new row cancelled leaves no trace.
        QVERIFY(rs.addNew());
        QVERIFY(rs.setValue(0, QStringLiteral("nestaje")));
        QVERIFY(rs.cancelUpdate());
        QCOMPARE(rs.recordCount(), 3);
        rs.close();
        // Closing keeps the four fields but not the rows: the next open() starts empty.
        QCOMPARE(rs.fieldCount(), 4);
        QVERIFY(rs.open());
        QCOMPARE(rs.recordCount(), 0);
    }

    void likePatterns_data()
    {
        QTest::addColumn<QString>("pattern");
        QTest::addColumn<QStringList>("expected");
        // The same texts in the same order as the rows added in likePatterns(); a change in one
        // list has to be made in the other.
        const QStringList all = {"ab", "abc", "cab", "a-b", "AXB", "b", ""};
        QTest::newRow("exact, no wildcard") << "ab" << QStringList{"ab"};
        QTest::newRow("prefix") << "ab*" << QStringList{"ab", "abc"};
        QTest::newRow("suffix, any case") << "*b" << QStringList{"ab", "cab", "a-b", "AXB", "b"};
        QTest::newRow("inside") << "%b%" << QStringList{"ab", "abc", "cab", "a-b", "AXB", "b"};
        // "abc" ends and "cab" begins with the wrong letter, while the star also stands for no
        // text at all, so "ab" fits.
        QTest::newRow("both ends fixed") << "a*b" << QStringList{"ab", "a-b", "AXB"};
        // The pieces must follow one another: "cab" has all three letters, but its "c" comes
        // first.
        QTest::newRow("pieces in order") << "*a*b*c*" << QStringList{"abc"};
        QTest::newRow("anything") << "*" << all;
        QTest::newRow("empty") << "" << QStringList{""};
        // In SQL the underscore would match "a-b" and "AXB"; here it is a plain character.
        QTest::newRow("no single-character wildcard") << "a_b" << QStringList{};
    }
    void likePatterns()
    {
        QFETCH(QString, pattern);
        QFETCH(QStringList, expected);
        Recordset rs;
        QVERIFY(rs.appendField(QStringLiteral("T"), int(DataType::VarWChar)));
        QVERIFY(rs.open());
        for (const char* v : {"ab", "abc", "cab", "a-b", "AXB", "b", ""}) {
            // Calling addNew while the row before is still being added stores that row, so a
            // single update() after the loop is enough for the last one.
            QVERIFY(rs.addNew());
            QVERIFY(rs.setValue(0, QString::fromLatin1(v)));
        }
        QVERIFY(rs.update());
        QString criteria = pattern;
        criteria.replace(u'\'', QStringLiteral("''"));
        QVERIFY2(rs.setFilter(QStringLiteral("T Like '%1'").arg(criteria)), qPrintable(rs.lastError().description));
        QStringList seen;
        // Setting the filter leaves the cursor on the first visible row, so the loop needs no
        // moveFirst.
        for (; !rs.eof(); rs.moveNext()) seen << rs.value(0).toString();
        QCOMPARE(seen, expected);
    }

    void eventsForForms()
    {
        Recordset rs;
        // Both spies are attached before open(), so that no signal of the opening is missed.
        QSignalSpy moved(&rs, &Recordset::moveComplete);
        QSignalSpy fetched(&rs, &Recordset::fetchComplete);
        QVERIFY(rs.open(SelectAll, m_db->connection()));
        // Even for a plain open the signal comes later through the event loop, which gives a form
        // time to connect after the call.
        QCOMPARE(fetched.count(), 0);  // queued
        QVERIFY(fetched.wait(1000));
        // Opening may have sent moves of its own; counting from here leaves them out.
        const int before = moved.count();
        rs.moveNext();
        rs.moveLast();
        QCOMPARE(moved.count(), before + 2);
    }

    // A background read binds its values as open() does: a text with an
    // apostrophe matches as written, a '?' inside a literal stays text, and
    // the columns are still described from the catalog; a requery binds the
    // same values again.
    void backgroundReadBindsValues()
    {
        Recordset rs;
        QSignalSpy done(&rs, &Recordset::fetchComplete);
        // The '?' in the literal stands before the first real placeholder. Counted as one, it
        // would shift all four values by a place.
        const QString sql = QStringLiteral("SELECT * FROM Stavke WHERE Naziv <> 'a?b' AND (Naziv = ? "
                                           "OR (Datum >= ? AND Partner = ? AND Iznos > ?)) ORDER BY Sifra");
        const QVariantList values{QStringLiteral("O'Brien"), QDate(2024, 3, 5), QStringLiteral("0002"),
                                  QVariant::fromValue(*Money::parse(QStringLiteral("1.99")))};
        QVERIFY2(rs.openAsync(sql, m_db->connection(), LockType::ReadOnly, 1, values),
                 qPrintable(rs.lastError().description));
        QVERIFY(done.wait(2000));
        QVERIFY(!rs.isFetching());
        QCOMPARE(rs.lastError().number, 0);
        // Row 15 comes in by its name, 12 and 25 by the second branch: partner 0002, from 5 March
        // on, amount above 1.99.
        QCOMPARE(codes(rs), (QList<int>{12, 15, 25}));
        QCOMPARE(rs.field(QStringLiteral("Iznos")).type(), int(DataType::Currency));
        QCOMPARE(rs.field(QStringLiteral("Naziv")).baseTableName().toLower(), QStringLiteral("stavke"));
        QVERIFY(rs.requery());
        QCOMPARE(codes(rs), (QList<int>{12, 15, 25}));

        // A statement the database refuses fails at once, the values unused.
        Recordset bad;
        QVERIFY(!bad.openAsync(QStringLiteral("SELECT * FROM Nema WHERE Sifra = ?"), m_db->connection(),
                               LockType::ReadOnly, 10, {1}));
        QVERIFY(!bad.isOpen());
    }

    // While a list is read in the background the connection stays usable:
    // another statement between two chunks does not cut the list, a write
    // made meanwhile is kept once the list is done or stopped (seen from a
    // second connection), and a list read inside the caller's transaction
    // sees its rows and leaves the commit to the caller.
    void backgroundReadLeavesTheConnectionUsable()
    {
        ado::Connection& con = m_db->connection();
        ado::Connection other;
        // A second connection sees committed rows only, so its count tells whether a write made on
        // con was really kept.
        QVERIFY(other.open(m_db->spec()));
        // Returns -1 when the query cannot be opened, a value no real count can have.
        auto countOn = [](ado::Connection& c) {
            Recordset n;
            return n.open(QStringLiteral("SELECT COUNT(*) FROM Stavke"), c) ? n.value(0).toInt() : -1;
        };
        const int rows = countOn(con);
        QVERIFY(rows >= 3);

        Recordset rs;
        QSignalSpy done(&rs, &Recordset::fetchComplete);
        QVERIFY(rs.openAsync(SelectAll, con, LockType::ReadOnly, 1));
        // Waits for the first row and no longer, so the next statements can fall in the middle of
        // the read.
        QVERIFY(QTest::qWaitFor([&rs] { return rs.recordCount() >= 1; }, 2000));
        QCOMPARE(countOn(con), rows);
        QVERIFY(con.execute(QStringLiteral("INSERT INTO Stavke (Sifra, Naziv, Iznos, Partner) VALUES (40, 'usput', 1, '0009')")));
        QVERIFY(done.wait(2000));
        QCOMPARE(rs.lastError().number, 0);
        // The list may or may not include the row inserted meanwhile, so only a lower limit is
        // checked.
        QVERIFY(rs.recordCount() >= rows);
        QCOMPARE(countOn(other), rows + 1);

        Recordset stopped;
        QVERIFY(stopped.openAsync(SelectAll, con, LockType::ReadOnly, 1));
        QVERIFY(QTest::qWaitFor([&stopped] { return stopped.recordCount() >= 1; }, 2000));
        QVERIFY(con.execute(QStringLiteral("DELETE FROM Stavke WHERE Sifra = 40")));
        // Stopping the read must not undo the DELETE made while it ran, and the second connection
        // confirms that the row is gone.
        stopped.cancelFetch();
        QVERIFY(!stopped.isFetching());
        QCOMPARE(countOn(other), rows);

        {
            // The transaction belongs to the test here, so the background read must neither commit
            // it nor end it.
            ado::Transaction t(con);
            QVERIFY(con.execute(QStringLiteral("INSERT INTO Stavke (Sifra, Naziv, Iznos, Partner) VALUES (41, 'u transakciji', 1, '0009')")));
            Recordset inside;
            QSignalSpy insideDone(&inside, &Recordset::fetchComplete);
            // Row 41 is not committed yet and is still found, because the read goes through the
            // same connection.
            QVERIFY(inside.openAsync(QStringLiteral("SELECT Sifra FROM Stavke WHERE Sifra > ? ORDER BY Sifra"), con,
                                     LockType::ReadOnly, 1, {40}));
            QVERIFY(insideDone.wait(2000));
            QCOMPARE(inside.recordCount(), 1);
            QCOMPARE(inside.value(0).toInt(), 41);
            // The read is over, yet the other connection has the old count; the row shows up there
            // only after commit().
            QCOMPARE(countOn(other), rows);
            QVERIFY(t.commit());
        }
        QCOMPARE(countOn(other), rows + 1);

        // Rows the server fails to make end the list at once, a text that
        // cannot be a cursor is read the plain way; neither leaves a
        // transaction open behind it.
        if (m_db->dialect() == Dialect::Postgres) {
            Recordset failing;
            // Row 10 gives 10 / -2, but row 12 divides by zero, so the error comes among the first
            // rows and openAsync itself returns false.
            QVERIFY(!failing.openAsync(QStringLiteral("SELECT 10 / (Sifra - 12) FROM Stavke ORDER BY Sifra"), con,
                                       LockType::ReadOnly, 10));
            QVERIFY(!failing.isOpen());
            QVERIFY(failing.lastError().description.contains(QStringLiteral("division")));
            Recordset plain;
            QSignalSpy plainDone(&plain, &Recordset::fetchComplete);
            // PostgreSQL does not accept SHOW as the query of a cursor.
            QVERIFY(plain.openAsync(QStringLiteral("SHOW search_path"), con, LockType::ReadOnly, 1));
            QVERIFY(plainDone.wait(2000));
            QCOMPARE(plain.recordCount(), 1);
        }
        // This write has to be visible from the second connection right away, which would not be
        // so if a read above had left a transaction open.
        QVERIFY(con.execute(QStringLiteral("DELETE FROM Stavke WHERE Sifra = 41")));
        QCOMPARE(countOn(other), rows);
    }

    // Forms tell a move of the user from a new row or a fresh read by the
    // reason moveComplete gives.
    void moveCompleteGivesItsReason()
    {
        Recordset rs;
        // The steps below include addNew, so this recordset is opened with a lock type that allows
        // changes.
        QVERIFY(rs.open(SelectAll, m_db->connection(), CursorType::Static, LockType::BatchOptimistic));
        QList<int> reasons;
        connect(&rs, &Recordset::moveComplete, &rs, [&reasons](int r) { reasons << r; });
        // The steps share one recordset and run in this order, each from where the one before
        // stopped: movePrevious needs the last row, move(-1) goes from position 3 to 2, and
        // cancelUpdate needs the row addNew has begun.
        const struct
        {
            const char* step;
            std::function<bool()> run;
            int reason;
        } steps[] = {
            {"moveLast", [&] { return rs.moveLast(); }, ReasonMoveLast},
            {"movePrevious", [&] { return rs.movePrevious(); }, ReasonMovePrevious},
            {"moveNext", [&] { return rs.moveNext(); }, ReasonMoveNext},
            {"moveFirst", [&] { return rs.moveFirst(); }, ReasonMoveFirst},
            {"setAbsolutePosition", [&] { return rs.setAbsolutePosition(3); }, ReasonMove},
            {"move", [&] { return rs.move(-1); }, ReasonMove},
            {"addNew", [&] { return rs.addNew(); }, ReasonAddNew},
            {"cancelUpdate", [&] { return rs.cancelUpdate(); }, ReasonUndoAddNew},
            {"find", [&] { return rs.find(QStringLiteral("Sifra = 20"), 0, SearchDirection::Forward, FindStart::First); }, ReasonMove},
            {"requery", [&] { return rs.requery(); }, ReasonRequery},
        };
        for (const auto& s : steps) {
            reasons.clear();
            QVERIFY2(s.run(), s.step);
            QVERIFY2(!reasons.isEmpty(), s.step);
            // A step may send more than one signal; the last one has to carry the reason.
            QVERIFY2(reasons.last() == s.reason, s.step);
        }
    }
};

// The class with Q_OBJECT is declared in a .cpp, so the moc code is included at the end, after the
// full declaration.
VRK_TEST_GUILESS_MAIN(TstRecordset)
#include "tst_recordset.moc"
