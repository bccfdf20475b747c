/*
 * Reads lengths and paper sizes from text and gives them in twips, with an empty optional for
 * input it can't read, so a caller can tell that from a real 0.
 */
#include "reports/engine/Units.h"

#include <QtCore/QLocale>
#include <QtCore/QRegularExpression>

namespace vrk::reports {

std::optional<double> parseLength(const QString& text)
{
    static const QRegularExpression re(QStringLiteral("^\\s*(-?[0-9]+(?:[.,][0-9]+)?)\\s*(mm|cm|in|pt|tw)?\\s*$"),
                                       QRegularExpression::CaseInsensitiveOption);
    const auto m = re.match(text);
    if (!m.hasMatch())
        return std::nullopt;
    bool ok = false;
    // A comma counts as a decimal point and the C locale keeps the machine's settings out: "2,5cm"
    // becomes 2.5, then about 1417 twips.
    const double v = QLocale::c().toDouble(m.captured(1).replace(QLatin1Char(','), QLatin1Char('.')), &ok);
    if (!ok)
        return std::nullopt;
    const QString unit = m.captured(2).toLower();
    if (unit == QLatin1String("mm")) return v * TwipsPerMm;
    if (unit == QLatin1String("cm")) return v * TwipsPerMm * 10;
    if (unit == QLatin1String("in")) return v * TwipsPerInch;
    if (unit == QLatin1String("pt")) return v * TwipsPerPoint;
    // Reached for "tw" and for a bare number, both already in twips.
    return v;
}

std::optional<QSizeF> paperSize(int number)
{
    switch (number) {
    case 1: return QSizeF(12240, 15840);                        // Letter
    case 5: return QSizeF(12240, 20160);                        // Legal
    case 8: return QSizeF(297 * TwipsPerMm, 420 * TwipsPerMm);  // A3
    case 9: return QSizeF(210 * TwipsPerMm, 297 * TwipsPerMm);  // A4
    case 11: return QSizeF(148 * TwipsPerMm, 210 * TwipsPerMm); // A5
    default: return std::nullopt;
    }
}

std::optional<QSizeF> paperSize(const QString& s)
{
    const QString n = s.trimmed().toLower();
    bool isNumber = false;
    const int number = n.toInt(&isNumber);
    // A number is settled here even when its paper is unknown: "7" gives an empty result and is
    // not tried as a name.
    if (isNumber)
        return paperSize(number);
    if (n == QLatin1String("a4")) return paperSize(9);
    if (n == QLatin1String("a3")) return paperSize(8);
    if (n == QLatin1String("a5")) return paperSize(11);
    if (n == QLatin1String("letter")) return paperSize(1);
    if (n == QLatin1String("legal")) return paperSize(5);
    return std::nullopt;
}

} // namespace vrk::reports
