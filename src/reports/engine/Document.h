#pragma once
// The page model a rendering produces and every output reads: pages of
// positioned text runs, lines, boxes, pictures and bar patterns, in twips
// from the page's top-left corner.  Fonts and pictures are kept once in
// tables the items point into, so a long report stays small.

#include <QtCore/QByteArray>
#include <QtCore/QLineF>
#include <QtCore/QRectF>
#include <QtCore/QString>
#include <QtGui/QImage>
#include <QtGui/QRgb>
#include <vector>

namespace vrk::reports {

struct PageFont
{
    QString family;
    double size = 9;  // points
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strikeout = false;
    bool operator==(const PageFont&) const = default;
};

struct PageItem
{
    enum Kind : quint8 { Text, Line, Rect, Image, Bars, Mark };
    Kind kind = Text;
    QRectF rect;          // Line: from topLeft to bottomRight
    QString text;         // Text
    qint32 font = -1;     // Text: index into Document::fonts
    qint32 flags = 0;     // Text: Qt alignment and word-wrap flags
    QRgb color = 0xff000000;  // text, line or outline colour
    QRgb fill = 0;            // Rect/Mark: fill colour, 0 (transparent) for none
    double penWidth = 0;      // Line/Rect/Mark outline width, 0 for none
    qint32 image = -1;        // Image: index into Document::images
    // Bars: one byte per module (1 dark, 0 light), barColumns modules a row.
    QByteArray bars;
    qint32 barColumns = 0;
};

struct Page
{
    double width = 0;   // twips
    double height = 0;
    std::vector<PageItem> items;
};

class Document
{
public:
    QString title;
    QString author;
    QString creator;
    std::vector<PageFont> fonts;
    std::vector<QImage> images;
    std::vector<Page> pages;
    // False after a cancelled or failed rendering: outputs refuse it.
    bool complete = true;

    int pageCount() const { return int(pages.size()); }
    int fontIndex(const PageFont& font);
    int imageIndex(const QImage& image);
    void clear();

    // Stands for the page count in texts until the last page is known.
    static QString pageCountMark();
    // Writes the page count into every text that waits for it.
    void resolvePageCount();

    // Pages and text boxes that hold the text (without regard to case).
    struct Hit
    {
        int page = -1;  // 0-based
        QRectF rect;
    };
    std::vector<Hit> find(const QString& text) const;
};

} // namespace vrk::reports
