#pragma once
// A warehouse kept at selling prices holds the margin of the goods it
// stocks on its margin account, put there by their input; each output
// takes the margin of the goods it takes out off that account again, so
// that the account holds the margin of what is still in stock.  A shop's
// prices hold their VAT, which its own accounts carry, and its margin
// stays on its account until the year-end closing takes the realised part
// off; a location kept at purchase prices keeps no margin in its stock; a
// services location keeps no stock.

#include <QtCore/QtGlobal>

namespace vrk::ledger {

constexpr qint32 kTipProdavnice = 3;
constexpr qint32 kTipUsluga = 5;

// Whether the outputs of a location of this price type (0: selling prices)
// and location type take their margin off its margin account one by one.
constexpr bool izlaziSkidajuMarzu(qint32 tipCene, qint32 tipObjekta)
{
    return tipCene == 0 && tipObjekta != kTipProdavnice && tipObjekta != kTipUsluga;
}

} // namespace vrk::ledger
