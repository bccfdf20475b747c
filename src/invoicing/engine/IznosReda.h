#pragma once
// The amount of an invoice line written with it: price times quantity,
// exactly, then to 2 decimals half to even, the same on every database.

#include "platform/core/Money.h"

namespace vrk::invoicing {

inline Money iznosReda(Money cena, Money kolicina)
{
    // Both carry four decimals: the product has eight, the amount keeps two.
    const __int128 n = static_cast<__int128>(cena.units()) * kolicina.units();
    return Money::fromUnits(roundedDivide(n, Money::Scale * 100, Rounding::HalfEven) * 100);
}

} // namespace vrk::invoicing
