#pragma once
// The eight roundings a balance run offers (its "zaokruživanje" list):
// none, three to zero decimals, then tens, hundreds and thousands.

#include "platform/core/Money.h"

#include <QtCore/QStringList>

namespace vrk::ledger {

// The list's items, index 0 to 7.
QStringList stavkeZaokruzivanja();
inline constexpr int PodrazumevanoZaokruzivanje = 2;

// Decimals half to even.  Tens, hundreds and thousands: first the whole
// number, half to even, then the nearer multiple with halves going up; a
// negative amount rounds like its absolute value, with its sign.  An index
// outside the list leaves the amount as it is.
Money zaokruziBilans(Money iznos, int indeks);

} // namespace vrk::ledger
