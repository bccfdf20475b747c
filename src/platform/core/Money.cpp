#include "platform/core/Money.h"
#include "platform/core/RoundHalfEven.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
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

namespace {

// A double read on its 15 significant digits and rounded half to even to a
// number of decimals: the value is mantissa * 10^exponent.
struct Decimal
{
    int64_t mantissa = 0;
    int exponent = 0;
};

Decimal roundedDecimal(double v, int decimals)
{
    // Beyond 400 places no double has a digit left to round.
    decimals = std::clamp(decimals, 0, 400);
    char text[32];
    std::snprintf(text, sizeof text, "%.14e", v);  // [-]d.dddddddddddddde[+-]x
    const char* p = text;
    const bool negative = *p == '-';
    if (negative)
        ++p;
    char digits[15];
    digits[0] = *p++;
    ++p;
    for (int i = 1; i < 15; ++i)
        digits[i] = *p++;
    const int point = std::atoi(p + 1) + 1;  // digits before the decimal point
    const int keep = point + decimals;
    Decimal r;
    if (keep >= 15) {
        for (char c : digits)
            r.mantissa = r.mantissa * 10 + (c - '0');
        r.exponent = point - 15;
    } else if (keep >= 0) {
        for (int i = 0; i < keep; ++i)
            r.mantissa = r.mantissa * 10 + (digits[i] - '0');
        const int next = digits[keep] - '0';
        bool beyond = false;
        for (int i = keep + 1; i < 15; ++i)
            beyond = beyond || digits[i] != '0';
        if (next > 5 || (next == 5 && (beyond || (r.mantissa & 1))))
            ++r.mantissa;
        r.exponent = -decimals;
    }
    // keep < 0: less than a tenth of the last place, which rounds to zero.
    if (negative)
        r.mantissa = -r.mantissa;
    return r;
}

} // namespace

namespace {

// Most amounts rounded in bulk (a quantity, a quantity times a price, a
// sum of them) lie far from a tie: there the binary product already tells
// the answer the digits would give, without printing and reading the value
// back.  With |value * 10^decimals| below 1e12 the fifteen-digit reading
// moves the scaled value by less than 5e-3 and the product errs by less than
// 1.2e-4, so a fraction more than 1e-2 from one half rounds the same either
// way; below 2^53 the whole part is exact, and the quotient of two exact
// doubles is the correctly rounded value strtod gives.
constexpr double kPowersOfTen[] = {1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9};
constexpr double kFastLimit = 1e12;
constexpr double kTieMargin = 1e-2;

bool roundedFar(double value, int decimals, double* result)
{
    if (decimals < 0 || decimals > 9)
        return false;
    const double p = kPowersOfTen[decimals];
    if (!(std::fabs(value) < kFastLimit / p))
        return false;
    const double s = value * p;
    const double whole = std::floor(s);
    const double fraction = s - whole;
    double r;
    if (fraction < 0.5 - kTieMargin)
        r = whole;
    else if (fraction > 0.5 + kTieMargin)
        r = whole + 1;
    else
        return false;
    *result = r == 0 ? 0.0 : r / p;
    return true;
}

} // namespace

namespace detail {

double roundHalfEvenByDigits(double value, int decimals)
{
    if (!std::isfinite(value))
        return value;
    const Decimal d = roundedDecimal(value, decimals);
    if (d.mantissa == 0)
        return 0.0;
    // Integer digits and an exponent: no decimal mark, so no locale.
    char text[48];
    std::snprintf(text, sizeof text, "%llde%d", static_cast<long long>(d.mantissa), d.exponent);
    return std::strtod(text, nullptr);
}

} // namespace detail

double roundHalfEven(double value, int decimals)
{
    double r;
    if (std::isfinite(value) && roundedFar(value, decimals, &r))
        return r;
    return detail::roundHalfEvenByDigits(value, decimals);
}

Money Money::fromDouble(double v)
{
    // The same reading as roundHalfEven, so that 2.345 (stored as
    // 2.34499999...) is taken as the 2.345 the user typed.
    if (std::isfinite(v)) {
        const Decimal d = roundedDecimal(v, 4);
        constexpr __int128 low = std::numeric_limits<int64_t>::min();
        constexpr __int128 high = std::numeric_limits<int64_t>::max();
        __int128 units = d.mantissa;
        for (int e = d.exponent + 4; e > 0 && units >= low && units <= high; --e)
            units *= 10;
        if (units >= low && units <= high)
            return fromUnits(int64_t(units));
    }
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

Money Money::multipliedBy(Money factor, int decimals) const
{
    decimals = std::clamp(decimals, 0, 4);
    int64_t step = Scale;
    for (int i = 0; i < decimals; ++i) step /= 10;
    // Units are 1/Scale, so the exact product is in 1/Scale^2; one division
    // takes it to 1/10^decimals.
    const __int128 p = __int128(m_units) * factor.m_units;
    return fromUnits(roundedDivide(p, Scale * step, Rounding::HalfEven) * step);
}

Money Money::multipliedBy(double factor, int decimals) const
{
    return multipliedBy(Money::fromDouble(factor), decimals);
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
