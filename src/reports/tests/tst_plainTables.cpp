// Grids and recordsets printed as plain tables from the report window:
// columns as the grid shows them, widths and alignments, the footer row,
// orientation, fitting to the page, and the hand-over from the grid tool.
#include "testsupport/TestMain.h"
#include "platform/ado/Recordset.h"
#include "platform/grid/ArrayModel.h"
#include "platform/grid/DataGrid.h"
#include "platform/grid/DataGridColumn.h"
#include "reports/engine/Document.h"
#include "reports/engine/ReportPrinting.h"
#include "reports/engine/TableDocument.h"
#include "reports/window/TabeleZaStampu.h"
#include "reports/window/frmIzvestaji.h"
#include "testsupport/ScriptedMessageService.h"
#include "ui/grid/StampaTabele.h"

#include <QtCore/QTemporaryDir>
#include <QtWidgets/QApplication>
#include <QtTest/QTest>

#include <set>

using namespace vrk;
using namespace vrk::reports;
using vrk::test::ScriptedMessageService;

namespace {

// A grid of generated cells for the tests to print. The model is declared before the grid, so it
// is destroyed after it; the grid is given only a pointer to it. Cell texts and captions count
// from one: row index 2, column index 1 holds "r3k2" under the caption "K2".
struct Mreza
{
    ArrayModel model;
    DataGrid grid;
    Mreza(int kolone, int redovi)
    {
        // The bounds are inclusive, hence the minus one: 4 columns and 3 rows give rows 0 to 2 and
        // columns 0 to 3.
        model.redim(0, redovi - 1, 0, kolone - 1);
        for (int r = 0; r < redovi; ++r)
            for (int c = 0; c < kolone; ++c)
                model.setValue(r, c, QStringLiteral("r%1k%2").arg(r + 1).arg(c + 1));
        // Nothing here adds columns by hand, so the model is set before any column is addressed.
        grid.setModel(&model);
        for (int c = 0; c < kolone; ++c) {
            grid.column(c)->setCaption(QStringLiteral("K%1").arg(c + 1));
            // Printed widths are 1.4 times the grid's, so each of these columns comes out 1400
            // wide unless the table is shrunk to the page.
            grid.column(c)->setWidth(1000);
        }
    }
};

// Left and right edge of the table: its vertical lines.
std::vector<double> vertikale(const Document& doc, int strana = 0)
{
    // The set sorts the positions from left to right and merges repeated ones; rounding to whole
    // units lets pieces of the same edge count once. A table of n columns therefore gives n + 1
    // values.
    std::set<double> xs;
    for (const PageItem& i : doc.pages[size_t(strana)].items)
        if (i.kind == PageItem::Line && qFuzzyCompare(i.rect.left(), i.rect.right()))
            xs.insert(std::round(i.rect.left()));
    return {xs.begin(), xs.end()};
}

// The same for the horizontal lines of one page, sorted from top to bottom, so the difference
// between two neighbours is the height of one row.
std::vector<double> horizontale(const Document& doc, int strana)
{
    std::set<double> ys;
    for (const PageItem& i : doc.pages[size_t(strana)].items)
        if (i.kind == PageItem::Line && qFuzzyCompare(i.rect.top(), i.rect.bottom()))
            ys.insert(std::round(i.rect.top()));
    return {ys.begin(), ys.end()};
}

// Measured on the first page only, from the outermost vertical lines; a page without such lines
// counts as width 0.
double sirinaTabele(const Document& doc)
{
    const auto v = vertikale(doc);
    return v.empty() ? 0 : v.back() - v.front();
}

double stampljivaSirina(const PageSetup& p)
{
    return p.pageWidth() - p.marginLeft - p.marginRight;
}

// Builds a recordset in memory with the given number of rows, all sharing one memo text. The
// fields are appended before it is opened and the rows added afterwards; 0 rows gives an open,
// empty recordset.
std::unique_ptr<ado::Recordset> artikli(int redova, const QString& opis = QStringLiteral("Kratko"))
{
    auto rs = std::make_unique<ado::Recordset>();
    rs->appendField(QStringLiteral("Sifra"), 3);
    rs->appendField(QStringLiteral("Naziv"), 202, 40);
    rs->appendField(QStringLiteral("Cena"), 6);
    rs->appendField(QStringLiteral("Opis"), 203);
    rs->open();
    for (int i = 1; i <= redova; ++i) {
        rs->addNew();
        rs->setValue(0, i);
        rs->setValue(1, QStringLiteral("Artikal %1").arg(i));
        rs->setValue(2, QVariant::fromValue(Money::fromDouble(i * 1.25)));
        rs->setValue(3, opis);
        // a row held in memory only
        (void)rs->update();
    }
    // Rendering starts at the current row, as the "at its end" case below shows, so the cursor
    // must go back to the first row or the table would miss rows.
    rs->moveFirst();
    return rs;
}

// Takes the printer's place for as long as it lives, counting the print jobs and keeping the last
// document. The hook is static, so it also catches windows the test never sees.
struct UhvatiStampu
{
    int puta = 0;
    std::shared_ptr<Document> poslednji;
    UhvatiStampu()
    {
        frmIzvestaji::postaviStampac([this](const Document& d, int, bool) {
            ++puta;
            // A copy is kept because the printing window, and its document with it, may be gone
            // when the test looks.
            poslednji = std::make_shared<Document>(d);
            return true;
        });
    }
    // The hook holds a pointer to this object, so it has to be removed before the object goes.
    ~UhvatiStampu() { frmIzvestaji::postaviStampac(nullptr); }
};

} // namespace

