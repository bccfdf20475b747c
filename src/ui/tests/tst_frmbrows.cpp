// The browse window over a recordset: switches, totals, Esc and closing,
// deleting, and the caller's position afterwards.
#include "testsupport/TestMain.h"
#include "platform/ado/DataType.h"
#include "platform/ado/Recordset.h"
#include "platform/core/VbFormat.h"
#include "platform/grid/DataGrid.h"
#include "platform/grid/DataGridColumn.h"
#include "testsupport/ScriptedMessageService.h"
#include "testsupport/TestDatabase.h"
#include "ui/dialogs/frmBrows.h"

#include <QtTest/QTest>
#include <QtCore/QTimer>
#include <QtGui/QAction>
#include <QtWidgets/QTableView>

using namespace vrk;
using ado::DataType;
using ado::Recordset;

namespace {
// Money, a double and an integer column, `rows` rows in memory.
std::unique_ptr<Recordset> amounts(int rows, bool withNumbers = true)
{
    // The fields are appended before open, which here gets neither a query nor a connection. Their
    // order fixes the indexes used below: 0 Broj, 1 Iznos, 2 Kolicina.
    auto rs = std::make_unique<Recordset>();
    rs->appendField(QStringLiteral("Broj"), int(DataType::Integer));
    if (withNumbers) {
        rs->appendField(QStringLiteral("Iznos"), int(DataType::Currency));
        rs->appendField(QStringLiteral("Kolicina"), int(DataType::Double));
    }
    rs->open();
    for (int i = 1; i <= rows; ++i) {
        rs->addNew();
        rs->setValue(0, i);
        if (withNumbers) {
            rs->setValue(1, QVariant::fromValue(Money::fromUnits(12500))); // 1,25
            // Row 2 holds a null, so that a total has to cope with a gap in the middle of the
            // column.
            rs->setValue(2, i == 2 ? QVariant() : QVariant(0.5));
        }
        // a row held in memory only
        (void)rs->update();
    }
    // After the loop the last added row is current; the caller gets the recordset standing on the
    // first.
    rs->moveFirst();
    return rs;
}
}

// init gives each test a database with three articles, and cleanup releases it, so a test may
// change or delete rows freely. The window's work is checked on two sides: in the grid or
// recordset, and in the table through scalar.
class TstFrmBrows : public QObject
{
    Q_OBJECT
    std::unique_ptr<test::TestDatabase> m_db;

    std::unique_ptr<Recordset> table(ado::LockType lock = ado::LockType::Optimistic)
    {
        // Sorting by Sifra makes positions predictable: grid row 0 is article 1 and row 2 is
        // article 3. A failed open gives null instead of a closed recordset.
        auto rs = std::make_unique<Recordset>();
        if (!rs->open(QStringLiteral("SELECT Sifra, Naziv FROM Artikli ORDER BY Sifra"), m_db->connection(),
                      ado::CursorType::Static, lock))
            return nullptr;
        return rs;
    }
    // The query goes straight to the connection and not through the window's recordset, so it
    // shows what was really stored and not a value still waiting in an edit.
    QVariant scalar(const QString& sql) { return m_db->connection().scalar(sql); }

private slots:
    // These are global data rows: Qt Test repeats the tests of the class for each dialect, and
    // init picks the current one with QFETCH_GLOBAL.
    void initTestCase_data() { test::addDialectRows(); }
    void init()
    {
        QFETCH_GLOBAL(int, dialect);
        m_db = test::TestDatabase::create(dialect);
        VRK_REQUIRE_DB(m_db);
        // The plain CREATE TABLE relies on a database that has no Artikli yet. The primary key
        // matters to refusedSaveIsReported, which needs a duplicate Sifra to be refused.
        QVERIFY(m_db->connection().execute(QStringLiteral("CREATE TABLE Artikli (Sifra INTEGER PRIMARY KEY, Naziv VARCHAR(40))")));
        for (int i = 1; i <= 3; ++i)
            QVERIFY(m_db->connection().execute(QStringLiteral("INSERT INTO Artikli VALUES (?, ?)"),
                                               {i, QStringLiteral("Artikal %1").arg(i)}));
    }
    // The recordsets and windows are locals of the test functions, so they are gone before the
    // connection they use is released here.
    void cleanup() { m_db.reset(); }

