// DataGrid over a plain array and over any item model: columns, formats,
// editing switches and the events the forms handle.
#include "testsupport/TestMain.h"
#include "platform/grid/ArrayModel.h"
#include "platform/grid/DataGrid.h"
#include "platform/grid/DataGridColumn.h"
#include "platform/widgets/MaskedLineEdit.h"
#include "platform/widgets/Twips.h"
#include "testsupport/OdseceniNatpisi.h"
#include "testsupport/ScriptedMessageService.h"

#include <QtGui/QStandardItemModel>
#include <QtTest/QTest>
#include <QtCore/QAbstractItemModel>
#include <QtCore/QItemSelectionModel>
#include <QtWidgets/QApplication>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QTableView>

using namespace vrk;

namespace {
// Artikal, Naziv, Cena: three rows of a small price list.
std::unique_ptr<QStandardItemModel> priceList()
{
    // The header labels also serve as field names: the tests bind and look up columns by these
    // words, so renaming one changes what the grid finds. Prices are stored as doubles, which the
    // number formats and the type check in typedValueKeepsItsType depend on.
    auto m = std::make_unique<QStandardItemModel>(3, 3);
    m->setHorizontalHeaderLabels({QStringLiteral("Artikal"), QStringLiteral("Naziv"), QStringLiteral("Cena")});
    const QList<QVariantList> rows = {{QStringLiteral("a1"), QStringLiteral("Hleb"), 1234.5},
                                      {QStringLiteral("b2"), QStringLiteral("Mleko"), 0.8},
                                      {QStringLiteral("c3"), QStringLiteral("So"), 2.0}};
    // A standard item keeps its edit and display values as one, so tests may read these cells back
    // with either role.
    for (int r = 0; r < rows.size(); ++r)
        for (int c = 0; c < 3; ++c)
            m->setData(m->index(r, c), rows[r][c], Qt::EditRole);
    return m;
}

// A model that refuses every write, with the error it reports.
class RefusingModel : public QStandardItemModel
{
public:
    using QStandardItemModel::QStandardItemModel;
    // The refusal leaves its reason as dynamic properties on the model before returning false.
    // refusedWriteRaisesError expects the same number in the grid's error signal and the same text
    // in the message.
    bool setData(const QModelIndex&, const QVariant&, int) override
    {
        setProperty("errorNumber", 3022);
        setProperty("errorText", QStringLiteral("Dupli ključ"));
        return false;
    }
};

// Sends key presses that carry only text: the key code is 0 and no release follows. A receiver
// must therefore work from the event's text. Delivery is synchronous and goes to the given widget
// whatever has the focus, so once a cell editor is open the remaining characters must be sent to
// the editor, not to the view.
void typeInto(QWidget* w, const QString& text)
{
    for (const QChar c : text) {
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
        QApplication::sendEvent(w, &press);
    }
}
}

// Qt Test runs the private slots as tests, and a slot ending in _data supplies the rows for the
// slot of the same name. Where a test has a model, it is declared before the grid, so the grid is
// destroyed first and is not left pointing at a dead model.
class TstDataGrid : public QObject
{
    Q_OBJECT
private slots:
    // The order of addColumn calls decides the position, not the model's order: view column 0
    // reads model column 1, and view column 1 reads model column 0. Field names match without
    // regard to case, as "naziv" and "ARTIKAL" show.
    void columnsBindByFieldInTheGridsOrder()
    {
        auto m = priceList();
        DataGrid g;
        g.addColumn(QStringLiteral("Naziv artikla"), QStringLiteral("naziv"));
        g.addColumn(QStringLiteral("Šifra"), QStringLiteral("ARTIKAL"));
        DataGridColumn* cena = g.addColumn(QStringLiteral("Cena"), QStringLiteral("Cena"));
        g.addColumn(QStringLiteral("Nema"), QStringLiteral("NePostoji"));
        g.setModel(m.get());
        QCOMPARE(g.columnCount(), 4);
        const QAbstractItemModel* v = g.viewModel();
        QCOMPARE(v->index(1, 0).data().toString(), QStringLiteral("Mleko"));
        QCOMPARE(v->index(1, 1).data().toString(), QStringLiteral("b2"));
        QCOMPARE(v->headerData(0, Qt::Horizontal).toString(), QStringLiteral("Naziv artikla"));
        // An unknown field shows nothing and takes no edits.
        QVERIFY(!v->index(0, 3).data().isValid());
        QVERIFY(!(v->flags(v->index(0, 3)) & Qt::ItemIsEditable));
        // By name, data field or caption.
        QCOMPARE(g.column(QStringLiteral("cena")), cena);
        // "Šifra" is only a caption here, as that column's field is ARTIKAL, so this lookup can
        // succeed by caption alone.
        QCOMPARE(g.column(QStringLiteral("Šifra")), g.column(1));
        QCOMPARE(cena->index(), 2);
    }

