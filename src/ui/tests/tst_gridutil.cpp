// Grid utilities and the in-grid article entry over a document form's grid.
#include "testsupport/TestMain.h"
#include "core/session/AppState.h"
#include "core/settings/Konfiguracija.h"
#include "core/settings/Opcije.h"
#include "db/RunState.h"
#include "platform/ado/DataType.h"
#include "platform/ado/Recordset.h"
#include "platform/ado/RecordsetModel.h"
#include "platform/grid/ArrayModel.h"
#include "platform/grid/DataGrid.h"
#include "platform/grid/DataGridColumn.h"
#include "platform/grid/FooterHeader.h"
#include "platform/widgets/MaskedLineEdit.h"
#include "platform/widgets/Twips.h"
#include "ui/grid/GridAlat.h"
#include "ui/grid/MojModulGrid.h"
#include "ui/grid/UnosArtikla.h"

#include <QtCore/QTemporaryDir>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QTableView>

using namespace vrk;

namespace {
// A document form: lines grid (code, name, quantity), the code box and the name box.
struct DocumentForm
{
    // The form owns the grid and both boxes as child widgets and deletes them, so the raw pointers
    // below are good only as long as this object lives.
    QWidget form;
    ArrayModel lines;
    DataGrid* grid;
    QLineEdit* code;
    QLineEdit* name;

    // Passing false builds the code box as a plain QLineEdit, which lets a test compare masked and
    // unmasked entry on an otherwise equal form.
    explicit DocumentForm(bool maskedCode = true)
    {
        form.resize(600, 300);
        // The arguments are inclusive bounds: rows 0 to 1 and columns 0 to 2. Only row 0 is filled
        // below, so row 1 serves the tests as the empty line.
        lines.redim(0, 1, 0, 2);
        lines.setValue(0, 0, QStringLiteral("000123"));
        lines.setValue(0, 1, QStringLiteral("Hleb"));
        lines.setValue(0, 2, 2);
        grid = new DataGrid(&form);
        // The utilities are handed only the form or a control, so object names matter here. Two
        // DocumentForm objects also have equally named grids, which the font test depends on.
        grid->setObjectName(QStringLiteral("grdStavke"));
        grid->setGeometry(10, 40, 560, 240);
        grid->setModel(&lines);
        // The three widths differ, so a box laid over the wrong column fails the width check.
        grid->column(0)->setWidth(1200);
        grid->column(1)->setWidth(2400);
        grid->column(2)->setWidth(900);
        code = maskedCode ? new MaskedLineEdit(&form) : new QLineEdit(&form);
        code->setObjectName(QStringLiteral("txtArtikal"));
        // A child hidden explicitly stays hidden when its parent is shown, so both boxes are still
        // invisible after form.show() until the code under test shows them.
        code->hide();
        name = new QLineEdit(&form);
        name->setObjectName(QStringLiteral("mskNaziv"));
        name->hide();
        form.show();
        // Qt gives keyboard focus only inside the active window; without this the hasFocus()
        // checks could not succeed.
        QApplication::setActiveWindow(&form);
    }
    // Reads a masked box through value() and a plain one through text(), so both kinds can be
    // compared with the same expected string.
    QString codeText() const
    {
        auto* m = qobject_cast<MaskedLineEdit*>(code);
        return m ? m->value() : code->text();
    }
};

// Records what the utilities ask of the shared grid tool.
class FakeTool : public GridAlat
{
public:
    // Static because the factory set in initTestCase() creates the tools and hands them over;
    // tests read the log without holding an instance. The log is shared by all instances, hence
    // the clearing in init().
    static inline QStringList calls;
    // Null until setGrdTabela() is called, which is how a test recognises a fresh tool.
    DataGrid* bound = nullptr;
    void setRsGrid(ado::Recordset*) override { calls << QStringLiteral("rs"); }
    void setGrdTabela(DataGrid* g) override { bound = g; calls << QStringLiteral("bind"); }
    DataGrid* grdTabela() const override { return bound; }
    // The flag is logged as one of two words, "trazi" for true and "filter" for false, so the log
    // shows which mode was requested.
    void setBTrazi(bool f) override { calls << (f ? QStringLiteral("trazi") : QStringLiteral("filter")); }
    // Toggles rather than sets: a first call on a new grid turns the bar on and a second turns it
    // off. It dereferences the bound grid, so setGrdTabela() must come first.
    void FilterBar() override
    {
        calls << QStringLiteral("filterbar");
        bound->setFilterBar(!bound->filterBar());
    }
    void Delete() override { calls << QStringLiteral("delete"); }
    // The remaining overrides only make the class concrete. They log nothing, so a call to one of
    // them would not show up in the list.
    void Stampa(const QString&) override {}
    void ExportUExcel(const QString&) override {}
    void MoveFirst() override {}
    void MoveLast() override {}
    void Sort(const QString&) override {}
    void ExportUooCalc(const QString&) override {}
    void ExportUHtml() override {}
    bool MultiSelekt() override { return false; }
    void CopytoClipp() override {}
    bool bTrazi() const override { return false; }
    ado::Recordset* rsGrid() const override { return nullptr; }
    QString FilterStr() override { return {}; }
    void FilterChange() override {}
    void ExportUExcelNet(const QString&, const QString&) override {}
    void gStampaGrida(DataGrid*, const QString&, bool, int, const QString&) override {}
};
}