// Qt Test runs the private slots in the order they are declared. A slot ending in _data fills the
// table for the slot of the same name, which then runs once per row.
class TstPlainTables : public QObject
{
    Q_OBJECT
    QTemporaryDir m_dir;

private slots:
    // Runs once before the other slots, so data and settings looked up through the XDG paths land
    // in the temporary directory and not in the user's own.
    void initTestCase()
    {
        qputenv("XDG_DATA_HOME", m_dir.filePath(QStringLiteral("data")).toUtf8());
        qputenv("XDG_CONFIG_HOME", m_dir.filePath(QStringLiteral("config")).toUtf8());
    }

    void widthsRoundHalfToEven()
    {
        // 1001 times 1.4 is 1401.4, which rounds to 1401.
        QCOMPARE(sirinaKoloneZaStampu(1000), 1400.0);
        QCOMPARE(sirinaKoloneZaStampu(1001), 1401.0);
        // Only exact halves go to the even neighbour: 1400.5 goes down to 1400, 1401.5 up to 1402.
        QCOMPARE(zaokruziNaParno(1400.5), 1400.0);
        QCOMPARE(zaokruziNaParno(1401.5), 1402.0);
        QCOMPARE(zaokruziNaParno(1401.4), 1401.0);
    }

    // Hidden columns leave the captions, formats, body and footers in line;
    // alignment marks and the no-wrap mark follow each column.
    void gridColumnsAsShown()
    {
        Mreza m(4, 3);
        m.grid.column(0)->setVisible(false);
        m.grid.column(1)->setAlignment(DataGridColumn::Right);
        m.grid.column(1)->setWordWrap(true);
        m.grid.column(2)->setAlignment(DataGridColumn::Center);
        m.grid.column(3)->setAlignment(DataGridColumn::General);
        m.grid.column(3)->setWidth(500);
        const GridZaStampu t = procitajGrid(m.grid);
        // One entry per visible column: > right, ^ centred, < left, then ~ where the text does not
        // wrap, then the width. K2 wraps and so has no ~; K4 has General alignment, which comes
        // out left here, and 500 times 1.4 gives 700.
        QCOMPARE(t.format, QStringLiteral(">1400|^~1400|<~700"));
        QCOMPARE(t.zaglavlja, (QStringList{"K2", "K3", "K4"}));
        QCOMPARE(t.redovi.size(), 3);
        QCOMPARE(t.redovi[2], (QStringList{"r3k2", "r3k3", "r3k4"}));
        QVERIFY(!t.imaPodnozje);
    }

