#pragma once
// The stock check of a presale order, as both order windows (the presale
// one and the warehouse system's) run it: the shared item object on the
// order's location, and each line's quantity bounded by the article's
// stock there, with a note for every shortfall.

#include "platform/core/Money.h"

#include <QtCore/QString>

namespace vrk::master {
class clsArtikal;
}

namespace vrk::commercial {

// The shared item object on the order's location; nullptr, the reason
// shown under naslov, when the working database does not list the
// location (its stock would be another's).
master::clsArtikal* artikalNaObjektuPorudzbe(const QString& objekat, const QString& naslov);

// A quantity or a price in a note as the user reads it: no trailing zeros.
QString tekstNapomene(Money m);

// One line: kolicina is the quantity the line gets where the stock covers
// the order; without a stock row it becomes 0, with too little stock what
// there is (never below 0), each with its note added to napomene.  True
// when the article has a stock row at the location (its prices are then
// in art).
bool proveriZalihuStavke(master::clsArtikal& art, qint32 sifra, Money poruceno, Money& kolicina, QString& napomene);

} // namespace vrk::commercial
