/*
 * Converts lengths between twips and pixels for each axis, rounding to the nearest whole number
 * and taking 96 dpi when the screen gives none. At 96 dpi 20 twips become 1 pixel, which turns
 * back into 15 twips.
 */
#include "platform/widgets/Twips.h"

#include <QtGui/QGuiApplication>
#include <QtGui/QScreen>
#include <cmath>

namespace vrk {

namespace {
double dpi(bool horizontal)
{
    const QScreen* s = QGuiApplication::primaryScreen();
    if (!s)
        return 96.0;
    const double d = horizontal ? s->logicalDotsPerInchX() : s->logicalDotsPerInchY();
    return d > 0 ? d : 96.0;
}
}

int twipsToPixelsX(int twips) { return int(std::lround(twips * dpi(true) / 1440.0)); }
int twipsToPixelsY(int twips) { return int(std::lround(twips * dpi(false) / 1440.0)); }
int pixelsToTwipsX(int pixels) { return int(std::lround(pixels * 1440.0 / dpi(true))); }
int pixelsToTwipsY(int pixels) { return int(std::lround(pixels * 1440.0 / dpi(false))); }

} // namespace vrk
