/*
 * Keeps three process-wide sets of callbacks and calls each callback only when one is installed,
 * so callers need no check of their own.
 */
#include "core/registry/DeljeniObjekti.h"

namespace vrk::app {

void DeljeniObjekat::Napravi() const
{
    if (napravi)
        napravi();
}

void DeljeniObjekat::Oslobodi() const
{
    if (oslobodi)
        oslobodi();
}

bool DeljeniObjekat::Spreman() const
{
    return StatusRs ? StatusRs() : true;
}

void DeljeniObjekat::JaviOtvoren() const
{
    if (POtvoren)
        POtvoren();
}

// Built on first use and shared from then on; callbacks assigned through the reference are seen by
// every later caller.
DeljeniObjekat& cArtikalVeza()
{
    static DeljeniObjekat o;
    return o;
}

DeljeniObjekat& cPartnerVeza()
{
    static DeljeniObjekat o;
    return o;
}

DeljeniObjekat& cKontoVeza()
{
    static DeljeniObjekat o;
    return o;
}

void oslobodiDeljeneObjekte()
{
    cPartnerVeza().Oslobodi();
    cArtikalVeza().Oslobodi();
    cKontoVeza().Oslobodi();
}

} // namespace vrk::app
