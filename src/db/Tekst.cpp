/*
 * Handles each text in a single pass with no state kept between calls: control characters are
 * those below 0x20 and 0x7f.
 */
#include "db/Tekst.h"

namespace MojModul {

QString OdseciNaNul(const QString& text)
{
    const auto nul = text.indexOf(QChar(0));
    return nul < 0 ? text : text.left(nul);
}

bool ImaKontrolniZnak(const QString& text)
{
    for (const QChar c : text)
        if (c.unicode() < 0x20 || c.unicode() == 0x7f)
            return true;
    return false;
}

QString VidljiviZnaci(const QString& text)
{
    QString out = text;
    for (QChar& c : out)
        if (c.unicode() < 0x20 || c.unicode() == 0x7f)
            c = QLatin1Char('?');
    return out;
}

void DodajKosuCrtu(QString& path)
{
    // Blanks go first, so "dir/ " ends with its separator again and no second one is added.
    while (path.endsWith(QLatin1Char(' ')))
        path.chop(1);
    if (!path.endsWith(QLatin1Char('/')) && !path.endsWith(QLatin1Char('\\')))
        path += QLatin1Char('/');
}

} // namespace MojModul