    // With no column added beforehand, setModel creates one for each model column and takes the
    // header label as its data field.
    void defaultColumnsFromModel()
    {
        auto m = priceList();
        DataGrid g;
        g.setModel(m.get());
        QCOMPARE(g.columnCount(), 3);
        QCOMPARE(g.column(2)->dataField(), QStringLiteral("Cena"));
        QCOMPARE(g.rowCount(), 3);
    }

    void displayFormats_data()
    {
        QTest::addColumn<QString>("format");
        QTest::addColumn<QString>("mask");
        QTest::addColumn<int>("column");
        QTest::addColumn<QString>("shown");
        // In the pattern the comma groups thousands and the point marks decimals, while the shown
        // text uses them the other way round: 1234.5 becomes 1.234,50. The next row has no
        // grouping in its pattern, so it gives 1234,500.
        QTest::newRow("two decimals grouped") << "#,##0.00" << "" << 2 << "1.234,50";
        QTest::newRow("three decimals") << "0.000" << "" << 2 << "1234,500";
        // The format text "Edit Mask" makes the column display through its edit mask. The mask
        // turns "a1" into "A1", and its unused places add nothing to the shown text.
        QTest::newRow("edit mask") << "Edit Mask" << ">&&&&&&" << 0 << "A1";
        QTest::newRow("none") << "" << "" << 1 << "Hleb";
    }
    void displayFormats()
    {
        QFETCH(QString, format);
        QFETCH(QString, mask);
        QFETCH(int, column);
        QFETCH(QString, shown);
        auto m = priceList();
        DataGrid g;
        g.setModel(m.get());
        g.column(column)->setEditMask(mask);
        g.column(column)->setNumberFormat(format);
        QCOMPARE(g.viewModel()->index(0, column).data().toString(), shown);
    }

    void valueListTranslates()
    {
        ArrayModel a;
        // The bounds are inclusive, first and last row and then first and last column, so this
        // makes two rows of one column.
        a.redim(0, 1, 0, 0);
        a.setValue(0, 0, 1);
        a.setValue(1, 0, 2);
        DataGrid g;
        g.setModel(&a);
        // The stored value stays a number and only the display is looked up: view row 1 holds 2
        // and shows the text paired with 2.
        g.column(0)->setValueItems({{1, QStringLiteral("Kupac")}, {2, QStringLiteral("Dobavljač")}}, true);
        QCOMPARE(g.viewModel()->index(1, 0).data().toString(), QStringLiteral("Dobavljač"));
    }

    void widthsInTwipsAndHiddenColumns()
    {
        auto m = priceList();
        DataGrid g;
        g.setModel(m.get());
        // Widths are given in twips, 1440 to the inch, so 2880 is two inches, or 192 pixels at 96
        // dots per inch. The column reads back the twips it was given, while the view holds
        // pixels.
        g.column(1)->setWidth(2880);
        g.column(2)->setVisible(false);
        QCOMPARE(g.view()->columnWidth(1), twipsToPixelsX(2880));
        QCOMPARE(g.column(1)->width(), 2880);
        QVERIFY(g.view()->isColumnHidden(2));
    }