class TstGridUtil : public QObject
{
    Q_OBJECT
    QTemporaryDir m_shared;

private slots:
    // Runs once before all tests. The factory must be in place before any grid utility asks for a
    // tool, and PutBaze points to a temporary directory that is removed along with the test
    // object.
    void initTestCase()
    {
        db::runState().PutBaze = m_shared.path();
        GridAlat::postaviProizvodjaca([] { return std::make_unique<FakeTool>(); });
    }
    // Runs before every test function and every data row. The settings are global and several
    // tests change them, so without this reset a result would depend on which test ran before.
    void init()
    {
        auto& k = app::konfiguracija();
        k.ArtikalBarkodSifra = 0;
        k.MaskaArtikal = QStringLiteral(">&&&&&&");
        k.DuzinaSifre = 0;
        app::opcije().OpcijaVask = false;
        FakeTool::calls.clear();
    }

    // Row 0 holds 000123 and Hleb, row 1 is empty. The key column mixes printable characters with
    // control codes: 8 is backspace, 22 is Ctrl+V, and 0 stands for opening without a typed
    // character.
    void startingText_data()
    {
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("key");
        QTest::addColumn<bool>("masked");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("nameText");
        // On a filled row the letter is dropped and the existing code is kept whole.
        QTest::newRow("letter keeps the code") << 0 << int('x') << true << "000123" << "Hleb";
        // Backspace acts on the cell's own text at once: 000123 loses its last character and the
        // box opens with 00012.
        QTest::newRow("backspace drops last") << 0 << 8 << true << "00012" << "Hleb";
        // Only the code is emptied; the name is still taken from the row.
        QTest::newRow("full stop empties") << 0 << int('.') << true << "" << "Hleb";
        QTest::newRow("digit on empty row") << 1 << int('5') << true << "5" << "";
        QTest::newRow("letter upper case by mask") << 1 << int('a') << true << "A" << "";
        QTest::newRow("F3 opens empty") << 1 << 0 << true << "" << "";
        QTest::newRow("ctrl+v masked opens empty") << 1 << 22 << true << "" << "";
        // The same key as in the upper case row, but without a mask nothing converts it, so it
        // stays a small letter.
        QTest::newRow("plain box keeps the letter") << 1 << int('a') << false << "a" << "";
    }
    void startingText()
    {
        QFETCH(int, row);
        QFETCH(int, key);
        QFETCH(bool, masked);
        QFETCH(QString, text);
        QFETCH(QString, nameText);
        DocumentForm f(masked);
        // The current row has to be chosen before the call, because the entry boxes take their
        // text and position from it.
        f.grid->setCurrentRow(row);
        Module1::PrikaziUnosArtikla(&f.form, key, false);
        QVERIFY(f.code->isVisible());
        QVERIFY(f.name->isVisible());
        QCOMPARE(f.codeText(), text);
        QCOMPARE(f.name->text(), nameText);
        // The cursor must stand after the last character, for example at 5 for 00012, so that
        // further typing continues the text instead of going in front of it.
        QCOMPARE(f.code->cursorPosition(), int(text.size()));
        QVERIFY(f.code->hasFocus());
    }

