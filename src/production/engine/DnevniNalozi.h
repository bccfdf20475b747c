#pragma once
// The work orders of one day: the operator's table of the day's products
// (routine "RNalogDanKreiraj") and the orders made from the quantities
// typed there (routine "RNalogeKreiraj"), each exploded from its product's
// norm.  Each routine runs in one transaction on the caller's connection.

#include <QtCore/QDate>
#include <QtCore/QString>

namespace vrk::ado {
class Connection;
}

namespace vrk::production {

// Replaces the operator's rows of RNalogDan with one row per product that
// has a norm: quantity 0, the day and both warehouses.  Another operator's
// rows stay as they are.
bool RNalogDanKreiraj(ado::Connection& con, const QDate& datum, const QString& magacin, const QString& objekat,
                      qint32 operater);

// An order for each row with a quantity and no order yet: the next number
// under the numbering lock, "0012/25" after the day's year, the product, the
// quantity as ordered, both warehouses; its lines from the norm; the row
// gets the order's number.  All or nothing.
bool RNalogeKreiraj(ado::Connection& con);

void registrujProcedureDana();

} // namespace vrk::production
