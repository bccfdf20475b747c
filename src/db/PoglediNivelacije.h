#pragma once
// The views over retail levellings (NivelMP lines) that the ledger posting
// reads: the VAT a levelling contains per tariff and rate (PorezNivMP).
// One text for both databases.

#include <QtCore/QString>

namespace vrk::ado {
class Connection;
}

namespace vrk::db {

// Per levelling, tariff and rate: the summed amounts (Osnov) and the VAT they
// contain (R_izn), the rate applied to the summed amounts and rounded once,
// with the tariff's combined rate and VAT-in-stock account.
QString tekstPorezNivMP();

// Makes the view when it is missing; one that exists is kept.  Works inside
// a caller's transaction (its own savepoint).
bool napraviPorezNivMP(ado::Connection& c);

// Replaces the view an older database holds (its VAT rounded line by line)
// with today's text.  Meant for a schema upgrade step.
bool zameniPorezNivMP(ado::Connection& c);

} // namespace vrk::db
