#pragma once
// Input types whose lines take goods off the location: a write-off and a
// return to the supplier are posted as inputs of negative quantity.  Their
// lines, and a storno's positive ones, carry the location's own prices
// back and forth: they never set the location's or the item's prices.
#include <QtGlobal>

namespace vrk::goods {

inline bool otpis(qint32 promena) { return promena == 108 || promena == 128; }

inline bool skidaSaZaliha(qint32 promena) { return otpis(promena) || promena == 109 || promena == 129; }

} // namespace vrk::goods
