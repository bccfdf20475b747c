// The grid model over a recordset: it shows the rows through filter and sort
// and follows every change of them without reading the database again.
#include "testsupport/TestMain.h"
#include "RecordsetFixture.h"
#include "platform/ado/Recordset.h"
#include "platform/ado/RecordsetModel.h"
#include "testsupport/TestDatabase.h"

#include <QtTest/QAbstractItemModelTester>
#include <QtTest/QTest>
#include <QtCore/QAbstractItemModel>
#include <QtTest/QSignalSpy>

#include <algorithm>
#include <numeric>

using namespace vrk;
using namespace vrk::ado;

namespace {

// Reads column 0 through the model and not through the recordset, so the list holds the rows in
// the order a view would show them. An empty model gives an empty list. Callers must select an
// integer as the first column.
QList<int> shownCodes(const QAbstractItemModel& m)
{
    QList<int> out;
    for (int r = 0; r < m.rowCount(); ++r) out << m.data(m.index(r, 0), Qt::EditRole).toInt();
    return out;
}

} // namespace

// Each test function runs once per dialect row. The database and its table are built anew before
// every test, because the tests delete and change rows and would otherwise depend on their order.
class TstRecordsetModel : public QObject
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
        QVERIFY(test::createStavke(m_db->connection()));
    }
    // The recordsets are locals of the test functions, so they are already destroyed when the
    // database goes.
    void cleanup() { m_db.reset(); }

    // A long result streams in: the first chunk has the size asked for;
    // with a time slice the later chunks are larger, and every row arrives
    // once, in order.
    void streamsInTimeSlices()
    {
        QFETCH_GLOBAL(int, dialect);
        // Both queries yield 1 to 20000 in ascending order, so the value in a row is its index
        // plus one, which the checks at the end rely on.
        const QString sql = dialect == 3
                                ? QStringLiteral("SELECT g AS n FROM generate_series(1, 20000) g ORDER BY g")
                                : QStringLiteral("WITH RECURSIVE r(n) AS (SELECT 1 UNION ALL SELECT n + 1 FROM r "
                                                 "WHERE n < 20000) SELECT n FROM r");
        // Declared before the model, which is given its address: locals are destroyed in reverse
        // order, so the model goes first.
        Recordset rs;
        RecordsetModel model(&rs);
        QList<int> chunks;
        // Connected before the open so that the first chunk is counted too. Both bounds are
        // inclusive: rows 0 to 99 make a chunk of 100.
        connect(&model, &QAbstractItemModel::rowsInserted, this,
                [&](const QModelIndex&, int first, int last) { chunks << last - first + 1; });
        rs.setFetchSlice(200);
        QVERIFY(rs.openAsync(sql, m_db->connection(), LockType::ReadOnly, 100));
        // Keeps the event loop running while it waits, up to 60 seconds.
        QTRY_VERIFY_WITH_TIMEOUT(!rs.isFetching(), 60000);
        QCOMPARE(model.rowCount(), 20000);
        QCOMPARE(chunks.first(), 100);
        QVERIFY(std::any_of(chunks.begin() + 1, chunks.end(), [](int n) { return n > 100; }));
        // Together with the row count, the sum shows that no row was announced twice or left
        // unannounced.
        QCOMPARE(std::accumulate(chunks.begin(), chunks.end(), 0), 20000);
        QCOMPARE(shownCodes(model).mid(0, 3), (QList<int>{1, 2, 3}));
        QCOMPARE(model.data(model.index(19999, 0), Qt::EditRole).toInt(), 20000);
    }

    void followsFilterAndSortWithoutReload()
    {
        Recordset rs;
        QVERIFY(rs.open(QStringLiteral("SELECT Sifra, Naziv, Iznos, Datum, Aktivan FROM Stavke ORDER BY Sifra"),
                        m_db->connection(), CursorType::Static, LockType::BatchOptimistic));
        RecordsetModel model(&rs);
        // Checks the model's consistency whenever it signals a change, and reports a violation as
        // a failure of this test.
        QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
        QCOMPARE(model.columnCount(), 5);
        QCOMPARE(model.headerData(1, Qt::Horizontal).toString().toLower(), QStringLiteral("naziv"));
        QCOMPARE(shownCodes(model), (QList<int>{10, 12, 15, 20, 25}));

        // From here on the database is out of reach: all that follows is in memory.
        rs.setActiveConnection(nullptr);
        // With the table emptied, a model that read it again would lose its rows, and the checks
        // below would fail.
        QVERIFY(m_db->connection().execute(QStringLiteral("DELETE FROM Stavke")));

        QSignalSpy reset(&model, &QAbstractItemModel::modelReset);
        QVERIFY(rs.setFilter(QStringLiteral("Iznos >= 1.5")));
        QCOMPARE(reset.count(), 1);
        QCOMPARE(shownCodes(model), (QList<int>{10, 12, 25}));
        QVERIFY(rs.setSort(QStringLiteral("Iznos DESC")));
        QCOMPARE(shownCodes(model), (QList<int>{25, 12, 10}));
        QVERIFY(rs.setFilter(QStringLiteral("Naziv Like 'ab*'")));
        // Code 20 was hidden by the amount filter, so a new filter replaces the old one and does
        // not narrow it. The order 12, 10, 20 shows that the descending sort still holds.
        QCOMPARE(shownCodes(model), (QList<int>{12, 10, 20}));
        QVERIFY(rs.setFilter(QString()));
        QCOMPARE(model.rowCount(), 5);

        // Typed values for editors, plain text for display, bookmarks for selections.
        const QModelIndex amount = model.index(0, 2);
        QCOMPARE(model.data(amount, Qt::EditRole).value<Money>(), Money::fromInt(10));
        QCOMPARE(model.data(amount).toString(), QStringLiteral("10.00"));
        QCOMPARE(model.data(model.index(1, 2)).toString(), QStringLiteral("2.00"));
        QCOMPARE(model.data(model.index(0, 3)).toString(), QStringLiteral("01.04.2024"));
        QCOMPARE(model.data(model.index(0, 4), Qt::EditRole).typeId(), int(QMetaType::Bool));
        // Model rows count from 0 and absolute positions from 1, so the bookmark of row 2 leads to
        // position 3.
        const Bookmark bm = model.data(model.index(2, 0), RecordsetModel::BookmarkRole).value<Bookmark>();
        QVERIFY(rs.setBookmark(bm));
        QCOMPARE(rs.absolutePosition(), 3);
    }

    void followsRowChanges()
    {
        Recordset rs;
        QVERIFY(rs.open(QStringLiteral("SELECT Sifra, Naziv FROM Stavke ORDER BY Sifra"), m_db->connection(),
                        CursorType::Static, LockType::BatchOptimistic));
        RecordsetModel model(&rs);
        QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
        QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);

        QVERIFY(model.flags(model.index(0, 1)) & Qt::ItemIsEditable);
        QVERIFY(model.setData(model.index(1, 1), QStringLiteral("izmenjen")));
        QCOMPARE(changed.count(), 1);
        QCOMPARE(rs.value(0).toInt(), 12);  // the recordset stands on the edited row
        QCOMPARE(model.data(model.index(1, 1)).toString(), QStringLiteral("izmenjen"));

        QVERIFY(rs.addNew());
        QVERIFY(rs.setValue(0, 30));
        QVERIFY(rs.update());
        QCOMPARE(model.rowCount(), 6);
        // No sort is set, so the added row comes last, at index 5 after the five original ones.
        QCOMPARE(model.data(model.index(5, 0)).toInt(), 30);

        // Position 1 is the first row, code 10. The move is needed because deleteRow works on the
        // current row.
        QVERIFY(rs.setAbsolutePosition(1));
        QVERIFY(rs.deleteRow());
        QCOMPARE(shownCodes(model), (QList<int>{12, 15, 20, 25, 30}));

        // A clone deleting a row: the model of the original follows.
        auto other = rs.clone();
        QVERIFY(other->find(QStringLiteral("Sifra = 20")));
        QVERIFY(other->deleteRow());
        QCOMPARE(shownCodes(model), (QList<int>{12, 15, 25, 30}));
        // A clone's edit shows in the original's model.
        QVERIFY(other->moveFirst());
        // There is no update() here: the model already shows the value once it is set.
        QVERIFY(other->setValue(1, QStringLiteral("preko klona")));
        QCOMPARE(model.data(model.index(0, 1)).toString(), QStringLiteral("preko klona"));

        // The clone is still open at this point, yet closing the original alone empties its model.
        rs.close();
        QCOMPARE(model.rowCount(), 0);
    }
};

VRK_TEST_MAIN(TstRecordsetModel)
#include "tst_recordsetmodel.moc"
