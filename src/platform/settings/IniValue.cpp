/*
 * Converts between settings text and typed values, with nullopt for text that does not convert, so
 * a caller can tell a bad entry from a real zero or "no". Yes/no parsing falls back on the number
 * parser and so takes the same decimal marks.
 */
#include "platform/settings/IniValue.h"

#include <QtCore/QLocale>

namespace vrk::settings {

std::optional<bool> parseYesNo(const QString& text)
{
    const QString t = text.trimmed();
    if (t.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0)
        return true;
    if (t.compare(QLatin1String("false"), Qt::CaseInsensitive) == 0)
        return false;
    if (const auto n = parseNumber(t))
        return *n != 0.0;
    return std::nullopt;
}

QString formatYesNo(bool value)
{
    return value ? QStringLiteral("True") : QStringLiteral("False");
}

std::optional<double> parseNumber(const QString& text)
{
    QString t = text.trimmed();
    if (t.isEmpty())
        return std::nullopt;
    const qsizetype lastDot = t.lastIndexOf(QLatin1Char('.'));
    const qsizetype lastComma = t.lastIndexOf(QLatin1Char(','));
    QChar decimal;
    if (lastDot >= 0 && lastComma >= 0)
        decimal = lastDot > lastComma ? QLatin1Char('.') : QLatin1Char(',');
    else if (lastDot >= 0 && t.count(QLatin1Char('.')) == 1)
        decimal = QLatin1Char('.');
    else if (lastComma >= 0 && t.count(QLatin1Char(',')) == 1)
        decimal = QLatin1Char(',');
    const QChar grouping = decimal == QLatin1Char('.') ? QLatin1Char(',') : QLatin1Char('.');
    if (!decimal.isNull() || lastDot >= 0 || lastComma >= 0) {
        // No decimal mark was found, so one mark repeats and is dropped: "1.234.567" becomes
        // 1234567. With both marks, "1.234,5" becomes 1234.5; a lone mark is always decimal, so
        // "1,234" is 1.234.
        if (decimal.isNull()) {
            t.remove(QLatin1Char('.'));
            t.remove(QLatin1Char(','));
        } else {
            t.remove(grouping);
            t.replace(decimal, QLatin1Char('.'));
        }
    }
    bool ok = false;
    const double v = QLocale::c().toDouble(t, &ok);
    if (!ok)
        return std::nullopt;
    return v;
}

QString formatNumber(double value)
{
    // Fifteen significant digits hide binary rounding: 0.1 + 0.2 is written as "0.3".
    return QString::number(value, 'g', 15);
}

} // namespace vrk::settings
