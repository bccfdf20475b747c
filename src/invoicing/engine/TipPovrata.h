#pragma once
// The reasons of customer returns (TipPovrata) and the head column that
// stores one (Racun0.TipPovrataId), made when missing: the invoice form
// and the invoice wizard both fill their lists from them.

namespace vrk::ado {
class Connection;
}

namespace vrk::invoicing {

// Creates the table and the column when missing and writes the four
// reasons into an empty table ("Ostalo", "Skener", "Rok prošao", "Nije
// poručeno"), all in one transaction.  False, with the reason in the
// connection's errors, when that failed; nothing is then changed.
bool NapraviTipPovrata(ado::Connection& c);

} // namespace vrk::invoicing
