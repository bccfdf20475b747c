#pragma once
// Template tables that came after a working database was made: a step of
// its upgrade creates those the database lacks, so an older firm-year gets
// them at its next opening as a new one gets them from the template.

#include "db/SchemaUpgrade.h"

namespace vrk::ado {
class Connection;
}

namespace vrk::db {

class TableDef;

// A step (under the name given) that creates each of the tables the
// database has neither as a table nor as a view.  Tables that exist are left
// as they are, with their rows; the frame's transaction takes back every
// table of the step when one of them cannot be made.
UpgradeStep missingTablesStep(const QString& name, const QList<TableDef>& tables);

// The indexes on the giro accounts of partners, their further accounts and
// the chart of accounts, so a statement line's account is found by one
// indexed lookup; a table or column the database lacks is passed over.
UpgradeStep ziroRacunIndexesStep();

// The tables of sales reps, routes, rep programmes and customer-order
// headers, as such a step.
UpgradeStep fieldSalesTablesStep();

// The customer orders' heads and lines, as such a step.
UpgradeStep orderTablesStep();

// Stanje's minimum and maximum stock added where an older book lacks them
// (0 in every row); a book without Stanje is passed over.
UpgradeStep stanjeMinMaxStep();
// The same on a live connection, outside the upgrade's frame.
bool dodajStanjeMinMax(ado::Connection& con);

// Pazari's middle-rate columns added where an older book lacks them (0 in
// every row); a book without Pazari is passed over.
UpgradeStep pazariSrednjaStopaStep();
// The same on a live connection, outside the upgrade's frame.
bool dodajPazariSrednjaStopa(ado::Connection& con);

// The till's retail invoice (type 205) written to the VAT books, as a new
// firm-year has it, in a year made when the template left it out: only
// where the row still has that template's flags (in the ledger, external,
// out of the books), and once per database: a database stamped by the
// revision that brought the step, or a later one, is left as its firm set
// it.
UpgradeStep knjigaPdvRacunaMpStep();
// The revision of the program that brought that step.
inline constexpr int kRevizijaKnjigePdvRacunaMp = 1;

// The delivery into another warehouse typed at the sender (type 137) given
// the template's journal kind and made internal, in a year made when the
// template gave it neither (its goods moved with no order): only where the
// row still has exactly that template's flags (no journal kind, not
// internal, for the ledger), so a row the firm changed stays as it is.
UpgradeStep dostavnicaUDrugiMagacinStep();

} // namespace vrk::db