    void footerRowOnlyWithFooterTexts_data()
    {
        QTest::addColumn<bool>("prikazano");
        QTest::addColumn<QString>("tekst");
        QTest::addColumn<bool>("red");
        QTest::newRow("shown, all empty") << true << QString() << false;
        QTest::newRow("shown, one text") << true << QStringLiteral("Ukupno") << true;
        QTest::newRow("text, footers hidden") << false << QStringLiteral("Ukupno") << false;
        // "#hidden" is a marker for the test below, not a footer text: it puts the text in a
        // hidden column, which must not bring up a footer row.
        QTest::newRow("text only in a hidden column") << true << QStringLiteral("#hidden") << false;
    }
    void footerRowOnlyWithFooterTexts()
    {
        QFETCH(bool, prikazano);
        QFETCH(QString, tekst);
        QFETCH(bool, red);
        Mreza m(3, 2);
        m.grid.setColumnFooters(prikazano);
        if (tekst == QLatin1String("#hidden")) {
            m.grid.column(0)->setVisible(false);
            m.grid.column(0)->setFooterText(QStringLiteral("Ukupno"));
        } else {
            // Column 2 is the last visible one, so its text is expected as the last entry of the
            // footer.
            m.grid.column(2)->setFooterText(tekst);
        }
        const GridZaStampu t = procitajGrid(m.grid);
        QCOMPARE(t.imaPodnozje, red);
        // Looked at only when a footer is expected, since last() must not be called on an empty
        // list.
        if (red)
            QCOMPARE(t.podnozje.last(), tekst);
    }

    // The footer row is the table's last row: its texts are on the page.
    void footerRowPrinted()
    {
        ScriptedMessageService poruke;
        Mreza m(3, 2);
        m.grid.setColumnFooters(true);
        m.grid.column(2)->setFooterText(QStringLiteral("Ukupno: 99"));
        frmIzvestaji f;
        // The third argument true sends the table to the screen, so no printer is needed; 0 leaves
        // the orientation to the column count.
        f.PrintTable(&m.grid, QStringLiteral("Naslov"), true, 0, QString());
        const Document& doc = *f.document();
        QCOMPARE(doc.find(QStringLiteral("Ukupno: 99")).size(), size_t(1));
        QCOMPARE(doc.find(QStringLiteral("Strana 1")).size(), size_t(1));
        QVERIFY(poruke.shown().isEmpty());
    }

    void orientation_data()
    {
        QTest::addColumn<int>("kolone");
        QTest::addColumn<int>("orjentacija");
        QTest::addColumn<bool>("polozeno");
        QTest::newRow("15 columns keep portrait") << 15 << 0 << false;
        QTest::newRow("16 columns turn the page") << 16 << 0 << true;
        QTest::newRow("landscape asked") << 3 << 1 << true;
        QTest::newRow("any non-zero is landscape") << 3 << -1 << true;
    }
    void orientation()
    {
        QFETCH(int, kolone);
        QFETCH(int, orjentacija);
        QFETCH(bool, polozeno);
        ScriptedMessageService poruke;
        Mreza m(kolone, 2);
        frmIzvestaji f;
        f.PrintTable(&m.grid, QStringLiteral("Naslov"), true, orjentacija, QString());
        const Page& p = f.document()->pages.at(0);
        // Read from the finished page and not from a setting, so it shows that the page itself was
        // turned.
        QCOMPARE(p.width > p.height, polozeno);
    }

    // A grid wider than the page is shrunk to 95 % of the printable width; a
    // narrower one keeps its widths.
    void gridFitsOnlyWhenWider()
    {
        ScriptedMessageService poruke;
        {
            // Three columns take 4200, which fits, so the widths stay exact.
            Mreza m(3, 2);
            frmIzvestaji f;
            f.PrintTable(&m.grid, QString(), true, 0, QString());
            QCOMPARE(sirinaTabele(*f.document()), 3 * 1400.0);
        }
        {
            // Twelve columns would take 16800, wider than the page, yet they are too few to turn
            // it to landscape. The tolerance of 2 covers the rounded edges.
            Mreza m(12, 2);
            frmIzvestaji f;
            f.PrintTable(&m.grid, QString(), true, 0, QString());
            QVERIFY(qAbs(sirinaTabele(*f.document()) - 0.95 * stampljivaSirina(f.dokument().page)) < 2);
        }
    }

    // Without title and description only the empty line stands before the
    // table; both given, both printed.
    void titleAndDescription()
    {
        ScriptedMessageService poruke;
        Mreza m(2, 1);
        frmIzvestaji f;
        f.PrintTable(&m.grid, QStringLiteral("Lager lista"), true, 0, QStringLiteral("Magacin 1"));
        QCOMPARE(f.document()->find(QStringLiteral("Lager lista")).size(), size_t(1));
        QCOMPARE(f.document()->find(QStringLiteral("Magacin 1")).size(), size_t(1));
        frmIzvestaji prazan;
        prazan.PrintTable(&m.grid, QString(), true, 0, QString());
        const auto& items = prazan.document()->pages.at(0).items;
        const auto prviTekst = std::find_if(items.begin(), items.end(), [](const PageItem& i) {
            return i.kind == PageItem::Text && i.text == QLatin1String("K1");
        });
        QVERIFY(prviTekst != items.end());
        // No text may stand higher than the caption row; the 1 allows for rounding. Text below it,
        // such as the page number, does not matter.
        for (const PageItem& i : items)
            if (i.kind == PageItem::Text && !i.text.isEmpty())
                QVERIFY2(i.rect.top() >= prviTekst->rect.top() - 1, qPrintable(i.text));
    }

