#pragma once
// Places blocks of a given height down the pages of a document: breaks the
// page when a block does not fit, leaves room for the page footer, and lays
// detail blocks side by side when the report prints in columns.

#include "reports/engine/Document.h"
#include "reports/engine/Report.h"

#include <QtCore/QPointF>
#include <algorithm>
#include <functional>

namespace vrk::reports {

class Paginator
{
public:
    Paginator(Document& document, const PageSetup& page, const ColumnLayout& columns, double footerHeight);

    // Called when a page begins (page header) and before it is closed (page footer).
    std::function<void()> onPageStart;
    std::function<void()> onPageEnd;

    // Top-left corner (page twips) for a block; starts a page when needed.
    // Detail blocks follow the column layout.
    QPointF place(double height, bool detail, bool breakBefore);
    // Ask for a page break before the next block.
    void breakAfter() { m_breakPending = true; }
    // Whether a block of this height still fits on the current page.
    bool fits(double height) const { return m_document.pages.empty() || m_y + height <= bodyBottom() + 0.5; }
    // The current position down the page (page twips).
    double y() const { return m_y; }
    // Moves the position down without starting a page: the room a block
    // keeps below what it printed; never past the body's bottom.
    void skip(double height)
    {
        m_y = std::min(m_y + std::max(0.0, height), bodyBottom());
        m_rowTop = m_rowBottom = m_y;
    }
    // Page header: at the current position of a fresh page, without breaking.
    QPointF placeHeader(double height);
    // Page footer: at the bottom of the page.
    QPointF placeFooter() const;

    void add(PageItem item) { m_document.pages.back().items.push_back(std::move(item)); }
    void startFirstPage() { newPage(); }
    void finish();

    int pageNumber() const { return int(m_document.pages.size()); }
    double left() const { return m_page.marginLeft; }
    double printableWidth() const { return m_page.pageWidth() - m_page.marginLeft - m_page.marginRight; }
    double columnWidth() const { return m_columnWidth; }

private:
    void newPage();
    void flushColumns();
    double bodyBottom() const { return m_page.pageHeight() - m_page.marginBottom - m_footerHeight; }

    Document& m_document;
    PageSetup m_page;
    ColumnLayout m_columns;
    double m_footerHeight;
    double m_columnWidth;
    double m_y = 0;
    bool m_atTop = true;
    bool m_breakPending = false;
    bool m_inCallback = false;
    // Columns: the current column, the top of the current row (across) or
    // of the columns (down), and how far any column went.
    int m_column = 0;
    double m_rowTop = 0;
    double m_rowBottom = 0;
    size_t m_itemsHint = 0;
};

} // namespace vrk::reports
