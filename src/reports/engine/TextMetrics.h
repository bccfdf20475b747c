#pragma once
// Fonts of the page model as Qt fonts in twips: a font's pixel size is its
// point size times 20, so layout and every output (screen, printer, PDF,
// images) share one coordinate system and the same line breaks.

#include "reports/engine/Document.h"

#include <QtGui/QFont>

namespace vrk::reports {

QFont twipsFont(const PageFont& font);
// Height the text needs in a box of the given width with the given flags.
double textHeight(const PageFont& font, const QString& text, double width, int flags);

} // namespace vrk::reports