    void readOnlyAllowsNothing()
    {
        auto rs = table(ado::LockType::ReadOnly);
        QVERIFY(rs);
        // The window gets a bare pointer and the caller keeps ownership. Declaring the recordset
        // first makes it outlive the window, since locals are destroyed in reverse order.
        frmBrows b;
        QVERIFY(b.pripremi(rs.get(), QStringLiteral("Artikli")));
        QCOMPARE(b.windowTitle(), QStringLiteral("Artikli"));
        QVERIFY(!b.Browse()->allowAddNew());
        QVERIFY(!b.Browse()->allowUpdate());
        QVERIFY(!b.Browse()->allowDelete());
        QVERIFY(!b.stavkaTabele(frmBrows::UnosNoveStavke)->isEnabled());
        QVERIFY(!b.stavkaTabele(frmBrows::BrisanjeReda)->isEnabled());
        // The default lock is Optimistic. The lock type is the one difference between the two
        // recordsets, so it alone decides whether the grid and the menu allow changes.
        auto rw = table();
        frmBrows w;
        QVERIFY(w.pripremi(rw.get(), QString()));
        QCOMPARE(w.windowTitle(), QStringLiteral("Tabela"));
        QVERIFY(w.Browse()->allowAddNew() && w.Browse()->allowUpdate() && w.Browse()->allowDelete());
        QVERIFY(w.stavkaTabele(frmBrows::BrisanjeReda)->isEnabled());
    }

    void totals_data()
    {
        QTest::addColumn<int>("rows");
        QTest::addColumn<bool>("numbers");
        QTest::addColumn<int>("questions");
        // The limit lies between these two rows: 1000 are summed at once, 1001 bring the question.
        QTest::newRow("1000 rows, no question") << 1000 << true << 0;
        QTest::newRow("1001 rows asks") << 1001 << true << 1;
        QTest::newRow("only integers") << 5 << false << 0;
    }
    void totals()
    {
        QFETCH(int, rows);
        QFETCH(bool, numbers);
        QFETCH(int, questions);
        // The service is not handed to the window, yet the window's questions arrive in it, so it
        // must exist before they are put. No answer is scripted here, and the 1001-row case still
        // expects totals, so the default reply lets the summing go on.
        test::ScriptedMessageService messages;
        auto rs = amounts(rows, numbers);
        frmBrows b;
        QVERIFY(b.pripremi(rs.get(), QString()));
        b.sumiraj();
        b.sumiraj(); // twice: the same totals
        // The question is put again on the second call; an earlier reply is not remembered.
        QCOMPARE(messages.shown().size(), 2 * questions);
        if (questions) {
            QCOMPARE(messages.last().text, QStringLiteral("Tabela je dugacka, da li stvarno zelite sumiranje numerickih kolona"));
            QCOMPARE(messages.last().title, QStringLiteral("Sumiranje"));
            QCOMPARE(messages.last().style, 36);
        }
        QCOMPARE(b.Browse()->column(0)->footerText(), QString()); // integers are not totalled
        if (numbers) {
            // An amount of 1,25 is 12500 units, so 1000 rows give 12500000 units, or 1250. The
            // doubles of 0,5 count as 5000 units each in 999 rows, which makes 499,5.
            QCOMPARE(b.Browse()->column(1)->footerText(), VbFormat::money(Money::fromUnits(12500LL * rows), QString()));
            // The null of row 2 is skipped.
            QCOMPARE(b.Browse()->column(2)->footerText(), VbFormat::money(Money::fromUnits(5000LL * (rows - 1)), QString()));
        }
    }

    void totalsDeclinedLeaveFooters()
    {
        test::ScriptedMessageService messages;
        messages.answer(MsgNo);
        auto rs = amounts(1001);
        frmBrows b;
        QVERIFY(b.pripremi(rs.get(), QString()));
        // The asterisk key in the grid leads to the same summing as sumiraj, and so to the same
        // question. After "no" the footer must stay empty, not show a partial total.
        QTest::keyClick(b.Browse()->view(), Qt::Key_Asterisk, Qt::NoModifier);
        QCOMPARE(messages.shown().size(), 1);
        QCOMPARE(b.Browse()->column(1)->footerText(), QString());
    }

    void escWithoutChangesCloses()
    {
        test::ScriptedMessageService messages;
        auto rs = table();
        frmBrows b;
        // Prikaz returns only after the window is closed, so the key press has to be queued
        // beforehand. The zero timer fires as soon as the window's event loop runs.
        QTimer::singleShot(0, &b, [&b] { QTest::keyClick(&b, Qt::Key_Escape); });
        b.Prikaz(rs.get(), QString());
        QVERIFY(!b.isVisible());
        QVERIFY(messages.shown().isEmpty());
    }

