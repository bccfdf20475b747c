#pragma once
// A shop kept at selling prices gives the goods it sells at the price its
// stock holds them at, which the receipt's need not be: its stock account
// falls by what its stock fell by.  What that differs by from the sale
// leaves, rate group by rate group, with the VAT that part of the stock's
// price held through the shop's VAT-in-stock account and with the rest
// through the cost of sales.  One rule for a named buyer's till sale,
// posted with its receipt, and for the walk-in buyer's, posted with the
// day's takings.

#include "platform/core/Money.h"

#include <QtCore/QString>

namespace vrk::ledger {

// Amounts by a receipt's rate groups: the general rate, the reduced (below
// 10 %), the 15 % rate and none.
struct IznosiPoStopama
{
    Money opsta, snizena, posebna, nula;

    // Adds an amount of a line at this rate to its group.
    void dodaj(Money stopa, Money iznos);
    Money ukupno() const { return opsta + snizena + posebna + nula; }
    IznosiPoStopama& operator+=(const IznosiPoStopama& o);
    IznosiPoStopama& operator-=(const IznosiPoStopama& o);
};

// The goods lines' values a sale is weighed by, one row per document and
// rate, over RobnoStavke as s: at the stock's price, at the document's
// price, and the document's discount on that (each line to the cent).
QString sqlVrednostZaliheMP();
QString sqlVrednostProdajeMP();
QString sqlRabatProdajeMP();

// What the stock gave above the sale, by rate group, with the VAT share of
// each at the firm's rates, to the cent.
struct RazlikaZaliheMP
{
    Money opsta, snizena, posebna, nula, pdv, pdv7, pdv15;
    Money ukupno() const { return opsta + snizena + posebna + nula; }
    Money porez() const { return pdv + pdv7 + pdv15; }
};
RazlikaZaliheMP razlikaZaliheMP(const IznosiPoStopama& zaliha, const IznosiPoStopama& prodaja);

} // namespace vrk::ledger
