/*
 * Turns a grid into pages of plain strings and then paints those pages on a printer. pages()
 * readies the printer, measures in its pixels and cuts the rows into pages; printPages() measures
 * the same prepared printer again and hands the wanted pages to paintPage(), so cutting and
 * painting agree on every height. printDirect() makes its own printer and passes it through a hook
 * shared by all GridPrinter objects, while preview() leaves the printing to a window. Failures
 * stay in the object as a text and a number.
 */
#include "platform/grid/GridPrinter.h"
#include "platform/grid/DataGrid.h"
#include "platform/grid/DataGridColumn.h"
#include "platform/grid/GridPrintPreview.h"

#include <QtCore/QAbstractItemModel>
#include <QtGui/QFontMetricsF>
#include <QtGui/QPainter>
#include <QtPrintSupport/QPrinter>
#include <QtPrintSupport/QPrinterInfo>

#include <cmath>

namespace vrk {

namespace {
// One hook for the whole program, built at first use and empty until setPrinterSetup() fills it.
GridPrinter::PrinterSetup& printerSetup()
{
    static GridPrinter::PrinterSetup s;
    return s;
}

// Only membership counts here, not order. The numbers have gaps: 55 is accepted, 56 is not.
constexpr int kMenuNumbers[] = {0,  30, 28, 29, 52, 1,  2,  3,  4,  5,  6,  57, 7,  8,  9,  10, 11,
                                12, 13, 14, 15, 16, 17, 18, 19, 20, 55, 21, 22, 23, 24, 25, 26, 27};
} // namespace

// Measurements in the printer's own pixels, so they hold only for the printer, orientation and
// margins they were taken with. paintPage() needs the sizes and columns; firstRow and rows serve
// only the cutting in pages() and stay empty in printPages().
struct GridPrinter::Layout
{
    // Grid column numbers of the visible columns. widths runs parallel to it, as do a page's
    // captions, cells and alignments: position i is the i-th printed column, not grid column i.
    QList<int> columns;
    QList<double> widths;
    QRectF page;
    double titleHeight = 0;
    double headHeight = 0;
    double rowHeight = 0;
    double footHeight = 0;
    QList<int> firstRow; // the first grid row of each page
    int rows = 0;
};

// The grid is not owned and may be null, which printPages() reports as an error. The title font is
// a copy taken now, so a later change of the grid's font alters the rows and footer but not the
// title.
GridPrinter::GridPrinter(DataGrid* grid) : m_grid(grid)
{
    m_headerFont = grid ? grid->font() : QFont();
    m_headerFont.setPointSizeF(16);
}

GridPrinter::~GridPrinter() = default;

void GridPrinter::setMargins(int left, int top, int right, int bottom)
{
    m_margins[0] = left;
    m_margins[1] = top;
    m_margins[2] = right;
    m_margins[3] = bottom;
}

bool GridPrinter::isMenuTextNumber(int number)
{
    return std::find(std::begin(kMenuNumbers), std::end(kMenuNumbers), number) != std::end(kMenuNumbers);
}

// An unknown number is refused and nothing is stored; a known one replaces its earlier text.
bool GridPrinter::setMenuText(int number, const QString& text)
{
    if (!isMenuTextNumber(number))
        return false;
    m_texts[number] = text;
    return true;
}

// A number never set gives an empty string, the same as one set to an empty text.
QString GridPrinter::menuText(int number) const
{
    const auto it = m_texts.find(number);
    return it == m_texts.end() ? QString() : it->second;
}

void GridPrinter::setPrinterSetup(PrinterSetup setup)
{
    printerSetup() = std::move(setup);
}

// Without a hook the printer is left as it came.
void GridPrinter::setupPrinter(QPrinter& printer)
{
    if (printerSetup())
        printerSetup()(printer);
}

// The replacements are case-sensitive, which keeps the two tokens apart. On page 2 of 5, "\p / \P"
// becomes "2 / 5"; with page counting off the second token simply vanishes.
QString GridPrinter::footerText(int page, int pages) const
{
    QString t = m_footer;
    t.replace(QLatin1String("\\p"), QString::number(page));
    t.replace(QLatin1String("\\P"), m_countPages ? QString::number(pages) : QString());
    return t;
}

void GridPrinter::prepare(QPrinter& printer)
{
    printer.setPageOrientation(m_landscape ? QPageLayout::Landscape : QPageLayout::Portrait);
    // A point is 20 twips, so the default 720 becomes 36 points, half an inch.
    printer.setPageMargins(QMarginsF(m_margins[0] / 20.0, m_margins[1] / 20.0, m_margins[2] / 20.0,
                                     m_margins[3] / 20.0),
                           QPageLayout::Point);
    if (m_copies > 0)
        printer.setCopyCount(m_copies);
    printer.setDocName(m_caption.isEmpty() ? m_header : m_caption);
}

namespace {
// The grid's layout on one kind of page: visible columns by their widths
// (narrowed together when they are wider than the page), rows per page.
void measure(const DataGrid* grid, QPrinter& printer, const QFont& headerFont, bool title, bool repeat,
             double& titleH, double& headH, double& rowH, double& footH, QList<int>& cols, QList<double>& widths,
             QRectF& page)
{
    const int res = printer.resolution();
    // The rectangle starts at 0,0 because the painter's origin is already the corner inside the
    // margins; only the size of the printable area is needed.
    page = QRectF(QPointF(0, 0), printer.pageLayout().paintRectPixels(res).size());
    QFontMetricsF body(grid->font(), &printer);
    QFontMetricsF head(headerFont, &printer);
    rowH = body.height() * 1.3;
    for (int c = 0; c < grid->columnCount(); ++c) {
        const DataGridColumn* col = grid->column(c);
        if (!col->isVisible())
            continue;
        cols << c;
        // Column widths are in twips, 1440 to the inch: 2880 at 600 dpi gives 1200 pixels.
        widths << col->width() * double(res) / 1440.0;
        // One height serves all rows, so it must fit the tallest font among the visible columns.
        rowH = std::max(rowH, QFontMetricsF(col->font(), &printer).height() * 1.3);
    }
    double total = 0;
    for (double w : widths)
        total += w;
    // Columns keep their proportions: with 10000 pixels on a page of 8000, each shrinks to 0.8 of
    // its width. Narrower grids are not stretched.
    if (total > page.width() && total > 0)
        for (double& w : widths)
            w *= page.width() / total;
    titleH = title ? head.height() * 1.5 : 0;
    headH = rowH;
    footH = body.height() * 1.8;
    Q_UNUSED(repeat);
}
} // namespace

QList<GridPrinter::Page> GridPrinter::pages(QPrinter& printer)
{
    prepare(printer);
    Layout l;
    measure(m_grid, printer, m_headerFont, !m_header.isEmpty(), m_repeatHeaders, l.titleHeight, l.headHeight,
            l.rowHeight, l.footHeight, l.columns, l.widths, l.page);
    l.rows = m_grid->rowCount();
    int row = 0;
    // The body runs at least once, so an empty grid still gives one page with title, headings and
    // footer.
    do {
        l.firstRow << row;
        const bool heads = m_repeatHeaders || l.firstRow.size() == 1;
        // Must subtract exactly what paintPage() draws besides rows. With height 1000, no title,
        // headings 50, footer 70 and rows of 40, the first page has room for 880, or 22 rows;
        // without repeated headings later pages have 930, or 23, so pages start at rows 0, 22 and
        // 45.
        const double room = l.page.height() - l.titleHeight - (heads ? l.headHeight : 0) - l.footHeight;
        // At least one row per page, or a page too low for any row would keep the loop from ever
        // ending.
        row += std::max(1, int(std::floor(room / l.rowHeight)));
    } while (row < l.rows);
    // The cutting is finished before any page is built, since every footer may need the total.
    const int count = int(l.firstRow.size());
    QList<Page> out;
    const QAbstractItemModel* m = m_grid->viewModel();
    for (int p = 0; p < count; ++p) {
        Page page;
        page.header = m_header;
        if (m_repeatHeaders || p == 0)
            for (int c : l.columns)
                page.captions << m_grid->column(c)->caption();
        const int last = p + 1 < count ? l.firstRow.at(p + 1) : l.rows;
        // The page's first row decides the alignment for the whole column on that page.
        for (int c : l.columns) {
            // Numbers to the right where the column leaves it to the values.
            const QVariant a = l.firstRow.at(p) < l.rows ? m->data(m->index(l.firstRow.at(p), c), Qt::TextAlignmentRole)
                                                         : QVariant();
            page.alignments << (a.isValid() ? a.toInt() : int(Qt::AlignLeft));
        }
        for (int r = l.firstRow.at(p); r < last; ++r) {
            QStringList cells;
            for (int c : l.columns)
                cells << m->data(m->index(r, c), Qt::DisplayRole).toString();
            page.rows << cells;
        }
        page.footer = footerText(p + 1, count);
        out << page;
    }
    return out;
}

bool GridPrinter::print(QPrinter& printer)
{
    return printPages(printer, 1, -1);
}

bool GridPrinter::printPages(QPrinter& printer, int from, int to)
{
    m_error.clear();
    m_errorNumber = NoError;
    if (!m_grid) {
        m_error = QStringLiteral("Nema tabele za štampu.");
        m_errorNumber = PrinterNotReady;
        return false;
    }
    // Has to come before measure(): it sets orientation and margins, which decide the page size
    // measured below.
    const QList<Page> all = pages(printer);
    Layout l;
    measure(m_grid, printer, m_headerFont, !m_header.isEmpty(), m_repeatHeaders, l.titleHeight, l.headHeight,
            l.rowHeight, l.footHeight, l.columns, l.widths, l.page);
    // Both a negative end and one past the last page mean the last page.
    if (to < 0 || to > all.size())
        to = int(all.size());
    from = std::max(1, from);
    QPainter painter;
    if (!painter.begin(&printer)) {
        m_error = QStringLiteral("Štampač nije spreman za štampu.");
        m_errorNumber = PrinterNotReady;
        return false;
    }
    bool first = true;
    for (int i = from; i <= to; ++i) {
        // begin() has already opened the first sheet, so a new one is asked for only between
        // pages.
        if (!first && !printer.newPage()) {
            m_error = QStringLiteral("Štampač nije prihvatio novu stranu.");
            m_errorNumber = PageRefused;
            painter.end();
            return false;
        }
        first = false;
        paintPage(painter, l, all.at(i - 1));
    }
    painter.end();
    return true;
}

void GridPrinter::paintPage(QPainter& p, const Layout& l, const Page& page)
{
    double y = 0;
    if (!page.header.isEmpty()) {
        p.setFont(m_headerFont);
        p.setPen(Qt::black);
        p.drawText(QRectF(0, 0, l.page.width(), l.titleHeight), Qt::AlignCenter, page.header);
        y += l.titleHeight;
    }
    // The left edge is the sum of the widths before column i; i is the printed position.
    auto cellRect = [&](int i, double top, double h) {
        double x = 0;
        for (int k = 0; k < i; ++k)
            x += l.widths.at(k);
        return QRectF(x, top, l.widths.at(i), h);
    };
    const double pad = l.rowHeight * 0.1;
    if (!page.captions.isEmpty()) {
        for (int i = 0; i < l.columns.size(); ++i) {
            const DataGridColumn* col = m_grid->column(l.columns.at(i));
            const QRectF r = cellRect(i, y, l.headHeight);
            // Fill, then frame, then text: a later fill would cover the frame and the caption.
            p.fillRect(r, col->headBackColor().isValid() ? col->headBackColor() : QColor(Qt::white));
            p.setPen(Qt::black);
            p.drawRect(r);
            QFont f = col->font();
            f.setBold(true);
            p.setFont(f);
            p.setPen(col->headForeColor().isValid() ? col->headForeColor() : QColor(Qt::black));
            p.drawText(r.adjusted(pad, 0, -pad, 0), Qt::AlignCenter,
                       QFontMetricsF(f, p.device()).elidedText(page.captions.at(i), Qt::ElideRight, r.width() - 2 * pad));
        }
        // Moves down only when headings were drawn, matching the room pages() left for them.
        y += l.headHeight;
    }
    for (const QStringList& cells : page.rows) {
        for (int i = 0; i < l.columns.size(); ++i) {
            const DataGridColumn* col = m_grid->column(l.columns.at(i));
            const QRectF r = cellRect(i, y, l.rowHeight);
            if (col->backColor().isValid())
                p.fillRect(r, col->backColor());
            p.setPen(Qt::black);
            p.drawRect(r);
            p.setFont(col->font());
            p.setPen(col->foreColor().isValid() ? col->foreColor() : QColor(Qt::black));
            // Only the horizontal part is kept, because rows are always centred vertically: right
            // with top becomes right with centre.
            const int align = page.alignments.value(i, Qt::AlignLeft) & Qt::AlignHorizontal_Mask;
            p.drawText(r.adjusted(pad, 0, -pad, 0), align | Qt::AlignVCenter,
                       QFontMetricsF(col->font(), p.device()).elidedText(cells.at(i), Qt::ElideRight, r.width() - 2 * pad));
        }
        y += l.rowHeight;
    }
    if (!page.footer.isEmpty()) {
        p.setFont(m_grid->font());
        p.setPen(Qt::black);
        // Tied to the bottom of the page, not to the last row, so a half-filled page has its
        // footer in the same place.
        p.drawText(QRectF(0, l.page.height() - l.footHeight, l.page.width(), l.footHeight), Qt::AlignCenter,
                   page.footer);
    }
}

bool GridPrinter::printDirect()
{
    QPrinter printer(QPrinter::HighResolution);
    setupPrinter(printer);
    // Checked after the hook has run: output turned to a file needs no installed printer.
    if (printer.outputFormat() == QPrinter::NativeFormat && QPrinterInfo::availablePrinters().isEmpty()) {
        m_error = QStringLiteral("Ni jedan štampač nije instaliran.");
        m_errorNumber = NoPrinter;
        return false;
    }
    return print(printer);
}

bool GridPrinter::preview()
{
    m_error.clear();
    m_errorNumber = NoError;
    GridPrintPreview window(this);
    window.exec();
    // The result of exec() is not used; success means that no error text stands when the window
    // closes.
    return m_error.isEmpty();
}

} // namespace vrk