    // A column is at least as wide as its caption needs in the grid's font:
    // on one line, or wrapped onto the head lines where the grid has two.
    // A width given that fits stays as given; a width of nothing keeps the
    // column out of sight.
    void columnsFitTheirCaptions_data()
    {
        QTest::addColumn<QString>("natpis");
        QTest::addColumn<int>("sirina");  // twips, -1: none given
        QTest::addColumn<int>("redova");
        // With "dato" the drawn width must equal the width the column reports, with "sire" it must
        // exceed it, and with "nula" it must be zero.
        QTest::addColumn<QString>("ishod");  // "dato", "sire", "nula"
        QTest::newRow("no width, long caption") << "Fakturna cijena sa PDV-om" << -1 << 1 << "sire";
        QTest::newRow("width too small") << "Fakturna cijena" << 300 << 1 << "sire";
        QTest::newRow("width that fits") << "JM" << 2880 << 1 << "dato";
        QTest::newRow("no caption") << "" << 600 << 1 << "dato";
        QTest::newRow("zero width") << "Fakturna cijena" << 0 << 1 << "nula";
        QTest::newRow("two lines wrap") << "Iznos sa PDV" << 300 << 2 << "sire";
        QTest::newRow("two lines, fits") << "Iznos sa PDV" << 2880 << 2 << "dato";
    }
    void columnsFitTheirCaptions()
    {
        QFETCH(QString, natpis);
        QFETCH(int, sirina);
        QFETCH(int, redova);
        QFETCH(QString, ishod);
        ArrayModel a;
        a.redim(0, 1, 0, 1);
        DataGrid g;
        g.setHeadLines(redova);
        // A first column is added so that the one under test has index 1, in the view and later in
        // the fixed pane as well.
        g.addColumn(QStringLiteral("A"));
        DataGridColumn* c = g.addColumn(natpis);
        // At -1 the width is never set, and the column must then report the default of 1440 twips.
        // Zero is a real setting and has to pass through here, since it hides the column.
        if (sirina >= 0)
            c->setWidth(sirina);
        g.setModel(&a);
        g.resize(900, 200);
        g.show();
        QVERIFY(QTest::qWaitForWindowExposed(&g));
        // The column keeps reporting the given width even when the view draws it wider, so the two
        // numbers are compared separately below.
        const int dato = twipsToPixelsX(c->width());
        const int naEkranu = g.view()->columnWidth(1);
        // The width the form gave is what it reads back.
        QCOMPARE(c->width(), sirina >= 0 ? sirina : 1440);
        if (ishod == QLatin1String("dato"))
            QCOMPARE(naEkranu, dato);
        else if (ishod == QLatin1String("nula"))
            QCOMPARE(naEkranu, 0);
        else
            QVERIFY2(naEkranu > dato, qPrintable(QString::number(naEkranu)));
        QVERIFY2(test::odseceniNatpisi(g.view()).isEmpty(), qPrintable(test::odseceniNatpisi(g.view()).join(u'\n')));
        // The header's own font is measured, because the one-line width of the caption is the
        // upper limit for a wrapped column.
        const QFontMetrics fm(g.view()->horizontalHeader()->font());
        // Wrapped, the column stays narrower than the caption on one line.
        if (redova == 2 && ishod == QLatin1String("sire"))
            QVERIFY(naEkranu < fm.horizontalAdvance(natpis));
        // Kept in a fixed left pane, the column's caption is drawn the same way.
        g.setSplitColumn(2);
        // Lets queued layout and show events run before the pane's visibility and widths are read.
        QCoreApplication::processEvents();
        // The fixed pane is a table view of its own, found by object name. The split at 2 puts
        // columns 0 and 1 in it, so the tested column keeps index 1 there.
        auto* levo = g.findChild<QTableView*>(QStringLiteral("fixedPane"));
        QVERIFY(levo && levo->isVisible());
        QCOMPARE(levo->columnWidth(1), naEkranu);
        QVERIFY2(test::odseceniNatpisi(levo).isEmpty(), qPrintable(test::odseceniNatpisi(levo).join(u'\n')));
        g.setSplitColumn(0);
        // A larger font widens it again.
        if (ishod == QLatin1String("sire") && redova == 1) {
            // Only columns already widened for a one-line caption are tried, because one with room
            // to spare need not grow when the font doubles.
            QFont f = g.font();
            f.setPointSize(f.pointSize() * 2);
            g.setFont(f);
            QVERIFY(g.view()->columnWidth(1) > naEkranu);
            QVERIFY(test::odseceniNatpisi(g.view()).isEmpty());
        }
    }

