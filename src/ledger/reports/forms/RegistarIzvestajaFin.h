#pragma once
// Puts the ledger report dialog and the interactive ledger card into the
// registry of forms at start.

namespace vrk::ledger {

void registrujIzvestajeFin();

} // namespace vrk::ledger
