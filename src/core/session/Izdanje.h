#pragma once
// Which edition of the program runs.  The VAT-books-only edition keeps the
// books of received and issued invoices and nothing else, so work that
// would touch goods, ledger or costing tables leaves them as they are.
// The program itself is the full edition; the value is set once at start.

namespace vrk::app {

bool samoKnjigePdv();
void postaviSamoKnjigePdv(bool samo);

} // namespace vrk::app