    void escDuringEdit_data()
    {
        QTest::addColumn<int>("answer");
        QTest::addColumn<QString>("stored");
        QTest::newRow("yes writes") << int(MsgYes) << "Promenjen";
        QTest::newRow("no drops") << int(MsgNo) << "Artikal 2";
    }
    void escDuringEdit()
    {
        QFETCH(int, answer);
        QFETCH(QString, stored);
        test::ScriptedMessageService messages;
        messages.answer(answer);
        auto rs = table();
        frmBrows b;
        QVERIFY(b.pripremi(rs.get(), QString()));
        b.show();
        // Rows count from 0, so this is the article with Sifra 2, the one queried after the
        // answer.
        b.Browse()->setCurrentRow(1);
        QVERIFY(b.Browse()->column(QStringLiteral("Naziv"))->setValue(QStringLiteral("Promenjen")));
        QTest::keyClick(&b, Qt::Key_Escape);
        QCOMPARE(messages.texts(), QStringList{QStringLiteral("Da li želite upis promena koje ste uneli u tabelu")});
        QCOMPARE(messages.last().style, 36);
        QVERIFY(b.isVisible()); // the first Esc settles the edit
        QCOMPARE(scalar(QStringLiteral("SELECT Naziv FROM Artikli WHERE Sifra = 2")).toString(), stored);
        // With the edit settled either way, nothing is pending, so the second Esc closes without
        // another question and the count stays at 1.
        QTest::keyClick(&b, Qt::Key_Escape);
        QVERIFY(!b.isVisible());
        QCOMPARE(messages.shown().size(), 1);
    }

    // A new row typed by keys, then the window closed: its question is put
    // as for a changed row; "Da" stores the row, "Ne" drops it.
    void closeWithANewRowTyped_data()
    {
        QTest::addColumn<int>("answer");
        QTest::addColumn<int>("rows");
        QTest::newRow("Da stores") << int(MsgYes) << 4;
        QTest::newRow("Ne drops") << int(MsgNo) << 3;
    }
    void closeWithANewRowTyped()
    {
        QFETCH(int, answer);
        QFETCH(int, rows);
        test::ScriptedMessageService messages;
        messages.answer(answer);
        auto rs = table();
        frmBrows b;
        QVERIFY(b.pripremi(rs.get(), QString()));
        b.show();
        // The click needs the position of a cell, which is dependable only once the window is laid
        // out and on screen.
        QVERIFY(QTest::qWaitForWindowExposed(&b));
        QTableView* v = b.Browse()->view();
        // The grid shows an extra line for a new row after the data. With three articles the model
        // has four rows, and the new one has index 3.
        const QModelIndex novi = v->model()->index(v->model()->rowCount() - 1, 0);
        QTest::mouseClick(v->viewport(), Qt::LeftButton, {}, v->visualRect(novi).center());
        // Typing may open an editor inside the grid, and Tab may move the focus to another one, so
        // the focused widget is asked for again before each step.
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("9"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("Novi"));
        // This closes the native window, the way its title bar would, and not through
        // QWidget::close. The handle exists because the window was shown before.
        b.windowHandle()->close();
        QCoreApplication::processEvents();
        QCOMPARE(messages.texts(), QStringList{QStringLiteral("Da li želite upis promena koje ste uneli u tabelu")});
        QVERIFY(!b.isVisible());
        QCOMPARE(scalar(QStringLiteral("SELECT COUNT(*) FROM Artikli")).toInt(), rows);
        if (rows == 4)
            QCOMPARE(scalar(QStringLiteral("SELECT Naziv FROM Artikli WHERE Sifra = 9")).toString(), QStringLiteral("Novi"));
    }

    void refusedSaveIsReported()
    {
        test::ScriptedMessageService messages;
        messages.answer(MsgYes);
        auto rs = table();
        frmBrows b;
        QVERIFY(b.pripremi(rs.get(), QString()));
        b.show();
        b.Browse()->setCurrentRow(1);
        QVERIFY(b.Browse()->column(QStringLiteral("Sifra"))->setValue(3)); // the key of another row
        // The answer is yes, but the key 3 is taken, so the save fails and the close is refused.
        // That makes two messages: the question and the report of the failure.
        b.close();
        QVERIFY(b.isVisible()); // the failed save stays on screen
        QCOMPARE(messages.shown().size(), 2);
        QVERIFY(messages.texts().at(1).startsWith(QStringLiteral("Promene nisu upisane u tabelu.")));
        messages.answer(MsgNo);
        // The edit is still pending after the failed save, so the question comes again. "No" drops
        // it, the window may close, and article 2 keeps its old key.
        b.close();
        QVERIFY(!b.isVisible());
        QCOMPARE(scalar(QStringLiteral("SELECT COUNT(*) FROM Artikli WHERE Sifra = 2")).toInt(), 1);
    }

