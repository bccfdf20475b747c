#pragma once
// Upgrade of an older working database for the ledger: what the template of
// a new year has and posting relies on, added where it is missing.

#include "db/SchemaUpgrade.h"

#include <QtCore/QList>

namespace vrk::ledger {

// Daily takings write the payment date into the trade book, and balances
// read the ledger lines through the index that carries the amounts; a
// database made before either gets them.  Tables the year lacks are left
// alone; nothing is dropped.
QList<db::UpgradeStep> ledgerUpgradeSteps();

} // namespace vrk::ledger
