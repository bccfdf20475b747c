// Filling list and combo boxes from a recordset: item texts, item numbers,
// the chosen key and the recordset left where it was.
#include "testsupport/TestMain.h"
#include "db/PuniListu.h"
#include "platform/ado/DataType.h"
#include "platform/ado/Recordset.h"

#include <QtTest/QTest>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QListWidget>

using namespace vrk::ado;

// Drives PuniListu with recordsets built in memory by fill, with no database behind them, and
// reads the result back from real combo and list boxes. Each test puts a known set of rows in,
// fills a box and compares item count, texts, stored keys and selection. Boxes that start with an
// old item show whether the call cleared them.
class TstPuniListu : public QObject
{
    Q_OBJECT

    // Vrsta (integer key), Naziv (text), Knjizi (yes/no), Oznaka (text key)
    static void fill(Recordset& rs, const QList<std::tuple<int, QString, bool, QString>>& rows)
    {
        // The order of these calls fixes the field numbers 0 to 3 that setValue uses below, so a
        // new field belongs at the end.
        QVERIFY(rs.appendField(QStringLiteral("Vrsta"), int(DataType::Integer)));
        QVERIFY(rs.appendField(QStringLiteral("Naziv"), int(DataType::VarWChar), 30));
        QVERIFY(rs.appendField(QStringLiteral("Knjizi"), int(DataType::Boolean)));
        QVERIFY(rs.appendField(QStringLiteral("Oznaka"), int(DataType::VarWChar), 10));
        QVERIFY(rs.open());
        for (const auto& [vrsta, naziv, knjizi, oznaka] : rows) {
            QVERIFY(rs.addNew());
            rs.setValue(0, vrsta);
            // A null text is left unset, so that the row carries a database null rather than an
            // empty string.
            if (!naziv.isNull()) rs.setValue(1, naziv);
            rs.setValue(2, knjizi);
            rs.setValue(3, oznaka);
        }
        // With an empty row list this runs without any addNew before it and still has to succeed.
        QVERIFY(rs.update());
    }

private slots:
    void itemsNumbersAndChoice_data()
    {
        QTest::addColumn<int>("chosen");
        QTest::addColumn<int>("selected");
        QTest::newRow("key of the second row") << 200 << 1;
        QTest::newRow("key no row has: first item") << 999 << 0;
        QTest::newRow("zero: nothing selected") << 0 << -1;
    }
    void itemsNumbersAndChoice()
    {
        QFETCH(int, chosen);
        QFETCH(int, selected);
        Recordset rs;
        fill(rs, {{100, QStringLiteral("Robno"), true, QStringLiteral("A")},
                  {200, QStringLiteral("Finansijsko"), false, QStringLiteral("B")},
                  {300, QString(), true, QStringLiteral("C")}});
        // Filling has to walk the rows; starting on the third one lets the bookmark comparison at
        // the end notice a position that was not restored.
        rs.moveLast();
        const Bookmark where = rs.bookmark();
        QComboBox box;
        box.addItem(QStringLiteral("staro"));
        MojModul::PuniListu(&box, QStringLiteral("Vrsta"), &rs, chosen,
                            {QStringLiteral("Naziv"), QStringLiteral("Knjizi")});
        QCOMPARE(box.count(), 3);
        // Two blanks stand between the columns, and a yes/no value is shown as + or -.
        QCOMPARE(box.itemText(0), QStringLiteral("Robno  +"));
        QCOMPARE(box.itemText(1), QStringLiteral("Finansijsko  -"));
        QCOMPARE(box.itemText(2), QStringLiteral("  +"));  // a null contributes nothing but its blank
        QCOMPARE(box.itemData(1).toInt(), 200);
        QCOMPARE(box.currentIndex(), selected);
        QCOMPARE(rs.bookmark(), where);
    }

    // The chosen key is a number even when the key column is text: "12" is stored as 12 and
    // matches, while "x7" leaves the item without data instead of with a misleading 0.
    void textKeysGiveNumbersOnlyWhenNumeric()
    {
        Recordset rs;
        fill(rs, {{1, QStringLiteral("a"), false, QStringLiteral("12")},
                  {2, QStringLiteral("b"), false, QStringLiteral("x7")}});
        QListWidget list;
        MojModul::PuniListu(&list, QStringLiteral("Oznaka"), &rs, 12, {QStringLiteral("Naziv")});
        QCOMPARE(list.count(), 2);
        QCOMPARE(list.item(0)->data(Qt::UserRole).toInt(), 12);
        QVERIFY(!list.item(1)->data(Qt::UserRole).isValid());
        QCOMPARE(list.currentRow(), 0);
    }

    // The fallback to the first item has nothing to select here, so key 1 must do no harm.
    void emptyRecordsetOnlyClears()
    {
        Recordset rs;
        fill(rs, {});
        QComboBox box;
        box.addItem(QStringLiteral("staro"));
        MojModul::PuniListu(&box, QStringLiteral("Vrsta"), &rs, 1, {QStringLiteral("Naziv")});
        QCOMPARE(box.count(), 0);
    }

    // Unlike an open recordset without rows, one never opened leaves the old item in place.
    void closedRecordsetChangesNothing()
    {
        Recordset rs;
        QComboBox box;
        box.addItem(QStringLiteral("staro"));
        MojModul::PuniListu(&box, QStringLiteral("Vrsta"), &rs, 1, {QStringLiteral("Naziv")});
        QCOMPARE(box.count(), 1);
    }
};

VRK_TEST_MAIN(TstPuniListu)
#include "tst_punilistu.moc"