    // 40,000 rows all printed, the table spanning 95 % of the printable
    // width; the memo column is 2.5 in against the currency column's 850.
    void recordsetSpansAllRowsAndWidth()
    {
        auto rs = artikli(40000);
        Document doc;
        TableDocument vp(doc);
        vp.font.size = 7;
        vp.start();
        RenderRecordset(vp, *rs, 0);
        vp.end();
        QVERIFY(rs->eof());
        QCOMPARE(doc.find(QStringLiteral("Artikal 40000")).size(), size_t(1));
        QCOMPARE(doc.find(QStringLiteral("Artikal 1")).front().page, 0);
        const auto v = vertikale(doc);
        // Four columns have five vertical edges.
        QCOMPARE(v.size(), size_t(5));
        QVERIFY(qAbs((v.back() - v.front()) - 0.95 * stampljivaSirina(vp.page)) < 2);
        const double cena = v[3] - v[2];
        const double opis = v[4] - v[3];
        const double sifra = v[1] - v[0];
        // Shrinking to the page scales all columns alike, so ratios are compared instead of
        // widths: 2.5 in is 3600 units at 1440 to the inch, and 3600 / 850 is about 4.24.
        QVERIFY(qAbs(opis / cena - 3600.0 / 850.0) < 0.01);
        QVERIFY(qAbs(sifra / cena - 720.0 / 850.0) < 0.01);
    }

    // The short text column comes out at 500 and the long one at 3600, the same as a memo column.
    // The currency column's 850 is again the measure.
    void recordsetTextWidthsBounded()
    {
        Document doc;
        TableDocument vp(doc);
        vp.font.size = 7;
        auto rs = std::make_unique<ado::Recordset>();
        rs->appendField(QStringLiteral("A"), 202, 10);
        rs->appendField(QStringLiteral("B"), 202, 250);
        rs->appendField(QStringLiteral("C"), 6);
        rs->open();
        rs->addNew();
        rs->setValue(0, QStringLiteral("x"));
        rs->setValue(1, QString(200, QLatin1Char('W')));
        rs->setValue(2, QVariant::fromValue(Money::fromDouble(1)));
        // a row held in memory only
        (void)rs->update();
        rs->moveFirst();
        vp.start();
        RenderRecordset(vp, *rs, 0);
        vp.end();
        const auto v = vertikale(doc);
        QCOMPARE(v.size(), size_t(4));
        const double cena = v[3] - v[2];
        QVERIFY(qAbs((v[1] - v[0]) / cena - 500.0 / 850.0) < 0.01);
        QVERIFY(qAbs((v[2] - v[1]) / cena - 3600.0 / 850.0) < 0.01);
    }

    void recordsetWithoutRowsGivesNoTable_data()
    {
        QTest::addColumn<int>("slucaj");
        QTest::newRow("empty") << 0;
        QTest::newRow("at its end") << 1;
        QTest::newRow("closed") << 2;
    }
    void recordsetWithoutRowsGivesNoTable()
    {
        QFETCH(int, slucaj);
        auto rs = artikli(slucaj == 0 ? 0 : 3);
        if (slucaj == 1)
            while (!rs->eof())
                rs->moveNext();
        if (slucaj == 2)
            rs->close();
        Document doc;
        TableDocument vp(doc);
        vp.start();
        RenderRecordset(vp, *rs, 0);
        vp.end();
        // The document still has its one page; only the table is missing.
        QCOMPARE(doc.pageCount(), 1);
        QVERIFY(vertikale(doc).empty());
    }

