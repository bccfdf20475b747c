#pragma once
// The lists of the norm and composition editors: each an editable joined
// list (a norm or composition table with the item's name, unit and rate),
// whose changes go to its one table and whose rows are re-read by that
// table's key after each write; and the two sums the editors show.

#include "platform/core/Money.h"

#include <QtCore/QString>

#include <optional>

namespace vrk::ado {
class Connection;
class Recordset;
}

namespace vrk::production {

// The products with a norm (a norm whose product or tariff is unknown is
// not listed), ordered by product.
bool OtvoriProizvode(ado::Connection& con, ado::Recordset& rs);
// The material and cost lines of a norm.
bool OtvoriMaterijal(ado::Connection& con, qint32 normativ, ado::Recordset& rs);
bool OtvoriTroskove(ado::Connection& con, qint32 normativ, ado::Recordset& rs);

// The composite articles, and the lines of one.
bool OtvoriSlozene(ado::Connection& con, ado::Recordset& rs);
bool OtvoriSastavnicu(ado::Connection& con, qint32 sifra, ado::Recordset& rs);

// Σ round2(Cena × Kolicina) over the rows; an empty price or quantity adds 0.
Money SaberiMaterijal(const ado::Recordset& rs);
// The total VAT rate of the product's tariff, for a norm's row the list has
// not re-read yet (a new one); nothing when the item or its tariff is not
// known.
std::optional<Money> StopaProizvoda(ado::Connection& con, qint32 proizvod);
// The price without VAT of a price with VAT at the rate, half to even to
// 4 decimals; nothing for a rate of 0 or a price that is not above 0.
bool CenaBezPdv(Money saPdv, Money stopa, Money& bezPdv);

} // namespace vrk::production
