#pragma once
// The totals under the line grid's columns: quantity, invoice value,
// discount amount, selling value and the selling value by pieces, the last
// in red when it strays from the selling value by more than 5 cents.

#include "platform/core/Money.h"

#include <QtCore/QString>

namespace vrk::costing {

class Kalkulacija;

struct PodnozjeStavki
{
    QString kolicina = QStringLiteral("0");
    QString fakCena = QStringLiteral("0.00");
    QString rabat = QStringLiteral("0.00");
    QString cena = QStringLiteral("0.00");
    QString prCenaKom = QStringLiteral("0.00");
    bool prCenaKomCrveno = false;
    qint32 maxRedBroj = 0;
};

// The zero totals, in the marks of the screen.
PodnozjeStavki PraznoPodnozje();

// The selling value by pieces strays from the selling value.
bool OdstupaVrednostKomada(Money iznosKom, Money iznosProdajna);

// Totals the costing the engine is bound to.  A costing without lines, or
// one the engine cannot total, gives the zero totals.
PodnozjeStavki IzracunajPodnozje(Kalkulacija& k, bool imaStavki);

} // namespace vrk::costing
