#pragma once
// The takings from the central till, registered at start: its routines,
// the upgrade of older books and its windows.

#include "db/SchemaUpgrade.h"

namespace vrk::retail {

void registrujZakljucenjaKase();

// The step that gives an older book the closings, the fiscal receipts, the
// prepared day and the till headers' card and extra-cash columns.
db::UpgradeStep nadogradnjaZakljucenja();

} // namespace vrk::retail
