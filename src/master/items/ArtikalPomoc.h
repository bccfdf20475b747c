#pragma once
// Small helpers the parts of the item object share.

#include "platform/core/Money.h"

#include <QtCore/QString>
#include <QtCore/QVariant>

namespace vrk::ado {
class Connection;
}

namespace vrk::master::artikal {

// A price column as money: null and missing as 0.
Money uNovac(const QVariant& v);
// Text keys compare without regard to case.
QString kljucTeksta(const QVariant& v);
// The basic price lists hold at least one price (price lists are in use).
bool osnovniCenovnikImaCene(ado::Connection& con);
// value * 100 / (100 + stopa), half to even to 4 decimals: a price with
// VAT without it.
Money bezPdv(Money saPdv, double stopa);

} // namespace vrk::master::artikal