    void boxesLieOverTheCells_data()
    {
        QTest::addColumn<bool>("vask");
        QTest::newRow("name and next column") << false;
        QTest::newRow("name column only") << true;
    }
    void boxesLieOverTheCells()
    {
        QFETCH(bool, vask);
        app::opcije().OpcijaVask = vask;
        DocumentForm f;
        f.grid->setCurrentRow(1);
        Module1::PrikaziUnosArtikla(&f.form, 0, false);
        // cellRect() is relative to the grid while the boxes are children of the form, so the
        // grid's position, 10 and 40, is added before comparing.
        const QRect cell0 = f.grid->cellRect(1, 0).translated(f.grid->pos());
        const QRect cell1 = f.grid->cellRect(1, 1).translated(f.grid->pos());
        QCOMPARE(f.code->geometry().topLeft(), cell0.topLeft());
        QCOMPARE(f.code->width(), f.grid->view()->columnWidth(0));
        QCOMPARE(f.code->height(), f.grid->rowHeight());
        QCOMPARE(f.name->geometry().topLeft(), cell1.topLeft());
        // With OpcijaVask off the name box spans columns 1 and 2; with it on, column 1 alone.
        const int expected = f.grid->view()->columnWidth(1) + (vask ? 0 : f.grid->view()->columnWidth(2));
        QCOMPARE(f.name->width(), expected);
    }

    void codeOnlyAndHiding()
    {
        DocumentForm f;
        f.grid->setCurrentRow(0);
        // A marker text: if it is still there after the call, code-only entry neither showed nor
        // refilled the name box.
        f.name->setText(QStringLiteral("staro"));
        Module1::PrikaziUnosArtikla(&f.form, int('x'), true);
        QVERIFY(!f.name->isVisible());
        QCOMPARE(f.name->text(), QStringLiteral("staro"));
        // Hiding clears both boxes, even the name box that was never shown, and gives the focus
        // back to the grid's inner view.
        Module1::SakrijUnosArtikla(&f.form);
        QVERIFY(!f.code->isVisible());
        QVERIFY(!f.name->isVisible());
        QCOMPARE(f.name->text(), QString());
        QCOMPARE(f.codeText(), QString());
        QVERIFY(f.grid->view()->hasFocus());
        // The mask stays for the life of the form.
        QCOMPARE(qobject_cast<MaskedLineEdit*>(f.code)->mask(), QStringLiteral(">&&&&&&"));
    }

    void barcodeModeKeepsNoMask()
    {
        // Must be set before the boxes are opened. MaskaArtikal still holds the mask from init(),
        // so the empty mask checked below comes from the barcode mode and not from a missing
        // setting.
        app::konfiguracija().ArtikalBarkodSifra = 1;
        DocumentForm f;
        f.grid->setCurrentRow(1);
        Module1::PrikaziUnosArtikla(&f.form, int('a'), false);
        QCOMPARE(qobject_cast<MaskedLineEdit*>(f.code)->mask(), QString());
        QCOMPARE(f.codeText(), QStringLiteral("a"));
    }

    // Without a code box the call must return quietly and leave the name box hidden. This form has
    // no grid either.
    void formWithoutCodeBox()
    {
        QWidget form;
        auto* name = new QLineEdit(&form);
        name->setObjectName(QStringLiteral("mskNaziv"));
        name->hide();
        Module1::PrikaziUnosArtikla(&form, int('a'), false);
        // The form itself is never shown, so isVisible() would be false in any case and prove
        // nothing. isVisibleTo() tells whether the box would appear along with its form.
        QVERIFY(!name->isVisibleTo(&form));
    }

