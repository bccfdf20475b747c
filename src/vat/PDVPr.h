#pragma once
// Structure of the VAT columns in the costing headers and the goods ledger.

namespace vrk::ado {
class Connection;
}

namespace PDVPr {

// The second reduced rate of 2025: StopaPDV3 (default 15) and IznosPDV3
// (default 0) in KalkMp0, Kalk0 and Robno where missing, 0 in the rows
// already there.  Nothing to do without retail costings (KalkMp0).  False
// when a statement failed.
bool ModiStruStopaPdv3(vrk::ado::Connection& con);

} // namespace PDVPr

namespace vrk::vat {

// Adds the VAT upgrades to every upgrade of a working database.
void registerServices();

} // namespace vrk::vat
