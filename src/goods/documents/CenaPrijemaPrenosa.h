#pragma once
// The price at which a transfer's input takes the goods into the receiving
// location: the value the sender's posting puts on the receiving
// location's stock account, so that the input's stock and that account
// agree.  A sender kept at purchase prices gives its goods at their
// purchase value; a warehouse kept at selling prices gives them at their
// purchase value to a location kept at purchase prices (its margin stays
// behind) and at its selling price to one kept at selling prices; a shop
// gives them at its own price.

#include "platform/core/Money.h"

#include <QtCore/QString>
#include <QtCore/QVariant>
#include <QtCore/QVariantMap>

namespace vrk::ado {
class Connection;
}

namespace vrk::goods {

struct CenaPrijemaPrenosa
{
    bool nabavnom = false;     // at the line's purchase price
    bool poProdajnim = false;  // the receiving location keeps selling prices
    bool uProdavnicu = false;  // the receiving location is a shop

    // The input line's price for a line of the sending document (its
    // columns by lower-case name).
    QVariant cenaUlaza(const QVariantMap& stavka) const;
};

CenaPrijemaPrenosa cenaPrijemaPrenosa(ado::Connection& c, const QString& posiljalac, const QString& prijemni);

// What a location kept at selling prices holds of an item besides the
// documents under the keys `bez1` and `bez2` (0: none), counted from the
// goods ledger's lines, and the price it keeps the item at.  A transfer
// that brings the item in at another price while the location holds
// some would reprice that stock with no levelling: the stock's value
// (its lines) and its lager list (the quantity at the kept price) would
// part.
struct ZalihaPoCeni
{
    double drugih = 0;
    Money cena;
    // The location holds some at a price other than `nova`.
    bool drugaCena(Money nova) const;
};
ZalihaPoCeni zalihaPoCeni(ado::Connection& c, const QString& objekat, qint32 sifra, qint32 bez1, qint32 bez2 = 0);

} // namespace vrk::goods
