#pragma once
// The totals of one order, as the invoice made from it will total: each
// line's base (quantity times price less the discount), the VAT per rate on
// the rate's summed base by the one VAT rule, the value the two together.
// An order stores no VAT; a VAT worked out on a line is informative only.

#include "platform/core/Money.h"

#include <optional>

namespace vrk::ado {
class Connection;
class Recordset;
}

namespace vrk::commercial {

struct ZbirPorudzbe
{
    Money poruceno;
    Money kolicina;
    Money osnovica;
    Money porez;
    Money vrednost;
};

// The customer order's lines as the lines recordset holds them, each base
// to the cent.  nullopt when a line lacks a quantity, price, discount or
// rate (the footers then keep what they showed); a recordset that is not
// open or stands past its end totals zero.
std::optional<ZbirPorudzbe> zbirKupca(const ado::Recordset* stavke);
// A presale order's saved lines (Porudzbe of the presale database), each
// base to 4 decimals with both discounts; a line lacking a value adds
// nothing to the value but its quantities still count (praznoJeNula: an
// empty value counts as 0 instead).  nullopt when the lines cannot be read.
std::optional<ZbirPorudzbe> zbirPresale(ado::Connection& con, qint32 broj, bool praznoJeNula = false);
// A presale line's amount without VAT: quantity x price x (100 - the
// discounts) / 100, to the cent, half to even.
Money presaleIznos(Money kolicina, Money cijena, Money popusti);

} // namespace vrk::commercial
