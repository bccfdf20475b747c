#include "platform/core/Money.h"

#include <cmath>
#include <limits>

namespace vrk {

int64_t roundedDivide(__int128 n, int64_t d, Rounding mode)
{
    const bool negative = n < 0;
    __int128 a = negative ? -n : n;
    __int128 q = a / d;
    __int128 r = a % d;
    const __int128 twice = r * 2;
    if (twice > d || (twice == d && (mode == Rounding::HalfAwayFromZero || (q & 1))))
        ++q;
    return int64_t(negative ? -q : q);
}

Money Money::fromDouble(double v)
{
    // Go through the shortest decimal text so that 2.345 (stored as
    // 2.34499999...) is taken as the 2.345 the user typed.
    const auto parsed = parse(QString::number(v, 'g', 15));
    if (parsed)
        return *parsed;
    return fromUnits(int64_t(std::llround(v * Scale)));
}

std::optional<Money> Money::parse(const QString& input)
{
    QString t = input.trimmed();
    t.remove(QLatin1Char(' '));
    t.remove(QChar(0x00A0));
    if (t.isEmpty())
        return std::nullopt;
    bool negative = false;
    if (t.startsWith(QLatin1Char('-')) || t.startsWith(QLatin1Char('+'))) {
        negative = t.startsWith(QLatin1Char('-'));
        t.remove(0, 1);
    } else if (t.endsWith(QLatin1Char('-'))) {
        negative = true;
        t.chop(1);
    }
    // Exponent form ("1e-05") as produced by number-to-text conversions.
    const int e = t.indexOf(QLatin1Char('e'), 0, Qt::CaseInsensitive);
    int exponent = 0;
    if (e >= 0) {
        bool ok = false;
        exponent = t.mid(e + 1).toInt(&ok);
        if (!ok || exponent > 18 || exponent < -18)
            return std::nullopt;
        t.truncate(e);
    }
    // The decimal mark is the last '.' or ','; any earlier ones are
    // thousands separators and must be the other character.
    const int lastDot = t.lastIndexOf(QLatin1Char('.'));
    const int lastComma = t.lastIndexOf(QLatin1Char(','));
    int mark = std::max(lastDot, lastComma);
    QString intPart, fracPart;
    if (mark >= 0) {
        const QChar markChar = t.at(mark);
        const QChar other = markChar == QLatin1Char('.') ? QLatin1Char(',') : QLatin1Char('.');
        intPart = t.left(mark);
        fracPart = t.mid(mark + 1);
        if (intPart.contains(markChar)) {
            // "1.234.567": only separators, no decimal part.
            if (!fracPart.isEmpty() && fracPart.size() == 3 && !intPart.contains(other)) {
                intPart = t;
                intPart.remove(markChar);
                fracPart.clear();
            } else {
                return std::nullopt;
            }
        } else {
            intPart.remove(other);
        }
    } else {
        intPart = t;
    }
    if (intPart.isEmpty() && fracPart.isEmpty())
        return std::nullopt;
    for (QChar c : intPart)
        if (!c.isDigit()) return std::nullopt;
    for (QChar c : fracPart)
        if (!c.isDigit()) return std::nullopt;
    // Apply the exponent by moving digits across the mark.
    QString digits = intPart + fracPart;
    int pointPos = intPart.size() + exponent;
    while (pointPos < 0) { digits.prepend(QLatin1Char('0')); ++pointPos; }
    while (pointPos > digits.size()) digits.append(QLatin1Char('0'));
    intPart = digits.left(pointPos);
    fracPart = digits.mid(pointPos);
    while (intPart.size() > 1 && intPart.startsWith(QLatin1Char('0'))) intPart.remove(0, 1);
    if (intPart.size() > 15)
        return std::nullopt;
    __int128 units = 0;
    for (QChar c : intPart) units = units * 10 + c.digitValue();
    units *= Scale;
    // Fraction: keep 4 digits and round the rest half-to-even.
    int64_t frac = 0;
    for (int i = 0; i < 4; ++i)
        frac = frac * 10 + (i < fracPart.size() ? fracPart.at(i).digitValue() : 0);
    units += frac;
    if (fracPart.size() > 4) {
        const QString rest = fracPart.mid(4);
        const int first = rest.at(0).digitValue();
        bool beyond = false;
        for (int i = 1; i < rest.size(); ++i)
            if (rest.at(i) != QLatin1Char('0')) beyond = true;
        if (first > 5 || (first == 5 && (beyond || (units & 1))))
            ++units;
    }
    // Beyond the 64-bit range the text is no amount; wrapping would turn a
    // huge value into a different one.
    const __int128 limit = negative ? -__int128(std::numeric_limits<int64_t>::min())
                                    : __int128(std::numeric_limits<int64_t>::max());
    if (units > limit)
        return std::nullopt;
    return fromUnits(int64_t(negative ? -units : units));
}

Money Money::rounded(int decimals, Rounding mode) const
{
    if (decimals >= 4)
        return *this;
    if (decimals < 0)
        decimals = 0;
    int64_t step = 1;
    for (int i = decimals; i < 4; ++i) step *= 10;
    return fromUnits(roundedDivide(m_units, step, mode) * step);
}

QString Money::toString(int decimals, QChar decimalMark) const
{
    const Money r = rounded(decimals, Rounding::HalfEven);
    const int64_t u = r.m_units;
    const uint64_t a = u < 0 ? uint64_t(-(u + 1)) + 1 : uint64_t(u);
    QString s = QString::number(a / Scale);
    if (decimals > 0) {
        QString frac = QString::number(a % Scale).rightJustified(4, QLatin1Char('0'));
        s += decimalMark + frac.left(std::min(decimals, 4));
        for (int i = 4; i < decimals; ++i) s += QLatin1Char('0');
    }
    if (u < 0)
        s.prepend(QLatin1Char('-'));
    return s;
}

Money Money::multipliedBy(double factor) const
{
    const auto f = Money::fromDouble(factor);
    return multipliedBy(f);
}

Money Money::multipliedBy(Money factor) const
{
    const __int128 p = __int128(m_units) * factor.m_units;
    return fromUnits(roundedDivide(p, Scale, Rounding::HalfEven));
}

Money Money::dividedBy(Money divisor, bool* ok) const
{
    if (divisor.m_units == 0) {
        if (ok) *ok = false;
        return {};
    }
    if (ok) *ok = true;
    __int128 n = __int128(m_units) * Scale;
    int64_t d = divisor.m_units;
    if (d < 0) { n = -n; d = -d; }
    return fromUnits(roundedDivide(n, d, Rounding::HalfEven));
}

} // namespace vrk
