#pragma once
// The stock list of the article finder and the reservation refresh, as
// routines of the procedure registry: StanjeUpit (the stock rows of every
// location), StanjeUpitObj ("@Objekat": one location) and
// AzurirajRezervacije (reserved quantities rebuilt from the ledger).  The
// finder reads the list through the same statement, so every database
// gives it the same rows in the same order.

#include <QtCore/QString>
#include <QtCore/QVariantList>

namespace vrk::ado {
class Connection;
}

namespace vrk::goods {

// The statement of the stock list: one row per stock row with its
// article's fields, ordered by location, then by the article's id (the
// Pluva option) or its code.  With saObjektom one '?' takes the location.
QString upitStanja(bool saObjektom, bool poSifri);

// Rebuilds Stanje.Rezervacija of every stock row from the lines of posted
// documents whose type reserves stock (stock effect 2), in one
// transaction: all rows or none.  False with the reason in the
// connection's errors.
bool azurirajRezervacije(ado::Connection& con);

// Registers StanjeUpit, StanjeUpitObj and AzurirajRezervacije.
void registerStockRoutines();

} // namespace vrk::goods
