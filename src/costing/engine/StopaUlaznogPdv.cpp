/*
 * Picks a header rate by ordered tests: 0 gives none, below 10 StopaPDV2, a rate equal to stopa3
 * StopaPDV3, the rest StopaPDV.
 */
#include "costing/engine/StopaUlaznogPdv.h"

#include "db/Vrednosti.h"

namespace vrk::costing {

float StopaUlaznogPdv(const StopeZaglavlja& z, float stopa, double stopa3)
{
    if (MojModul::NzBroj(z.tipUpdv) == 0 || MojModul::NzBroj(z.StopaPDV) == 0)
        return 0;
    if (stopa == 0)
        return 0;
    if (stopa < 10)
        return float(MojModul::NzBroj(z.StopaPDV2));
    if (double(stopa) == stopa3)
        return float(MojModul::NzBroj(z.StopaPDV3));
    return float(MojModul::NzBroj(z.StopaPDV));
}

} // namespace vrk::costing
