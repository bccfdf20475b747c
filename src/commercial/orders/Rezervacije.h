#pragma once
// Stock reservations of the customer orders in the warehouse (status 1):
// every stock row's reservation becomes the quantity still open on those
// orders (ordered less delivered) for its item at its location.

#include <QtCore/QString>

namespace vrk::ado {
class Connection;
}

namespace vrk::commercial {

// Zeroes every reservation and writes the open quantities, each at the
// location of the orders it comes from (an order without a location at
// podrazumevaniObjekat), all in one transaction.  An item without a stock
// row at a location is not added there.  False with *greska when anything
// failed; the stock table is then as it was.  *rezervisano tells whether
// any order in the warehouse had a line to reserve: with none, every
// reservation is only zeroed.
bool AzurirajRezervacije(ado::Connection& con, const QString& podrazumevaniObjekat, QString* greska = nullptr,
                         bool* rezervisano = nullptr);

} // namespace vrk::commercial