    // Array rows here start at 1 while grid rows start at 0, so grid row 2 is array row 3.
    // Bookmarks carry the array's numbering.
    void arrayBoundsAndBookmarks()
    {
        ArrayModel a;
        a.redim(1, 3, 1, 1);
        a.setValue(1, 1, QStringLiteral("prvi"));
        a.setValue(3, 1, QStringLiteral("treći"));
        QCOMPARE(a.upperBound(1), 3);
        // A write past the upper bound returns false and does not enlarge the array. Growing takes
        // appendRows, which adds one row when called without a count.
        QVERIFY(!a.setValue(4, 1, 1));
        a.appendRows();
        QCOMPARE(a.upperBound(1), 4);
        DataGrid g;
        g.setModel(&a);
        QCOMPARE(g.viewModel()->index(2, 0).data().toString(), QStringLiteral("treći"));
        g.selectRow(0);
        // The second call adds to the selection instead of replacing it, so rows 0 and 2 give
        // bookmarks 1 and 3.
        g.selectRow(2);
        QCOMPARE(g.selectedRows(), (QList<int>{0, 2}));
        QCOMPARE(g.selectedBookmarks(), (QVariantList{1, 3}));
        QCOMPARE(g.rowOfBookmark(3), 2);
    }

    void beforeColEditCanRefuse_data()
    {
        QTest::addColumn<bool>("cancel");
        QTest::newRow("refused") << true;
        QTest::newRow("allowed") << false;
    }
    void beforeColEditCanRefuse()
    {
        QFETCH(bool, cancel);
        auto m = priceList();
        DataGrid g;
        g.setModel(m.get());
        g.show();
        // A current cell is needed before typing, since the key press starts the edit there.
        g.setCurrentRow(1);
        g.setCurrentColumn(0);
        // Both start at -1, which is neither a column nor a character, so the checks fail if the
        // signal never arrives.
        int seenCol = -1, seenKey = -1;
        connect(&g, &DataGrid::beforeColEdit, &g, [&](int col, int key, bool* c) {
            seenCol = col;
            seenKey = key;
            *c = cancel;
        });
        typeInto(g.view(), QStringLiteral("x"));
        QCOMPARE(seenCol, 0);
        // The key is the character code of the typed text, 120 for a lower-case x, not Qt's key
        // constant, which is the same for both cases.
        QCOMPARE(seenKey, int('x'));
        QCOMPARE(g.isEditing(), !cancel);
        QCOMPARE(g.currentRow(), 1); // no keyboard search moves the row
    }

    // The lock works on one column, whereas setAllowUpdate(false) works on the whole grid, which
    // is why the last check uses column 2, never locked itself. Flags are worked out when asked
    // for, so the model need not be set again.
    void lockedAndReadOnly()
    {
        auto m = priceList();
        DataGrid g;
        g.setModel(m.get());
        const QAbstractItemModel* v = g.viewModel();
        QVERIFY(v->flags(v->index(0, 1)) & Qt::ItemIsEditable);
        g.column(1)->setLocked(true);
        QVERIFY(!(v->flags(v->index(0, 1)) & Qt::ItemIsEditable));
        g.setAllowUpdate(false);
        QVERIFY(!(v->flags(v->index(0, 2)) & Qt::ItemIsEditable));
    }

    void deleteKey_data()
    {
        QTest::addColumn<bool>("allow");
        QTest::addColumn<bool>("cancel");
        QTest::addColumn<int>("rowsLeft");
        // When deletion is not allowed the handler must not even be asked. The cancelled row
        // differs in that the question is put once and the answer keeps the row.
        QTest::newRow("not allowed") << false << false << 3;
        QTest::newRow("cancelled") << true << true << 3;
        QTest::newRow("deleted") << true << false << 2;
    }
    void deleteKey()
    {
        QFETCH(bool, allow);
        QFETCH(bool, cancel);
        QFETCH(int, rowsLeft);
        auto m = priceList();
        DataGrid g;
        g.setModel(m.get());
        g.setAllowDelete(allow);
        g.setCurrentRow(1);
        int asked = 0;
        connect(&g, &DataGrid::beforeDelete, &g, [&](bool* c) { ++asked; *c = cancel; });
        QTest::keyClick(g.view(), Qt::Key_Delete);
        QCOMPARE(asked, allow ? 1 : 0);
        QCOMPARE(m->rowCount(), rowsLeft);
        // The count alone would not tell which row went. With the middle row deleted, the third
        // one moves up to index 1.
        if (rowsLeft == 2)
            QCOMPARE(m->index(1, 1).data().toString(), QStringLiteral("So"));
    }

