#pragma once
// The views over levellings and counts that the ledger posting and the
// prints read: per document, tariff and rate the summed value and the VAT
// it contains (retail) or that is added to it (wholesale).  One text for
// both databases; the VAT is taken once on a rate's summed value.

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

// Wholesale levellings (Nivel), with the tariff's republic rate; counts
// (Popis) at retail prices, VAT contained (PorezPopisMP and PorezPopisMPRek
// are the same view), and at wholesale prices, VAT added (PorezPopisVP).
// A count line's value is its quantity times price to the cent.
QString tekstPorezNivVP();
QString tekstPorezPopisMP();
QString tekstPorezPopisVP();

// The text of one of the five views by its name (without regard to case);
// empty for another name.
QString tekstPoreskogPogleda(const QString& ime);
// Makes the named view when it is missing (zameni: drops one that exists
// first, as the editor's own make does).  Works in a caller's
// transaction too.
bool napraviPoreskiPogled(ado::Connection& c, const QString& ime, bool zameni = false);

} // namespace vrk::db
