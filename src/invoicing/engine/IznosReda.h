#pragma once
// The amount of an invoice line written with it: price times quantity,
// exactly, then to 2 decimals half to even, the same on every database.

#include "platform/core/Money.h"

namespace vrk::invoicing {

inline Money iznosReda(Money cena, Money kolicina)
{
    // The exact product, rounded once to the cent.
    return cena.multipliedBy(kolicina, 2);
}

} // namespace vrk::invoicing