    void newRowLineAddsToModel()
    {
        ArrayModel a;
        a.redim(0, 0, 0, 1);
        a.setValue(0, 0, QStringLiteral("postoji"));
        DataGrid g;
        g.setModel(&a);
        g.setAllowAddNew(true);
        // The grid's rowCount counts data rows only, while the view model also counts the empty
        // entry line: 1 against 2. The entry line's index therefore equals rowCount.
        QCOMPARE(g.rowCount(), 1);
        QCOMPARE(g.viewModel()->rowCount(), 2);
        g.setCurrentRow(1);
        QVERIFY(g.isNewRowCurrent());
        // The first value set on the entry line appends a real row to the array. That line becomes
        // data row 1 and a fresh entry line appears below it, which makes three view rows.
        QVERIFY(g.column(1)->setValue(QStringLiteral("novi")));
        QCOMPARE(a.count(1), 2);
        QCOMPARE(a.value(1, 1).toString(), QStringLiteral("novi"));
        QCOMPARE(g.viewModel()->rowCount(), 3);
    }

    void typedValueKeepsItsType()
    {
        auto m = priceList();
        DataGrid g;
        g.setModel(m.get());
        g.show();
        g.setCurrentRow(0);
        g.setCurrentColumn(2);
        // The first character goes to the view, opens the editor and is already in it. Adding
        // "2,5" there makes "12,5", and the decimal comma is read as 12.5.
        typeInto(g.view(), QStringLiteral("1"));
        auto* editor = g.view()->findChild<MaskedLineEdit*>();
        QVERIFY(editor);
        typeInto(editor, QStringLiteral("2,5"));
        QTest::keyClick(editor, Qt::Key_Return);
        QCoreApplication::processEvents(); // the delegate commits queued
        // The type is checked as well as the value, because a stored text "12.5" would also
        // convert to the same double.
        QCOMPARE(m->index(0, 2).data(Qt::EditRole).typeId(), int(QMetaType::Double));
        QCOMPARE(m->index(0, 2).data(Qt::EditRole).toDouble(), 12.5);
    }

    // A length limit stops the cell editor (and the record view's box) at
    // its last character; an emptied cell of an empty-as-NULL column stores
    // NULL where another column stores the empty text.
    void cellLengthLimitAndEmptyAsNull()
    {
        auto m = priceList();
        DataGrid g;
        g.setModel(m.get());
        g.column(0)->setMaxLength(4);
        g.column(1)->setEmptyAsNull(true);
        g.show();
        g.setCurrentRow(0);
        g.setCurrentColumn(0);
        typeInto(g.view(), QStringLiteral("1"));
        // The view's focus child is the editor once it has taken the focus. If it is something
        // else or null, the cast gives null and the editor is looked up by type instead.
        auto* editor = qobject_cast<MaskedLineEdit*>(g.view()->focusWidget());
        if (!editor)
            editor = g.view()->findChild<MaskedLineEdit*>();
        QVERIFY(editor);
        QCOMPARE(editor->maxLength(), 4);
        // One character is already in the editor, so only three of these five fit and the cell
        // ends as "1234".
        typeInto(editor, QStringLiteral("23456"));
        QTest::keyClick(editor, Qt::Key_Return);
        QCoreApplication::processEvents();
        QCOMPARE(m->index(0, 0).data(Qt::EditRole).toString(), QStringLiteral("1234"));

        // Both no text at all and blanks alone count as empty. The cell is refilled on each pass,
        // so the second cannot succeed on the NULL left by the first.
        for (const QString& prazno : {QString(), QStringLiteral("   ")}) {
            m->setData(m->index(1, 1), QStringLiteral("Mleko"), Qt::EditRole);
            QVERIFY(g.viewModel()->setData(g.viewModel()->index(1, 1), prazno));
            QVERIFY(m->index(1, 1).data(Qt::EditRole).isNull());
        }
        // A column without the setting keeps the text as typed.
        QVERIFY(g.viewModel()->setData(g.viewModel()->index(1, 0), QString()));
        // The type is compared here because in Qt 6 a variant holding a null QString is not itself
        // null. An empty text and a stored NULL are thus told apart.
        const QVariant v = m->index(1, 0).data(Qt::EditRole);
        QCOMPARE(v.typeId(), int(QMetaType::QString));

        g.setCurrentRow(2);
        g.setRecordView(true);
        // Record view boxes are named "record_" followed by the data field, and the length set on
        // the column must apply there too.
        auto* artikal = g.findChild<MaskedLineEdit*>(QStringLiteral("record_Artikal"));
        QVERIFY(artikal);
        QCOMPARE(artikal->maxLength(), 4);
    }

