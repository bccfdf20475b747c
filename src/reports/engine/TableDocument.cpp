/*
 * Lays out paragraphs, gaps and tables as page items in a Document, with positions supplied by a
 * Paginator. Calls follow a fixed order: start, then the content, then end, since the paginator
 * exists only in between. The paginator calls back at page start and page end, which is where the
 * header, the footer and the repeated table caption row are drawn. Row heights are measured with
 * the same font, padding and wrapping that drawing uses, so the two must be changed together.
 */
#include "reports/engine/TableDocument.h"
#include "reports/engine/Document.h"
#include "reports/engine/Paginator.h"
#include "reports/engine/TextMetrics.h"
#include "reports/engine/Units.h"

#include <QtGui/QFontMetricsF>

namespace vrk::reports {

namespace {

constexpr double kPad = 45;  // twips between a cell's text and its lines

PageFont pageFont(const FontSpec& f)
{
    return PageFont{f.name, f.size, f.bold, f.italic, f.underline, f.strikeout};
}

int alignFlags(Align a)
{
    switch (a) {
    case Align::Center: return Qt::AlignHCenter;
    case Align::Right: return Qt::AlignRight;
    case Align::Justify: return Qt::AlignJustify;
    case Align::Left: break;
    }
    return Qt::AlignLeft;
}

} // namespace

// Layout state and drawing helpers. Measuring works at any time; whatever places or adds items
// needs pages, which start creates and end drops.
struct TableDocument::Private
{
    Document& doc;
    std::unique_ptr<Paginator> pages;
    TableDocument* q;
    // Not owned, and set only while addTable runs.
    const Table* repeating = nullptr;  // the table whose header repeats on new pages

    Private(Document& d, TableDocument* owner) : doc(d), q(owner) {}

    // Empty text adds no item; the space for it has already been taken by the caller.
    void text(const QRectF& r, const QString& t, const FontSpec& f, int flags)
    {
        if (t.isEmpty())
            return;
        PageItem i;
        i.kind = PageItem::Text;
        i.rect = r;
        i.text = t;
        i.font = doc.fontIndex(pageFont(f));
        i.flags = flags;
        pages->add(std::move(i));
    }

    // The rectangle carries the two end points, so its width or height is zero for straight lines.
    void line(QPointF a, QPointF b)
    {
        PageItem l;
        l.kind = PageItem::Line;
        l.rect = QRectF(a, b);
        l.color = q->lineColor;
        l.penWidth = 10;
        pages->add(std::move(l));
    }

    // One and a half lines of headerFont, or zero when there is no header, which makes pageStart
    // leave it out. The footer is measured with the same font.
    double headerHeight() const { return q->header.isEmpty() ? 0 : QFontMetricsF(twipsFont(pageFont(q->headerFont))).height() * 1.5; }
    double footerHeight() const { return q->footer.isEmpty() ? 0 : QFontMetricsF(twipsFont(pageFont(q->headerFont))).height() * 1.5; }

    // The page header is placed before the caption row, so a table that continues on a new page
    // gets its captions below the header.
    void pageStart()
    {
        const double h = headerHeight();
        if (h > 0) {
            const QPointF at = pages->placeHeader(h);
            // Like the footer: left, centre and right parts, "%d" the page.
            const QStringList parts = q->header.split(QLatin1Char('|'));
            const QString number = QString::number(pages->pageNumber());
            const int flags[] = {Qt::AlignLeft, Qt::AlignHCenter, Qt::AlignRight};
            // Parts beyond the third are ignored. "|%d|" gives just a centred page number, as the
            // empty parts draw nothing.
            for (int i = 0; i < 3 && i < parts.size(); ++i)
                text(QRectF(at.x(), at.y(), pages->printableWidth(), h), QString(parts[i]).replace(QLatin1String("%d"), number),
                     q->headerFont, flags[i] | Qt::AlignTop);
        }
        if (repeating && repeating->hasHeader())
            row(*repeating, 0, true);
    }

    void pageEnd()
    {
        if (q->footer.isEmpty())
            return;
        const QPointF at = pages->placeFooter();
        const QStringList parts = q->footer.split(QLatin1Char('|'));
        const QString number = QString::number(pages->pageNumber());
        // A third of the footer height is half a line. With a line of 200 twips the footer is 300,
        // the text starts 100 down and ends at 300, inside the reserved space.
        const QRectF box(at.x(), at.y() + footerHeight() / 3, pages->printableWidth(), footerHeight());
        const int flags[] = {Qt::AlignLeft, Qt::AlignHCenter, Qt::AlignRight};
        for (int i = 0; i < 3 && i < parts.size(); ++i)
            text(box, QString(parts[i]).replace(QLatin1String("%d"), number), q->headerFont, flags[i] | Qt::AlignTop);
    }

