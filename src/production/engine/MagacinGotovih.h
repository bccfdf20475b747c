#pragma once
// Where a work order's finished goods may be handed over.  The receipt
// takes the product in at its cost price, without VAT, against the
// location's production account: the book of a warehouse.  A shop keeps
// its stock at retail prices with VAT, its margin and its VAT on accounts of
// their own and its trade book beside them; a receipt at cost would leave
// all three apart.  So a shop is refused as the finished-goods location
// wherever an order takes it (the windows as it is typed, the day's orders,
// the requisitions and the posting of an order stored before), and the
// products reach the shop by a transfer from the warehouse.

#include <QtCore/QString>

namespace vrk::ado {
class Connection;
}

namespace vrk::production {

// Location type of a shop.
inline constexpr qint32 kTipProdavnice = 3;

// False, with the refusal in words in `zasto`, when location `objekat` is a
// shop.  An unknown code, or one that could not be read, is left to the
// caller's own check (true).
bool magacinGotovihPrima(ado::Connection& con, const QString& objekat, QString* zasto);

} // namespace vrk::production