    void refusedWriteRaisesError()
    {
        test::ScriptedMessageService messages;
        RefusingModel m(1, 1);
        DataGrid g;
        g.setModel(&m);
        int number = 0;
        // Setting show to false keeps the grid from displaying its message, so the handler takes
        // over the reporting. The second write below runs without a handler, and its message must
        // be the only one collected.
        connect(&g, &DataGrid::error, &g, [&](int n, bool* show) { number = n; *show = false; });
        QVERIFY(!g.viewModel()->setData(g.viewModel()->index(0, 0), 5));
        QCOMPARE(number, 3022);
        QVERIFY(messages.shown().isEmpty());
        // Left alone, the grid shows the model's text.
        disconnect(&g, &DataGrid::error, nullptr, nullptr);
        g.viewModel()->setData(g.viewModel()->index(0, 0), 5);
        QCOMPARE(messages.texts(), QStringList{QStringLiteral("Dupli ključ")});
    }

    void filterBarTexts()
    {
        auto m = priceList();
        DataGrid g;
        g.setModel(m.get());
        g.show();
        QList<int> changed;
        connect(&g, &DataGrid::filterChanged, &g, [&](int c) { changed << c; });
        g.setFilterBar(true);
        // Filter boxes are named "filter" followed by the column index, so this one belongs to
        // Naziv.
        auto* box = g.findChild<QLineEdit*>(QStringLiteral("filter1"));
        QVERIFY(box);
        QVERIFY(box->isVisible());
        QTest::keyClicks(box, QStringLiteral("ml"));
        // The signal comes with each keystroke, not once at the end: two letters report column 1
        // twice.
        QCOMPARE(changed, (QList<int>{1, 1}));
        QCOMPARE(g.column(1)->filterText(), QStringLiteral("ml"));
        g.clearFilterTexts();
        QCOMPARE(box->text(), QString());
        g.setFilterBar(false);
        // After the bar is turned off the box can no longer be found in the grid, so the earlier
        // pointer must not be used from here on.
        QVERIFY(!g.findChild<QLineEdit*>(QStringLiteral("filter1")));
    }

    void postMessageIsDeferred()
    {
        DataGrid g;
        QList<int> got;
        connect(&g, &DataGrid::postEvent, &g, [&](int n) { got << n; });
        g.postMessage(101);
        // The event must not arrive inside postMessage itself. It is delivered when the event loop
        // next runs, so the caller finishes its own work first.
        QVERIFY(got.isEmpty());
        QCoreApplication::processEvents();
        QCOMPARE(got, QList<int>{101});
    }

    void cellGeometryForOverlays()
    {
        auto m = priceList();
        DataGrid g;
        g.resize(500, 300);
        g.setModel(m.get());
        g.show();
        QVERIFY(QTest::qWaitForWindowExposed(&g));
        g.setCurrentRow(2);
        // The rectangle is in the grid's coordinates, not the viewport's, as an overlay that is a
        // child of the grid needs. Hence the mapping below before indexAt. The height may differ
        // by a pixel from the row's.
        const QRect r = g.cellRect(2, 1);
        QVERIFY(r.isValid());
        QVERIFY(qAbs(r.height() - g.view()->rowHeight(2)) <= 1);
        // The point in the middle of the rectangle is that cell.
        const QPoint inView = g.view()->viewport()->mapFrom(&g, r.center());
        const QModelIndex hit = g.view()->indexAt(inView);
        QCOMPARE(hit.row(), 2);
        QCOMPARE(hit.column(), 1);
    }

