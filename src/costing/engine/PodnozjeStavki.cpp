/*
 * Lets the engine total its costing, then turns the engine's total fields into the texts of the
 * footer.
 */
#include "costing/engine/PodnozjeStavki.h"

#include "costing/engine/Kalkulacija.h"

#include "platform/core/VbFormat.h"

namespace vrk::costing {

namespace {

QString dve(Money m) { return VbFormat::money(m, QStringLiteral("0.00")); }

} // namespace

bool OdstupaVrednostKomada(Money iznosKom, Money iznosProdajna)
{
    // The limit itself still passes: pieces worth 100.05 against 100.00 do not stray, 100.06 does,
    // and so does 99.94.
    const Money r = iznosKom - iznosProdajna;
    return (r < Money() ? -r : r) > Money::fromUnits(500);
}

PodnozjeStavki PraznoPodnozje()
{
    PodnozjeStavki p;
    p.kolicina = VbFormat::money(Money(), QStringLiteral("0"));
    p.fakCena = p.rabat = p.cena = p.prCenaKom = dve(Money());
    return p;
}

PodnozjeStavki IzracunajPodnozje(Kalkulacija& k, bool imaStavki)
{
    // The engine's total fields are read only after Zbir answered true; without lines it is not
    // called at all.
    if (!imaStavki || !k.Zbir(0, false))
        return PraznoPodnozje();
    PodnozjeStavki p;
    p.fakCena = dve(k.IznosFaktura0);
    p.rabat = dve(k.IznosRabat);
    p.cena = dve(k.Iznos);
    p.kolicina = VbFormat::money(k.UkKolicina, QStringLiteral("0"));
    p.prCenaKom = dve(k.IznosKom);
    p.prCenaKomCrveno = OdstupaVrednostKomada(k.IznosKom, k.Iznos);
    p.maxRedBroj = k.maxRedBroj;
    return p;
}

} // namespace vrk::costing
