/*
 * Recomputes the pieces when a field they depend on was left, then spreads the line's value over
 * them; fields 1 and 3 keep the pieces and only reprice them.
 */
#include "costing/engine/PretvaranjeKomada.h"

#include "platform/core/RoundHalfEven.h"

namespace vrk::costing {

void PretvaranjeKomada::posle(int polje)
{
    if (polje == 4)
        return;
    if (polje == 0 || polje == 5 || (!paket && polje == 2)) {
        if (!paket && !g.isZero())
            // Weighed goods keep their fraction of a piece.
            n = Money::fromDouble(1000.0 * q.toDouble() / g.toDouble());
        else if (!p.isZero())
            n = q.multipliedBy(p, 0);
        else
            n = q;
    }
    // Without pieces there is nothing to divide by, so the price is taken over as it stands.
    if (n.isZero()) {
        c = v;
        return;
    }
    // 10 bottles at 30 with 6 pieces each are worth 300, so 60 pieces cost 5 each; for packages v
    // already is that value.
    const double vrednost = paket ? v.toDouble() : q.multipliedBy(v).toDouble();
    c = Money::fromDouble(vrk::roundHalfEven(vrednost / n.toDouble(), 4));
}

} // namespace vrk::costing