    void recordViewEditsCurrentRow()
    {
        auto m = priceList();
        DataGrid g;
        g.setModel(m.get());
        g.setCurrentRow(1);
        // The boxes show the current row, so it is chosen before the record view opens.
        g.setRecordView(true);
        QVERIFY(g.isRecordView());
        auto* naziv = g.findChild<MaskedLineEdit*>(QStringLiteral("record_Naziv"));
        QVERIFY(naziv);
        QCOMPARE(naziv->value(), QStringLiteral("Mleko"));
        QCOMPARE(naziv->width(), twipsToPixelsX(6000));
        // This changes the box. The model is read only after the record view is closed, by which
        // time the value must have been written.
        naziv->setValue(QStringLiteral("Jogurt"));
        g.setRecordView(false);
        QCOMPARE(m->index(1, 1).data().toString(), QStringLiteral("Jogurt"));
    }

    void rangeSelectionAndEvents()
    {
        auto m = priceList();
        DataGrid g;
        g.setModel(m.get());
        // The block covers rows 0 and 1 but only columns 1 and 2. No row is selected in full, so
        // selectedRows is empty although there is a range selection.
        QItemSelection block(g.viewModel()->index(0, 1), g.viewModel()->index(1, 2));
        g.view()->selectionModel()->select(block, QItemSelectionModel::Select);
        QVERIFY(g.hasRangeSelection());
        QCOMPARE(g.selectedRows(), QList<int>());
        // A block over some of the rows still names its columns.
        QCOMPARE(g.selStartColumn(), 1);
        QCOMPARE(g.selEndColumn(), 2);
        // The Select flag adds to what is already selected, so the first block has to be cleared
        // for the second to be judged alone.
        g.clearSelection();
        g.view()->selectionModel()->select(QItemSelection(g.viewModel()->index(0, 1), g.viewModel()->index(2, 2)),
                                           QItemSelectionModel::Select);
        QCOMPARE(g.selStartColumn(), 1);
        QCOMPARE(g.selEndColumn(), 2);

        // Leaving a changed row writes it and says so once.
        int updates = 0;
        connect(&g, &DataGrid::afterUpdate, &g, [&] { ++updates; });
        g.setCurrentRow(0);
        // Setting the value marks row 0 as changed without announcing an update. Going to row 2
        // does that, and leaving row 2, which was not changed, adds nothing to the count.
        g.column(1)->setValue(QStringLiteral("Kifla"));
        QCOMPARE(updates, 0);
        g.setCurrentRow(2);
        QCOMPARE(updates, 1);
        g.setCurrentRow(1);
        QCOMPARE(updates, 1);

        QPoint asked;
        connect(&g, &DataGrid::contextMenuRequested, &g, [&](const QPoint& p) { asked = p; });
        // The view's signal is emitted directly, with a point in viewport coordinates. The grid
        // passes it on in global ones, ready for placing a menu.
        emit g.view()->customContextMenuRequested(QPoint(5, 5));
        QCOMPARE(asked, g.view()->viewport()->mapToGlobal(QPoint(5, 5)));
    }

    void footers()
    {
        auto m = priceList();
        DataGrid g;
        g.setModel(m.get());
        g.setColumnFooters(true);
        // The footer text is handed over already formatted and must read back exactly as given.
        g.column(2)->setFooterText(QStringLiteral("1.236,30"));
        QCOMPARE(g.column(2)->footerText(), QStringLiteral("1.236,30"));
        QVERIFY(g.columnFooters());
    }

