#pragma once
// A document built the way a print control builds one, for printing grids
// and recordsets as plain tables: a header text and a three-part footer on
// every page ("left|centre|right", %d the page number), then paragraphs and
// tables flowing down the pages.  A table comes from a column format list
// ("<~1400|>800|^500": alignment < left, ^ centre, > right; ~ no wrapping;
// the width in twips), a header row and body rows; its rows, columns and
// cells can be adjusted before it is added.  The table header repeats at
// the top of every page the table continues on.

#include "reports/engine/Report.h"

#include <QtCore/QStringList>
#include <memory>

namespace vrk::reports {

class Document;

class TableDocument
{
public:
    explicit TableDocument(Document& out);
    ~TableDocument();

    // Set up before start(); font may change at any time.
    PageSetup page;
    FontSpec font;
    FontSpec headerFont;
    QString header;
    QString footer;
    QRgb lineColor = qRgb(190, 190, 190);

    void start();
    // A paragraph in the current font; long text wraps; "" is an empty line.
    void paragraph(const QString& text);
    // Moves the print position down by a gap (twips); a gap that does not
    // fit on the page ends it, and what follows starts the next page.
    void skip(double twips);

    class Table
    {
    public:
        int rows() const { return int(m_cells.size()); }      // the header row is row 0
        int columns() const { return int(m_widths.size()); }
        bool hasHeader() const { return m_header; }
        QString cell(int row, int column) const;
        double columnWidth(int column) const { return m_widths[size_t(column)]; }
        void setColumnWidth(int column, double twips);
        Align columnAlign(int column) const { return m_aligns[size_t(column)]; }
        void setColumnAlign(int column, Align align);
        bool columnWraps(int column) const { return m_wrap[size_t(column)]; }
        // 0: as high as the text needs.
        double rowHeight(int row) const { return m_heights[size_t(row)]; }
        void setRowHeight(int row, double twips);
        void setRowBold(int row, bool bold);
        void setRowBackground(int row, QRgb colour);
        double totalWidth() const;

    private:
        friend class TableDocument;
        bool m_header = false;
        std::vector<QStringList> m_cells;
        std::vector<double> m_widths;
        std::vector<Align> m_aligns;
        std::vector<bool> m_wrap;
        std::vector<double> m_heights;
        std::vector<bool> m_bold;
        std::vector<QRgb> m_background;  // 0: none
    };

    // A table from a format list, the captions (empty: no header row) and
    // the body rows.  A format entry without a width gets 1440 twips.
    Table table(const QString& format, const QStringList& captions, const QList<QStringList>& body) const;
    void addTable(const Table& table);
    // The height a row takes when none is set: the tallest wrapped cell.
    double naturalRowHeight(const Table& table, int row) const;

    // Measures in the current font.
    double textWidth(const QString& text) const;
    double textHeight(const QString& text = QStringLiteral("Test")) const;
    double printableWidth() const;

    void end();

private:
    struct Private;
    std::unique_ptr<Private> d;
};

} // namespace vrk::reports
