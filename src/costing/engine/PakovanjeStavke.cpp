/*
 * Turns packages into units by multiplying the quantity and spreading the line's amount over the
 * result, then gives the same two values to the cells and to the engine.
 */
#include "costing/engine/PakovanjeStavke.h"

#include "costing/engine/Kalkulacija.h"
#include "costing/engine/KoloneStavki.h"
#include "costing/engine/StavkaVrednosti.h"

namespace vrk::costing {

bool PretvoriPakovanje(Kalkulacija& k, CelijeStavke& c, double pakovanje)
{
    const Money q = celija::iznos(c.vrednost(kolona::Kolicina)).value_or(Money());
    const Money a = celija::iznos(c.vrednost(kolona::FakCena)).value_or(Money());
    if (!(pakovanje > 0) || q <= Money())
        return false;
    const Money n = q.multipliedBy(pakovanje);
    if (n.isZero())
        return false;
    // 3 packages of 12 with a line amount of 180 give 36 units at 5. Nothing is written until the
    // division has succeeded, so a refused line keeps what was typed.
    bool ok = true;
    const Money u = a.dividedBy(n, &ok);
    if (!ok)
        return false;
    c.postavi(kolona::Kolicina, celija::novac(n));
    c.postavi(kolona::FakCena, celija::novac(u));
    k.setKolicina(float(n.toDouble()));
    k.setFakCena(u);
    return true;
}

} // namespace vrk::costing
