#pragma once
// What the goods library installs at start: its steps of every
// working-database upgrade.

#include <QtCore/QList>

namespace vrk::db {
struct UpgradeStep;
}

namespace vrk::goods {

// Trade books of older years lack the exchange rate and the amount paid
// that the posting now writes: both are added (existing rows get no rate
// and 0 paid).  A database without a trade book is left alone.
QList<db::UpgradeStep> goodsUpgradeSteps();

// The database-side recomputation of purchase prices as routines of the
// registry: robno_preracun_pnc ("@obj": one location) and
// robno_preracun_pncSviMagacini (every location), each up to today.
void registerPriceRoutines();

void registerServices();

} // namespace vrk::goods
