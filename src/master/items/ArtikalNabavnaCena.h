#pragma once
// The purchase price an item form proposes from a discount: the selling
// price without its VAT, less the discount, in exact decimals.

#include "platform/core/Money.h"

namespace vrk::master::artikli {

// cena × (1 − s) × (1 − rabat / 100) with s = stopa / (100 + stopa),
// rounded half to even to 2 decimals.
Money nabavnaIzRabata(Money cena, Money stopa, Money rabat);

} // namespace vrk::master::artikli