    // The mode selects the field: 0 gives Artikal, 1 Barkod and 3 SifraKodDobavljaca. "Edit Mask"
    // is expected only for mode 0 with a mask that is not empty. The format-only rows keep the
    // field X that the column was created with.
    void articleColumn_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<QString>("mask");
        QTest::addColumn<int>("length");
        QTest::addColumn<bool>("formatOnly");
        QTest::addColumn<int>("width");
        QTest::addColumn<QString>("format");
        QTest::addColumn<QString>("field");
        QTest::newRow("code with mask") << 0 << ">&&&&&&" << 0 << false << 1040 << "Edit Mask" << "Artikal";
        QTest::newRow("code without mask") << 0 << "" << 3 << false << 600 << "" << "Artikal";
        QTest::newRow("barcode") << 1 << ">&&&&&&" << 0 << false << 1680 << "" << "Barkod";
        QTest::newRow("supplier code") << 3 << ">&&&&&&" << 0 << false << 1040 << "" << "SifraKodDobavljaca";
        QTest::newRow("format only code") << 0 << ">&&&&&&" << 0 << true << 840 << "Edit Mask" << "X";
        QTest::newRow("format only barcode") << 1 << ">&&&&&&" << 0 << true << 840 << "" << "X";
    }
    void articleColumn()
    {
        QFETCH(int, mode);
        QFETCH(QString, mask);
        QFETCH(int, length);
        QFETCH(bool, formatOnly);
        QFETCH(int, width);
        QFETCH(QString, format);
        QFETCH(QString, field);
        auto& k = app::konfiguracija();
        k.ArtikalBarkodSifra = qint16(mode);
        k.MaskaArtikal = mask;
        k.DuzinaSifre = qint16(length);
        DataGrid g;
        DataGridColumn* c = g.addColumn(QStringLiteral("X"), QStringLiteral("X"));
        // Hidden first, so the visibility check below proves that the call shows the column, in
        // format-only mode too.
        c->setVisible(false);
        MojModulGrid::PostaviKolonuArtikla(c, formatOnly);
        QCOMPARE(c->width(), width);
        QCOMPARE(c->numberFormat(), format);
        QCOMPARE(c->dataField(), field);
        QVERIFY(c->isVisible());
        QCOMPARE(c->alignment(), int(DataGridColumn::Left));
    }

    void filterBarThroughSharedTool()
    {
        DataGrid g;
        ArrayModel a;
        a.redim(0, 1, 0, 1);
        g.setModel(&a);
        // Logs bind, filter, filterbar and switches the bar on. The next call logs bind, trazi,
        // filterbar, and since the fake toggles, the bar goes off again.
        MojModulGrid::UkljuciFilterGrida(false, &g);
        QVERIFY(g.filterBar());
        MojModulGrid::UkljuciFilterGridaTrazi(&g);
        QVERIFY(!g.filterBar());
        QCOMPARE(FakeTool::calls, (QStringList{"bind", "filter", "filterbar", "bind", "trazi", "filterbar"}));
        // Not a grid: a fresh, unbound tool and nothing else.
        QLineEdit box;
        FakeTool::calls.clear();
        MojModulGrid::UkljuciFilterGrida(false, &box);
        QVERIFY(MojModulGrid::cGrid());
        // The earlier binding to g must be gone, which shows that the tool was replaced and not
        // merely left alone.
        QVERIFY(!MojModulGrid::cGrid()->grdTabela());
        QVERIFY(FakeTool::calls.isEmpty());
    }

    void deleteOnlyFromAFocusedGrid()
    {
        DocumentForm f;
        // A hidden widget cannot take the focus, so the box is shown before setFocus().
        f.name->show();
        f.name->setFocus();
        QTRY_VERIFY(f.name->hasFocus());
        // The call takes no argument, so the grid has to be found through the keyboard focus. With
        // the focus in a line edit not even a bind may be logged.
        MojModulGrid::BrisiRedAktivnogGrida();
        QVERIFY(FakeTool::calls.isEmpty());
        f.grid->setFocus();
        // The focus lands on the view inside the grid, not on the DataGrid itself, and may arrive
        // late, hence the retrying check.
        QTRY_VERIFY(f.grid->view()->hasFocus());
        MojModulGrid::BrisiRedAktivnogGrida();
        QCOMPARE(FakeTool::calls, (QStringList{"bind", "delete"}));
    }

    void selectedRowsAsBookmarks()
    {
        ado::Recordset rs;
        rs.appendField(QStringLiteral("Sifra"), int(ado::DataType::Integer));
        rs.open();
        for (int i = 0; i < 5; ++i) {
            rs.addNew();
            // Each record stores its own row number, so a value read back later tells which row a
            // bookmark points to.
            rs.setValue(0, i);
            // a row held in memory only
            (void)rs.update();
        }
        ado::RecordsetModel model(&rs);
        DataGrid g;
        g.setModel(&model);
        QVERIFY(MojModulGrid::DajSelektovaneRedove(&rs, &g).isEmpty());
        // Selected in the order 3, 1 but expected back as 1, 3: the bookmarks follow row order,
        // not the order of selection.
        g.selectRow(3);
        g.selectRow(1);
        const QVariantList marks = MojModulGrid::DajSelektovaneRedove(&rs, &g);
        QCOMPARE(marks.size(), 2);
        // The bookmarks are tried on a clone, which has its own current record, so rs and the
        // grid's model are not moved.
        auto clone = rs.clone();
        clone->setBookmark(marks.at(0).toLongLong());
        QCOMPARE(clone->value(0).toInt(), 1);
        clone->setBookmark(marks.at(1).toLongLong());
        QCOMPARE(clone->value(0).toInt(), 3);
    }

    // init() resets neither the font chooser nor the saved fonts, so a test placed after this one
    // starts with what is left here.
    void fontsShareByControlName()
    {
        // Takes the place of a user's choice: the callback edits the font in place and returns
        // true.
        MojModulGrid::postaviIzborFonta([](QFont& f) {
            f.setFamily(QStringLiteral("Courier New"));
            f.setPointSize(13);
            f.setBold(true);
            return true;
        });
        DocumentForm first;
        MojModulGrid::PostaviFontKontrole(first.grid, true);
        QCOMPARE(first.grid->font().family(), QStringLiteral("Courier New"));
        DocumentForm second;
        // A different grid with the same object name, and this time false is passed, so the font
        // can only come from what was saved for the first grid.
        MojModulGrid::PostaviFontKontrole(second.grid, false);
        QCOMPARE(second.grid->font().family(), QStringLiteral("Courier New"));
        QCOMPARE(second.grid->font().pointSize(), 13);
        QVERIFY(second.grid->font().bold());
        // The headings and the footer row keep the small font.
        QCOMPARE(second.grid->view()->horizontalHeader()->font().pointSize(), 8);
        const auto footers = second.grid->findChildren<vrk::FooterHeader*>();
        QCOMPARE(footers.size(), 1);
        QCOMPARE(footers.first()->font().pointSize(), 8);
        // The footer takes over the family but not the size: Courier New at 8 while the grid has
        // 13.
        QCOMPARE(footers.first()->font().family(), QStringLiteral("Courier New"));
        // A control without a saved font keeps its own.
        QLineEdit other;
        other.setObjectName(QStringLiteral("txtBezFonta"));
        const QString before = other.font().family();
        // Cleared so that a font name held in the application state cannot affect the result;
        // nothing was saved under txtBezFonta.
        app::appState().FontIme.clear();
        MojModulGrid::PostaviFontKontrole(&other, false);
        QCOMPARE(other.font().family(), before);
    }
};

// The Q_OBJECT class is defined in a .cpp file, so its moc output has to be included after the
// class; without it the meta-object code would be missing at link time.
VRK_TEST_MAIN(TstGridUtil)
#include "tst_gridutil.moc"
