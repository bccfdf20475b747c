#pragma once
// The fixing points of the costing arithmetic: a double made an amount (4
// decimals, half to even) and a double rounded to n decimals.

#include "db/Formatiranje.h"
#include "platform/core/Money.h"
#include "platform/core/RoundHalfEven.h"

#include <cmath>

namespace vrk::costing::racun {

// A computed double as an amount; false in *ok (when given) for a value
// outside the amount range, which then answers 0.
inline Money novac(double x, bool* ok = nullptr)
{
    const bool u = std::isfinite(x) && std::fabs(x) < 9.2e14;
    if (ok)
        *ok = u;
    return u ? Money::fromDouble(x) : Money();
}

inline double zaokruzi(double x, int n) { return vrk::roundHalfEven(x, n); }
inline Money novacNa(double x, int n, bool* ok = nullptr) { return novac(zaokruzi(x, n), ok); }
inline double d(Money m) { return m.toDouble(); }

// Decimals of a number format; a format not configured counts as "#,##0.00".
inline int decimale(const QString& format)
{
    return MojModul::DajBrojDecimala(format.isEmpty() ? QStringLiteral("#,##0.00") : format);
}

} // namespace vrk::costing::racun