    void deleting()
    {
        test::ScriptedMessageService messages;
        auto rs = table();
        frmBrows b;
        QVERIFY(b.pripremi(rs.get(), QString()));
        // The menu deletes the last row at once and stands on the new last row.
        b.komanda(frmBrows::DnoTabele);
        // Article 3 goes, and the position falls back to article 2, which is grid row 1. Recordset
        // and grid are both checked because they must stay on the same row.
        b.komanda(frmBrows::BrisanjeReda);
        QVERIFY(messages.shown().isEmpty());
        QCOMPARE(scalar(QStringLiteral("SELECT COUNT(*) FROM Artikli")).toInt(), 2);
        QCOMPARE(b.rsBrows()->value(QStringLiteral("Sifra")).toInt(), 2);
        QCOMPARE(b.Browse()->currentRow(), 1);
        // The grid's delete key asks first.
        messages.answer(MsgNo);
        b.Browse()->setCurrentRow(0);
        QTest::keyClick(b.Browse()->view(), Qt::Key_Delete);
        QCOMPARE(messages.texts(), QStringList{QStringLiteral("Brisanje tekućeg reda tabele")});
        QCOMPARE(scalar(QStringLiteral("SELECT COUNT(*) FROM Artikli")).toInt(), 2);
        messages.answer(MsgYes);
        // The same key after "yes" removes the row that the earlier "no" had left in place, which
        // takes the count from 2 to 1.
        QTest::keyClick(b.Browse()->view(), Qt::Key_Delete);
        QCOMPARE(scalar(QStringLiteral("SELECT COUNT(*) FROM Artikli")).toInt(), 1);
    }

    void newRowInRecordView()
    {
        auto rs = table();
        frmBrows b;
        QVERIFY(b.pripremi(rs.get(), QString()));
        b.komanda(frmBrows::UnosNoveStavke);
        QVERIFY(b.Browse()->isRecordView());
        QVERIFY(b.Browse()->isNewRowCurrent());
        // Going to the top also leaves the record view, so a move command brings the user back to
        // the table.
        b.komanda(frmBrows::VrhTabele);
        QVERIFY(!b.Browse()->isRecordView());
        QCOMPARE(b.Browse()->currentRow(), 0);
    }

    void callerFilterAndPosition()
    {
        auto rs = table();
        QVERIFY(rs->setFilter(QStringLiteral("Sifra >= 2")));
        frmBrows b;
        int rows = 0;
        // The lambda may hold references to locals because it runs while Prikaz is still waiting
        // below. The row count is read there, with the window open and the filter in force.
        QTimer::singleShot(0, &b, [&] {
            rows = b.Browse()->rowCount();
            b.komanda(frmBrows::DnoTabele);
            b.close();
        });
        b.Prikaz(rs.get(), QString());
        QCOMPARE(rows, 2);
        QVERIFY(rs->isOpen());
        // The caller's recordset stays open and stands on the row last chosen in the window: with
        // articles 2 and 3 visible, the bottom is 3.
        QCOMPARE(rs->value(QStringLiteral("Sifra")).toInt(), 3);
    }

    void callerWithoutBookmarksIsClosed()
    {
        auto rs = std::make_unique<Recordset>();
        QVERIFY(rs->open(QStringLiteral("SELECT Sifra FROM Artikli"), m_db->connection(), ado::CursorType::ForwardOnly));
        // This is the condition for the case: without bookmarks the window does not leave the
        // recordset open as in callerFilterAndPosition, but closes it.
        QVERIFY(!rs->supports(ado::CursorOption::Bookmark));
        frmBrows b;
        QTimer::singleShot(0, &b, [&b] { b.close(); });
        b.Prikaz(rs.get(), QString());
        QVERIFY(!rs->isOpen());
    }

    void hundredThousandRowsOpenAndScrollToTheEnd()
    {
        auto rs = amounts(100000);
        frmBrows b;
        QVERIFY(b.pripremi(rs.get(), QString()));
        b.show();
        QVERIFY(QTest::qWaitForWindowExposed(&b));
        b.komanda(frmBrows::DnoTabele);
        QCoreApplication::processEvents();
        QCOMPARE(b.Browse()->currentRow(), 99999);
        // The last row is on screen (the new-row line follows it).
        QTableView* v = b.Browse()->view();
        QVERIFY(v->viewport()->rect().contains(v->visualRect(v->model()->index(99999, 0)).center()));
        b.close();
        // The grid counts rows from 0 and absolutePosition counts from 1, so grid row 99999 is
        // position 100000.
        QCOMPARE(rs->absolutePosition(), 100000);
    }
};

VRK_TEST_MAIN(TstFrmBrows)
#include "tst_frmbrows.moc"
