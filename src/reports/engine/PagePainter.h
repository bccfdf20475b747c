#pragma once
// Draws pages of the page model with a QPainter whose coordinates are twips
// of the page: the preview, the printer, PDF and page images all use it.

#include "reports/engine/Document.h"

class QPainter;

namespace vrk::reports {

void paintPage(QPainter& painter, const Document& document, int pageIndex);
// A page as an image at the given resolution, white behind the drawing.
QImage pageImage(const Document& document, int pageIndex, double dotsPerInch);

} // namespace vrk::reports