    // A height set by the caller wins as it stands, with no padding added. Otherwise the tallest
    // wrapped cell decides, and never less than one line; cells that do not wrap add nothing.
    double rowHeight(const Table& t, int r) const
    {
        if (t.m_heights[size_t(r)] > 0)
            return t.m_heights[size_t(r)];
        FontSpec f = q->font;
        // Bold text is wider and can wrap into more lines, so it has to be measured as bold.
        f.bold = f.bold || t.m_bold[size_t(r)];
        double h = QFontMetricsF(twipsFont(pageFont(f))).height();
        for (int c = 0; c < t.columns(); ++c) {
            if (!t.m_wrap[size_t(c)])
                continue;
            // Padding comes off both sides: a 1440 twip column leaves 1350 for text. The floor of
            // 1 keeps the width positive in very narrow columns.
            const double w = std::max(1.0, t.m_widths[size_t(c)] - 2 * kPad);
            h = std::max(h, vrk::reports::textHeight(pageFont(f), t.cell(r, c), w, Qt::TextWordWrap));
        }
        // Adds 45 twips in all, so a 240 twip line gives a row of 285.
        return h + 2 * kPad / 2;
    }

    // Draws one row at the place the paginator gives. A repeated row is drawn from inside
    // pageStart and is placed as part of the page header.
    void row(const Table& t, int r, bool repeated)
    {
        const double h = rowHeight(t, r);
        const QPointF at = repeated ? pages->placeHeader(h) : pages->place(h, false, false);
        FontSpec f = q->font;
        f.bold = f.bold || t.m_bold[size_t(r)];
        double x = at.x();
        // Zero means no background. Other colours are made opaque, so one given without alpha is
        // still visible. The fill is added ahead of the lines and text.
        if (t.m_background[size_t(r)]) {
            PageItem b;
            b.kind = PageItem::Rect;
            b.rect = QRectF(at.x(), at.y(), t.totalWidth(), h);
            b.fill = t.m_background[size_t(r)] | 0xff000000;
            pages->add(std::move(b));
        }
        // Each row draws its own top and bottom line, so the table is closed at a page break as
        // well.
        line(QPointF(at.x(), at.y()), QPointF(at.x() + t.totalWidth(), at.y()));
        line(QPointF(at.x(), at.y() + h), QPointF(at.x() + t.totalWidth(), at.y() + h));
        for (int c = 0; c < t.columns(); ++c) {
            const double w = t.m_widths[size_t(c)];
            // The left line of each column; x has reached the right edge after the loop, where the
            // last line is drawn.
            line(QPointF(x, at.y()), QPointF(x, at.y() + h));
            // The wrap flag has to match the test in rowHeight, or text could need more height
            // than the row was given.
            const int flags = alignFlags(t.m_aligns[size_t(c)]) | Qt::AlignVCenter | (t.m_wrap[size_t(c)] ? Qt::TextWordWrap : 0);
            text(QRectF(x + kPad, at.y(), std::max(1.0, w - 2 * kPad), h), t.cell(r, c), f, flags);
            x += w;
        }
        line(QPointF(x, at.y()), QPointF(x, at.y() + h));
    }
};

TableDocument::TableDocument(Document& out) : d(std::make_unique<Private>(out, this))
{
    headerFont.size = 8;
}

TableDocument::~TableDocument() = default;

// The footer height is handed to the paginator here, so footer and headerFont must be set before
// this call. The callbacks have to be attached before startFirstPage, or the first page would miss
// its header.
void TableDocument::start()
{
    d->doc.clear();
    d->pages = std::make_unique<Paginator>(d->doc, page, ColumnLayout{}, d->footerHeight());
    d->pages->onPageStart = [this] { d->pageStart(); };
    d->pages->onPageEnd = [this] { d->pageEnd(); };
    d->pages->startFirstPage();
}

void TableDocument::paragraph(const QString& text)
{
    const double width = printableWidth();
    // Empty text is measured as a space, so an empty paragraph still takes up one blank line.
    const double h = vrk::reports::textHeight(pageFont(font), text.isEmpty() ? QStringLiteral(" ") : text, width, Qt::TextWordWrap);
    const QPointF at = d->pages->place(h, false, false);
    d->text(QRectF(at.x(), at.y(), width, h), text, font, Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap);
}

void TableDocument::skip(double twips)
{
    if (twips <= 0)
        return;
    // A gap that does not fit ends the page; it is not carried over to push
    // the next page's first line down.
    if (d->pages->fits(twips))
        d->pages->place(twips, false, false);
    else
        d->pages->breakAfter();
}

// Each format entry describes one column: an optional alignment sign, an optional ~ against
// wrapping, then the width. The order matters, because a sign placed after ~ would be taken as
// part of the width.
TableDocument::Table TableDocument::table(const QString& format, const QStringList& captions, const QList<QStringList>& body) const
{
    Table t;
    for (const QString& entry : format.split(QLatin1Char('|'))) {
        QString e = entry.trimmed();
        Align a = Align::Left;
        if (e.startsWith(QLatin1Char('<'))) e.remove(0, 1);
        else if (e.startsWith(QLatin1Char('^'))) { a = Align::Center; e.remove(0, 1); }
        else if (e.startsWith(QLatin1Char('>'))) { a = Align::Right; e.remove(0, 1); }
        bool wrap = true;
        if (e.startsWith(QLatin1Char('~'))) {
            wrap = false;
            e.remove(0, 1);
        }
        const auto w = parseLength(e);
        t.m_aligns.push_back(a);
        t.m_wrap.push_back(wrap);
        // A width that cannot be read or is not positive becomes 1440 twips, one inch.
        t.m_widths.push_back(w && *w > 0 ? *w : 1440.0);
    }
    // Captions take row 0, so with captions body row 0 is table row 1 in the row setters.
    t.m_header = !captions.isEmpty();
    if (t.m_header)
        t.m_cells.push_back(captions);
    for (const QStringList& r : body)
        t.m_cells.push_back(r);
    // These run parallel to m_cells and are indexed without checks, so their sizes must match.
    // Zero stands for automatic height and for no background.
    t.m_heights.assign(t.m_cells.size(), 0);
    t.m_bold.assign(t.m_cells.size(), false);
    t.m_background.assign(t.m_cells.size(), 0);
    return t;
}

QString TableDocument::Table::cell(int row, int column) const
{
    // A row with fewer strings than columns gives empty text for the rest; the row index itself
    // must be valid.
    return m_cells[size_t(row)].value(column);
}

void TableDocument::Table::setColumnWidth(int column, double twips)
{
    m_widths[size_t(column)] = std::max(0.0, twips);
}

void TableDocument::Table::setColumnAlign(int column, Align align)
{
    m_aligns[size_t(column)] = align;
}

void TableDocument::Table::setRowHeight(int row, double twips)
{
    // Zero, or a negative value clamped to it, returns the row to automatic height.
    m_heights[size_t(row)] = std::max(0.0, twips);
}

void TableDocument::Table::setRowBold(int row, bool bold)
{
    m_bold[size_t(row)] = bold;
}

void TableDocument::Table::setRowBackground(int row, QRgb colour)
{
    m_background[size_t(row)] = colour;
}

double TableDocument::Table::totalWidth() const
{
    double w = 0;
    for (double c : m_widths)
        w += c;
    return w;
}

// The pointer is cleared at the end because the table belongs to the caller: a later page start
// must not repeat its captions or touch a destroyed table.
void TableDocument::addTable(const Table& t)
{
    d->repeating = &t;
    for (int r = 0; r < t.rows(); ++r)
        d->row(t, r, false);
    d->repeating = nullptr;
}

// Measures a one-row copy whose height is zero, so a height set with setRowHeight is ignored while
// widths, wrapping and bold still count.
double TableDocument::naturalRowHeight(const Table& t, int row) const
{
    Table plain;
    plain.m_cells = {t.m_cells[size_t(row)]};
    plain.m_widths = t.m_widths;
    plain.m_aligns = t.m_aligns;
    plain.m_wrap = t.m_wrap;
    plain.m_heights = {0};
    plain.m_bold = {t.m_bold[size_t(row)]};
    plain.m_background = {0};
    return d->rowHeight(plain, 0);
}

double TableDocument::textWidth(const QString& text) const
{
    return QFontMetricsF(twipsFont(pageFont(font))).horizontalAdvance(text);
}

double TableDocument::textHeight(const QString& text) const
{
    // The huge width and the absent wrap flag give the height of the text left unwrapped.
    return vrk::reports::textHeight(pageFont(font), text, 1e9, 0);
}

double TableDocument::printableWidth() const
{
    return page.pageWidth() - page.marginLeft - page.marginRight;
}

void TableDocument::end()
{
    // Pages are finished while the paginator and its callbacks still exist; more output after this
    // needs a new start, which clears the document.
    d->pages->finish();
    d->pages.reset();
}

} // namespace vrk::reports
