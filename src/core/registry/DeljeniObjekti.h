#pragma once
// The run's shared list objects: the item object (cArtikal), the partner
// object (cPartner) and the account object (cKonto).  Each is owned by its
// own library, which installs here how to make it, drop it and tell whether
// its list has been fetched; the main window makes them at start (as the
// start options say), drops them at a change of bookkeeping and at the end,
// and hears POtvoren to enable the buttons that need the lists.  An object
// whose library installed nothing counts as ready at once.

#include <functional>

namespace vrk::app {

struct DeljeniObjekat
{
    // Installed by the owning library.
    std::function<void()> napravi;    // makes the object when it is missing
    std::function<void()> oslobodi;   // drops it (nothing when missing)
    std::function<bool()> StatusRs;   // its list is fetched completely

    // Installed by the main window: the owning library calls it when the
    // list is created and again when its fetch completes.
    std::function<void()> POtvoren;

    bool registrovan() const { return bool(napravi); }
    // The helpers the callers use; harmless while nothing is installed.
    void Napravi() const;
    void Oslobodi() const;
    bool Spreman() const;          // StatusRs, True while nothing is installed
    void JaviOtvoren() const;      // what the owning library calls
};

DeljeniObjekat& cArtikalVeza();
DeljeniObjekat& cPartnerVeza();
DeljeniObjekat& cKontoVeza();

// Drops all three (change of bookkeeping, end of the run).
void oslobodiDeljeneObjekte();

} // namespace vrk::app
