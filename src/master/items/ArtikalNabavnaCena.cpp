#include "master/items/ArtikalNabavnaCena.h"

namespace vrk::master::artikli {

Money nabavnaIzRabata(Money cena, Money stopa, Money rabat)
{
    // (1 − s) = 100 / (100 + stopa), so the price is
    // cena × (100 − rabat) / (100 + stopa); in hundredths of the unit.
    constexpr int64_t S = Money::Scale;
    const int64_t imenilac = 100 * S + stopa.units();
    if (imenilac <= 0)
        return Money();
    const __int128 brojilac = __int128(cena.units()) * (100 * S - rabat.units()) * 100;
    const int64_t stotine = roundedDivide(brojilac, int64_t(S) * imenilac, Rounding::HalfEven);
    return Money::fromUnits(stotine * (S / 100));
}

} // namespace vrk::master::artikli
