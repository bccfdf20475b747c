#include "db/Tekst.h"

namespace MojModul {

QString OdseciNaNul(const QString& text)
{
    const auto nul = text.indexOf(QChar(0));
    return nul < 0 ? text : text.left(nul);
}

void DodajKosuCrtu(QString& path)
{
    while (path.endsWith(QLatin1Char(' ')))
        path.chop(1);
    if (!path.endsWith(QLatin1Char('/')) && !path.endsWith(QLatin1Char('\\')))
        path += QLatin1Char('/');
}

} // namespace MojModul
