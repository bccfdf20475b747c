/*
 * Hands out top-left corners for blocks down the page and appends pages to the document as room
 * runs out. The caller asks place() for a corner, adds its items to the last page, and calls
 * finish() once at the end so that the last page gets its footer as well. Page callbacks run
 * inside newPage() and share the position that the blocks use.
 */
#include "reports/engine/Paginator.h"

namespace vrk::reports {

Paginator::Paginator(Document& document, const PageSetup& page, const ColumnLayout& columns, double footerHeight)
    : m_document(document), m_page(page), m_columns(columns), m_footerHeight(footerHeight)
{
    // The count divides below, so zero or less becomes one column.
    m_columns.count = std::max(1, m_columns.count);
    // Without a set width the columns share what the gaps leave: 9000 printable, 2 columns and a
    // spacing of 300 give 4350 each.
    m_columnWidth = m_columns.width > 0
                        ? m_columns.width
                        : (printableWidth() - m_columns.spacing * (m_columns.count - 1)) / m_columns.count;
}

void Paginator::newPage()
{
    // Runs before the new page is appended, so what the callback adds still lands on the page
    // being closed.
    if (!m_document.pages.empty() && onPageEnd) {
        m_inCallback = true;
        onPageEnd();
        m_inCallback = false;
    }
    Page p;
    p.width = m_page.pageWidth();
    p.height = m_page.pageHeight();
    // Pages of one report hold about as many items as the fullest page so
    // far: room for them at once spares moving every item while the page
    // fills.
    if (!m_document.pages.empty())
        m_itemsHint = std::max(m_itemsHint, m_document.pages.back().items.size());
    p.items.reserve(m_itemsHint);
    m_document.pages.push_back(std::move(p));
    m_y = m_page.marginTop;
    m_atTop = true;
    m_breakPending = false;
    m_column = 0;
    m_rowTop = m_rowBottom = m_y;
    if (onPageStart) {
        m_inCallback = true;
        onPageStart();
        m_inCallback = false;
    }
    // placeHeader() moves only m_y, so the row marks are brought down below the header here.
    m_rowTop = m_rowBottom = m_y;
}

void Paginator::flushColumns()
{
    // A row left unfinished, or columns of unequal length, end at the lowest block, not at m_y.
    if (m_column > 0 || m_rowBottom > m_y) {
        m_y = std::max(m_y, m_rowBottom);
        m_column = 0;
    }
    m_rowTop = m_rowBottom = m_y;
}

QPointF Paginator::place(double height, bool detail, bool breakBefore)
{
    if (m_document.pages.empty())
        newPage();
    const bool columns = detail && m_columns.count > 1;
    const double stride = m_columnWidth + m_columns.spacing;
    if (!columns)
        flushColumns();
    if ((breakBefore || m_breakPending) && !m_atTop) {
        newPage();
    }
    // A break asked for at the top of a page is dropped, which avoids a blank page.
    m_breakPending = false;
    if (!columns) {
        // Half a twip of tolerance absorbs rounding in the sums. A block taller than the body is
        // still placed when m_atTop is set, since a new page would not help it.
        if (m_y + height > bodyBottom() + 0.5 && !m_atTop)
            newPage();
        const QPointF at(m_page.marginLeft, m_y);
        m_y += height;
        m_rowTop = m_rowBottom = m_y;
        m_atTop = false;
        return at;
    }
    if (m_columns.order == ColumnOrder::AcrossThenDown) {
        if (m_column == 0) {
            if (m_y + height > bodyBottom() + 0.5 && !m_atTop)
                newPage();
            m_rowTop = m_y;
            m_rowBottom = m_y + height;
        }
        const QPointF at(m_page.marginLeft + m_column * stride, m_rowTop);
        m_rowBottom = std::max(m_rowBottom, m_rowTop + height);
        m_atTop = false;
        if (++m_column == m_columns.count) {
            m_column = 0;
            m_y = m_rowBottom;
            m_rowTop = m_y;
        }
        return at;
    }
    // Down, then across: fill a column to the bottom, then the next one.
    if (m_y + height > bodyBottom() + 0.5 && !m_atTop) {
        // The next column starts at m_rowTop, below any full-width block above the columns; past
        // the last column a new page resets both.
        if (++m_column < m_columns.count) {
            m_y = m_rowTop;
        } else {
            newPage();
        }
    }
    const QPointF at(m_page.marginLeft + m_column * stride, m_y);
    m_y += height;
    m_rowBottom = std::max(m_rowBottom, m_y);
    m_atTop = false;
    return at;
}

QPointF Paginator::placeHeader(double height)
{
    // m_atTop stays set: a header alone does not count as content to break after.
    const QPointF at(m_page.marginLeft, m_y);
    m_y += height;
    return at;
}

QPointF Paginator::placeFooter() const
{
    return QPointF(m_page.marginLeft, bodyBottom());
}

void Paginator::finish()
{
    // A report without blocks still gets one page with its header and footer.
    if (m_document.pages.empty())
        newPage();
    if (onPageEnd)
        onPageEnd();
}

} // namespace vrk::reports
