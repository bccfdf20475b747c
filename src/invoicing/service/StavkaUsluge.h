#pragma once
// The arithmetic of a service line between quantity, price, price with VAT
// and amount, as the line grid applies it.  Rates are percents; the rate
// divided by 100 is taken as a 4-decimal amount before it is used, so the
// grid, the views and the print read the same factor.  No widgets.

#include "platform/core/Money.h"

#include <QtCore/QDate>
#include <QtCore/QString>
#include <optional>

namespace vrk::ado {
class Connection;
}

namespace vrk::invoicing::usluge {

// 1 + rate / 100, as a 4-decimal amount.
Money faktorPdv(double stopa);
// The price with VAT of a net price, half to even to `decimala` places.
Money cenaSaPdv(Money cena, double stopa, int decimala);
// The net price of a price with VAT, half to even to 4 places.
Money cenaBezPdv(Money saPdv, double stopa);
// The amount a cell shows while a quantity or price is being typed: the
// 4-decimal product.
Money iznosCelije(double kolicina, Money cena);
// The amount written with the line: quantity x price to the cent.
Money iznosReda(double kolicina, Money cena);

// The rate of a typed tariff on the document date: a tariff whose code
// begins with "0" has none; any other takes its own dated rate.  A tariff
// the book does not know (or a lookup that fails) gives no rate.
std::optional<double> stopaTarife(ado::Connection& con, const QString& tarifa, const QDate& datum);

} // namespace vrk::invoicing::usluge
