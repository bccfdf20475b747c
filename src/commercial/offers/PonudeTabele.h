#pragma once
// The tables of offers and supplier orders: made on the first opening of a
// book that lacks them, and the line columns that older books lack.

#include "commercial/offers/OblikPonude.h"
#include "db/SchemaUpgrade.h"

namespace vrk::ado {
class Connection;
}

namespace vrk::commercial::ponude {

// Both tables and the first header (1, "0001", partner "0000", the title),
// in one transaction: a failure leaves the book as it was.
bool KreirajTabele(ado::Connection& con, Dokument d);

// Adds the line columns an older line table lacks (the offer's Tarifa and
// Iznos, the supplier order's Stopa, Tarifa and Iznos), one by one, as the
// template declares them.
bool dopuniKoloneStavki(ado::Connection& con, Dokument d);

// The same for every book opened: each line table that is there gets what
// it lacks.
db::UpgradeStep koloneStavkiStep();

} // namespace vrk::commercial::ponude
