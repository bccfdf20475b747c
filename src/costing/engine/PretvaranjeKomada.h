#pragma once
// A line's quantity in kilograms, bottles or packages turned into pieces,
// and its price into a price per piece of the same value.

#include "platform/core/Money.h"

namespace vrk::costing {

struct PretvaranjeKomada
{
    // Packages: field 1 is the total amount, and there are no grams.
    bool paket = false;
    Money q;  // quantity
    Money v;  // price per unit of the quantity, or the total amount
    Money g;  // grams per piece
    Money p;  // pieces per bottle or per package
    Money n;  // pieces
    Money c;  // price per piece

    // Recomputes after the field (0 to 5) was left: the quantity, the grams
    // or the package size give the pieces first, every field but the price
    // per piece gives that price.
    void posle(int polje);
};

} // namespace vrk::costing