    void hundredThousandRowsScrollToTheEnd()
    {
        ArrayModel a;
        // Rows run from 1 to 100000 in the array, so the last one is grid row 99999.
        a.redim(1, 100000, 0, 2);
        for (int r = 1; r <= 100000; ++r) {
            a.setValue(r, 0, r);
            a.setValue(r, 1, QStringLiteral("Artikal %1").arg(r));
            a.setValue(r, 2, r * 1.5);
        }
        DataGrid g;
        g.resize(600, 400);
        g.setModel(&a);
        g.column(2)->setNumberFormat(QStringLiteral("#,##0.00"));
        g.show();
        QVERIFY(QTest::qWaitForWindowExposed(&g));
        g.autoSizeColumns();
        g.moveLast();
        QCoreApplication::processEvents();
        QCOMPARE(g.currentRow(), 99999);
        // The point lies just above the viewport's bottom edge. rowAt returns -1 where there is no
        // row, so this also fails if the last row does not reach the bottom.
        const int lastShown = g.view()->rowAt(g.view()->viewport()->height() - 2);
        QCOMPARE(lastShown, 99999);
        // Grabbing renders the viewport, so the cells at the far end are really painted.
        QVERIFY(g.view()->viewport()->grab().width() > 0);
    }
    // Column groups: counted groups at their columns' widths, weighted ones
    // sharing the rest by weight through their last column, a collapsed
    // group out of sight, the first group kept in place, a caption band,
    // and Tab crossing from one group into the next.
    void columnGroups()
    {
        ArrayModel a;
        a.redim(0, 2, 0, 8);
        DataGrid g;
        for (int i = 0; i < 9; ++i)
            g.addColumn(QStringLiteral("K%1").arg(i))->setWidth(1800);
        g.setModel(&a);
        g.resize(1600, 300);
        g.show();
        QVERIFY(QTest::qWaitForWindowExposed(&g));
        // Each group gives its caption, first and last column, the number of columns to show at
        // their own widths, and its weight in the remaining space. A group with neither count nor
        // weight is collapsed.
        g.setColumnGroups({{QStringLiteral("Prva"), 0, 1, 0, 4},
                           {QStringLiteral("Druga"), 2, 3, 2, 0},
                           {QStringLiteral("Skrivena"), 4, 5, 0, 0},
                           {QStringLiteral("Treca"), 6, 8, 0, 2}},
                          true);
        QCOMPARE(g.columnGroups().size(), 4);
        QCOMPARE(g.groupOfColumn(5), 2);
        QCOMPARE(g.groupOfColumn(9), -1);
        QVERIFY(g.view()->isColumnHidden(4) && g.view()->isColumnHidden(5));
        // The collapsed columns stay in their group and visible as columns.
        QVERIFY(g.column(4)->isVisible());
        QCOMPARE(g.groupWidth(2), 0);
        QCOMPARE(g.groupWidth(1), 2 * twipsToPixelsX(1800));
        // The counted group takes its width first, and weights 4 and 2 then split the rest. If
        // 1320 pixels remain, the groups get 880 and 440. Multiplying before dividing matters,
        // since 4 / 6 alone is 0 in integers. Two pixels are allowed for rounding.
        const int ostatak = g.view()->viewport()->width() - g.groupWidth(1);
        QVERIFY(qAbs(g.groupWidth(0) - ostatak * 4 / 6) <= 2);
        QVERIFY(qAbs(g.groupWidth(3) - ostatak * 2 / 6) <= 2);
        // Column 0 keeps its own width, as the extra space of a weighted group goes to its last
        // column.
        QCOMPARE(g.view()->columnWidth(0), twipsToPixelsX(1800));
        // The split falls at the first column after the first group, which is what holds that
        // group in place.
        QCOMPARE(g.splitColumn(), 2);
        QWidget* band = g.findChild<QWidget*>(QStringLiteral("groupBand"));
        QVERIFY(band && band->isVisible());

        // Tab from the last column of a group goes on to the next shown group.
        g.setCurrentRow(0);
        g.setCurrentColumn(3);
        // The view needs the focus for Tab to move the current cell. Columns 4 and 5 are hidden,
        // so the step from 3 lands on 6.
        g.view()->setFocus();
        QTest::keyClick(g.view(), Qt::Key_Tab);
        QCOMPARE(g.currentColumn(), 6);

        // Without groups the grid is a plain grid again.
        g.setColumnGroups({});
        QVERIFY(!g.view()->isColumnHidden(4));
        // The band is hidden, not destroyed, when the groups are removed, and the pointer taken
        // earlier is still used here.
        QVERIFY(!band->isVisible());
        QCOMPARE(g.splitColumn(), 0);
    }
};

// Because the Q_OBJECT class is defined in a .cpp file, its moc output has to be included here,
// after the class definition.
VRK_TEST_MAIN(TstDataGrid)
#include "tst_datagrid.moc"
