/*
 * Turns a page font into a Qt font whose pixels are twips and measures text with it, so heights
 * come back in twips too.
 */
#include "reports/engine/TextMetrics.h"

#include <QtCore/QHash>
#include <QtGui/QFontMetricsF>
#include <cmath>

namespace vrk::reports {

QFont twipsFont(const PageFont& f)
{
    QFont font(f.family);
    // Size 10 gives 200 pixels; at least 1, as Qt accepts no zero size.
    font.setPixelSize(std::max(1, int(std::lround(f.size * 20))));
    font.setBold(f.bold);
    font.setItalic(f.italic);
    font.setUnderline(f.underline);
    font.setStrikeOut(f.strikeout);
    font.setHintingPreference(QFont::PreferNoHinting);
    font.setStyleStrategy(QFont::ForceOutline);
    return font;
}

double textHeight(const PageFont& f, const QString& text, double width, int flags)
{
    const QFontMetricsF fm(twipsFont(f));
    if (text.isEmpty())
        return fm.height();
    return fm.boundingRect(QRectF(0, 0, width, 1e9), flags, text).height();
}

} // namespace vrk::reports