    // maxh cuts tall rows (a long memo wraps to many lines); 0 leaves them.
    void maxRowHeight()
    {
        const QString dugo = QStringLiteral("reč ").repeated(200);
        // Each call fills a fresh recordset, because rendering leaves the cursor at the end and a
        // second run would give no table.
        auto pravi = [&](double maxh) {
            auto rs = artikli(20, dugo);
            auto doc = std::make_shared<Document>();
            TableDocument vp(*doc);
            vp.font.size = 7;
            vp.start();
            RenderRecordset(vp, *rs, maxh);
            vp.end();
            return doc;
        };
        const auto slobodno = pravi(0);
        const auto odseceno = pravi(300);
        QVERIFY(slobodno->pageCount() > odseceno->pageCount());
        const auto y = horizontale(*odseceno, 0);
        // Starts at 2 to leave out the first band, the caption row; 301 is the limit of 300 plus 1
        // for rounding.
        for (size_t i = 2; i < y.size(); ++i)
            QVERIFY2(y[i] - y[i - 1] <= 301, qPrintable(QString::number(y[i] - y[i - 1])));
        const auto ys = horizontale(*slobodno, 0);
        // The first body row must exceed 300 when uncut, otherwise the check above would prove
        // nothing about the cutting.
        QVERIFY(ys[2] - ys[1] > 300);
    }

    void recordsetWindowPage()
    {
        ScriptedMessageService poruke;
        auto rs = artikli(5);
        frmIzvestaji f;
        f.PrintRecordset(rs.get(), QStringLiteral("Artikli"), true, 1);
        const Document& doc = *f.document();
        // Four columns alone would stay portrait; the orientation argument 1 turns the page.
        QVERIFY(doc.pages.at(0).width > doc.pages.at(0).height);
        QCOMPARE(doc.find(QStringLiteral("Artikli")).size(), size_t(1));
        QCOMPARE(doc.find(QStringLiteral("Artikal 5")).size(), size_t(1));
        QVERIFY(f.isVisible());
    }

    // Printing without a printer: the message and nothing else; the screen
    // works without one.
    void noPrinter()
    {
        if (hasPrinter())
            QSKIP("this computer has a printer");
        ScriptedMessageService poruke;
        Mreza m(2, 2);
        frmIzvestaji f;
        f.PrintTable(&m.grid, QStringLiteral("Naslov"), false, 0, QString());
        QCOMPARE(poruke.texts(), QStringList{porukaNemaStampaca()});
        QCOMPARE(f.document()->pageCount(), 0);
        // Cleared so that the next check sees only the message of its own call.
        poruke.clear();
        auto rs = artikli(2);
        f.PrintRecordset(rs.get(), QString(), false, 0);
        QCOMPARE(poruke.texts(), QStringList{porukaNemaStampaca()});
        poruke.clear();
        // The same window is used again, which shows that a refused print leaves it usable.
        f.PrintTable(&m.grid, QStringLiteral("Naslov"), true, 0, QString());
        QVERIFY(poruke.shown().isEmpty());
        QCOMPARE(f.document()->pageCount(), 1);
    }

    // The grid tool's print command reaches the report window; printed
    // documents go to the printer, and the window is not left behind.
    void gridToolHandsOver()
    {
        ScriptedMessageService poruke;
        UhvatiStampu stampa;
        // Connects the grid tool to the report window, so it has to come before the first print
        // command.
        registrujStampuTabela();
        Mreza m(3, 4);
        QVERIFY(MojModulGrid::StampajTabelu(&m.grid, QStringLiteral("Kupci"), false, 0, QString()));
        QCOMPARE(stampa.puta, 1);
        QCOMPARE(stampa.poslednji->find(QStringLiteral("Kupci")).size(), size_t(1));
        // The last cell of the grid, 3 columns by 4 rows, so the whole body arrived.
        QCOMPARE(stampa.poslednji->find(QStringLiteral("r4k3")).size(), size_t(1));
        auto rs = artikli(3);
        MojModul::StampajRecordset(rs.get(), QStringLiteral("Artikli"), false, 0);
        QCOMPARE(stampa.puta, 2);
        QCOMPARE(stampa.poslednji->find(QStringLiteral("Artikal 3")).size(), size_t(1));
        QVERIFY(poruke.shown().isEmpty());
        // This list includes hidden windows too, so finding none means the report window was
        // destroyed and not merely hidden.
        const auto ostali = QApplication::topLevelWidgets();
        QVERIFY(std::none_of(ostali.begin(), ostali.end(), [](QWidget* w) { return qobject_cast<frmIzvestaji*>(w); }));
        // Undoes the registration above, which would otherwise stay in force after this test.
        MojModulGrid::postaviStampacTabele(nullptr);
    }
};

VRK_TEST_MAIN(TstPlainTables)
#include "tst_plainTables.moc"
