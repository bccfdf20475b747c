#pragma once
// Fixed-point currency: a 64-bit count of 1/10000 units, like the currency type
// the books were designed around.  Amounts never pass through a double on
// their way to or from the database or the screen.

#include <QtCore/QMetaType>
#include <QtCore/QString>
#include <cstdint>
#include <optional>

namespace vrk {

enum class Rounding { HalfEven, HalfAwayFromZero };

class Money
{
public:
    static constexpr int64_t Scale = 10000;

    constexpr Money() = default;
    static constexpr Money fromUnits(int64_t units) { Money m; m.m_units = units; return m; }
    static constexpr Money fromInt(int64_t whole) { return fromUnits(whole * Scale); }
    // A double is rounded half-to-even to 4 decimals; use only for values that
    // really come from floating point (SQLite REAL, quantities times prices).
    static Money fromDouble(double v);
    // Parses "1234.5", "1.234,50", "-0,25", "1 234,5": the last '.' or ',' is the
    // decimal mark when followed by at most 4 digits... see the .cpp for rules.
    static std::optional<Money> parse(const QString& text);

    constexpr int64_t units() const { return m_units; }
    double toDouble() const { return double(m_units) / Scale; }
    bool isZero() const { return m_units == 0; }

    Money rounded(int decimals, Rounding mode) const;
    // Fixed four-decimal text with a point: "1234.5000", "-0.2500".
    QString toString(int decimals = 4, QChar decimalMark = QLatin1Char('.')) const;

    friend constexpr Money operator+(Money a, Money b) { return fromUnits(a.m_units + b.m_units); }
    friend constexpr Money operator-(Money a, Money b) { return fromUnits(a.m_units - b.m_units); }
    constexpr Money operator-() const { return fromUnits(-m_units); }
    Money& operator+=(Money o) { m_units += o.m_units; return *this; }
    Money& operator-=(Money o) { m_units -= o.m_units; return *this; }
    // Product with a factor (a quantity, a rate), rounded half-to-even to 4 decimals.
    Money multipliedBy(double factor) const;
    Money multipliedBy(Money factor) const;
    // The exact product rounded once, half-to-even, to `decimals` places
    // (0 to 4).  Rounding the product to 4 decimals first and then to the
    // cent can make a tie the exact product does not have (4.35 x 0.077 =
    // 0.33495 would become 0.3350 and then 0.34); this gives 0.33, as the
    // SQL round_he(q*p, 2) does.
    Money multipliedBy(Money factor, int decimals) const;
    Money multipliedBy(double factor, int decimals) const;
    Money dividedBy(Money divisor, bool* ok = nullptr) const;

    friend constexpr auto operator<=>(Money a, Money b) = default;

private:
    int64_t m_units = 0;
};

// Divides n by d rounding the quotient as asked (d > 0).
int64_t roundedDivide(__int128 n, int64_t d, Rounding mode);

} // namespace vrk

Q_DECLARE_METATYPE(vrk::Money)
