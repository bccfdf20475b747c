#pragma once
// Draws pages of the page model with a QPainter whose coordinates are twips
// of the page: the preview, the printer, PDF and page images all use it.

#include "reports/engine/Document.h"

#include <memory>

class QPainter;

namespace vrk::reports {

// Layouts of texts a long document draws again and again (account names,
// dates, round amounts), kept while one painter draws its pages.  A text is
// kept the second time it is met: most texts of a ledger print (row
// numbers, amounts, descriptions) come once.
class TextLayoutCache
{
public:
    TextLayoutCache();
    ~TextLayoutCache();
    TextLayoutCache(const TextLayoutCache&) = delete;
    TextLayoutCache& operator=(const TextLayoutCache&) = delete;

    // Draws the text as QPainter::drawText(rect, flags, text) does, with
    // the painter's font (the document font `font`); false when the text
    // is not one it lays out, and nothing was drawn.
    bool draw(QPainter& painter, int font, const QRectF& rect, int flags, const QString& text);

private:
    struct Private;
    std::unique_ptr<Private> d;
};

// With `layouts`, texts met before are drawn from their kept layout.
void paintPage(QPainter& painter, const Document& document, int pageIndex, TextLayoutCache* layouts = nullptr);
// A page as an image at the given resolution, white behind the drawing.
QImage pageImage(const Document& document, int pageIndex, double dotsPerInch);

} // namespace vrk::reports
