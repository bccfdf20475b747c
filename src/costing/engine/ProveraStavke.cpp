/*
 * Guards the line grid at three moments: PrihvatiIzmenuKolone judges one cell as it changes,
 * ProveriStavkuPreUpisa the whole line before it is written, and NoviRedStavke fills a line just
 * begun. The cells hold what the user sees and the engine what it calculates with, so the checks
 * read both and carry values from one to the other. A check may also change what was typed, so
 * callers go on with the value handed back.
 */
#include "costing/engine/ProveraStavke.h"

#include "costing/engine/IzmenaKoloneStavke.h"
#include "costing/engine/Kalkulacija.h"
#include "costing/engine/KoloneStavki.h"
#include "costing/engine/StavkaVrednosti.h"

#include "core/session/PravaKorisnika.h"
#include "core/settings/Opcije.h"
#include "master/items/clsArtikal.h"
#include "master/locations/Objekat.h"
#include "platform/core/VbFormat.h"
#include "platform/dialogs/MessageService.h"
#include "ui/dialogs/PrikaziPoruku.h"

#include <cmath>

namespace vrk::costing {

namespace {

bool prenos(qint32 p) { return p == 106 || p == 107; }

// Returns and write-offs carry negative quantities.
bool negativnaKolicina(qint32 p)
{
    return p == 108 || p == 109 || p == 111 || p == 128 || p == 129 || p == 137;
}

bool kolicinaPrihvacena(Kalkulacija& k, QVariant& v, const UsloviStavke& u, bool zabranaMinus)
{
    // Text that is no number passes here; the check of the whole line treats such a quantity as
    // its own case.
    const std::optional<double> q = celija::broj(v);
    if (!q)
        return true;
    if (prenos(u.promena)) {
        // A quantity equal to the stock passes: with 5 in stock, 5 is accepted and 6 refused.
        // Superusers are not held to it, nor is anyone when zabranaMinus is off.
        if (!app::prava().PravoSuperuser && zabranaMinus && *q > 0 && k.U_Zalihe < *q) {
            MojModul::PrikaziPoruku(
                QStringLiteral("Nemate dovoljno na zalihama na objektu za prenos, na zalihama imate: ")
                + VbFormat::number(k.U_Zalihe, QStringLiteral("0.00")));
            return false;
        }
    } else if (negativnaKolicina(u.promena) && *q > 0) {
        // The sign is corrected instead of refused: 3 typed on a return goes back to the caller as
        // -3, and a value already negative is left alone.
        v = -std::fabs(*q);
    }
    return true;
}

// A changed selling price of an article in stock is confirmed.
bool cenaPrihvacena(Kalkulacija& k, const QVariant& v)
{
    // The question is asked only with the option on and at a location whose price type is 0.
    if (!app::opcije().Zabrana || !k.cObj || k.cObj->TipCeneObj != 0)
        return true;
    const master::clsArtikal* a = k.kArtikal();
    if (!a)
        return true;
    const Money nova = celija::iznos(v).value_or(Money());
    // Nothing is asked when the price stays the same, when the article had none before or when no
    // stock is held at the old price.
    if (nova == a->cena || a->cena.isZero() || a->Zalihe == 0)
        return true;
    const int odgovor = MojModul::PrikaziPoruku(
        QStringLiteral("Promenili ste prodajnu cenu, dosadašnja cena je ") + VbFormat::money(a->cena, QStringLiteral("0.000"))
            + QStringLiteral(" Ako ste sigurni da je nova cena ispravna pritisnite dugme Da"),
        MsgYesNo | MsgDefaultButton2);
    // The second button is the default, so pressing Enter without reading keeps the old price.
    return odgovor != MsgNo;
}

} // namespace

bool PrihvatiIzmenuKolone(Kalkulacija& k, int kol, QVariant& v, const UsloviStavke& u, bool zabranaMinus)
{
    switch (kol) {
    case kolona::Naziv:
        // An empty name is refused only where names are typed in.
        return !(k.bUnosNaziva && celija::prazna(v));
    case kolona::Tarifa:
    case kolona::Sifra:
        return !celija::prazna(v);
    case kolona::Kolicina:
        return kolicinaPrihvacena(k, v, u, zabranaMinus);
    case kolona::Cena:
        return cenaPrihvacena(k, v);
    default:
        return true;
    }
}

// Checks the columns in a fixed order and reports the first one that fails, filling gaps from the
// engine where it can. A good line gets its number and margin; a bad one leads to a question whose
// answer goes back in odustao.
ProveraReda ProveriStavkuPreUpisa(Kalkulacija& k, CelijeStavke& c, const UsloviStavke& u, qint32& lMaxRedBroj,
                                  const QVariant& operater)
{
    c.postavi(kolona::Broj, u.broj);
    // A purchase price of 0 marks the line for the engine's next rewrite.
    c.postavi(kolona::NabCena, celija::novac(Money()));
    if (operater.isValid())
        c.postavi(kolona::Operater, operater);

    ProveraReda r;
    auto neispravna = [&r](int kol) {
        r.ispravan = false;
        r.kolona = kol;
    };
    if (celija::brojIliNula(c.vrednost(kolona::Kolicina)) == 0) {
        neispravna(kolona::Kolicina);
    } else if (celija::prazna(c.vrednost(kolona::Naziv))) {
        // Without typed names the name comes from the article list, and a
        // line without one is not checked further.
        if (k.bUnosNaziva)
            neispravna(kolona::Naziv);
    } else {
        // An empty or zero price is first replaced by the engine's own; the line is refused only
        // when that is zero as well. The selling price below follows the same rule.
        if (celija::brojIliNula(c.vrednost(kolona::FakCena)) == 0) {
            if (!k.FakCena().isZero())
                c.postavi(kolona::FakCena, celija::novac(k.FakCena()));
            else
                neispravna(kolona::FakCena);
        }
        if (r.ispravan && celija::brojIliNula(c.vrednost(kolona::Cena)) == 0) {
            if (!k.cena().isZero())
                c.postavi(kolona::Cena, celija::novac(k.cena()));
            else
                neispravna(kolona::Cena);
        }
        if (r.ispravan && celija::prazna(c.vrednost(kolona::Tarifa)))
            neispravna(kolona::Tarifa);
    }

    if (r.ispravan) {
        // Lines keep their number once given.  Only a line that goes in
        // takes one: a refused line may still be dropped, and the next
        // line typed then gets the number it would have had.
        if (celija::brojIliNula(c.vrednost(kolona::RedBroj)) == 0) {
            // The counter belongs to the caller and moves with it: after 7 the line becomes 8,
            // while a line that already has a number leaves it alone.
            ++lMaxRedBroj;
            c.postavi(kolona::RedBroj, lMaxRedBroj);
        }
        // The engine takes the price from the cell before the margin is shown, as the cell may
        // hold a newer one. Locations run at purchase prices skip this.
        if (!RadiPoNabavnimCenama(k.cObj.get())) {
            k.setCena(celija::iznos(c.vrednost(kolona::Cena)).value_or(Money()));
            PrikaziMarzuStavke(k, c);
        }
        return r;
    }
    const int odgovor =
        showMessage(QStringLiteral("Neispravan unos! Prekontrolišite da li ste uneli sve potrebne podatke"),
                    MsgYesNo | MsgCritical, QStringLiteral("Stavke kalkulacije"));
    // Yes keeps the line for correction, with r.kolona naming the column at fault; any other
    // answer gives the line up.
    r.odustao = odgovor != MsgYes;
    return r;
}

// The quantity starts at 0, which the check before writing refuses, so an untouched line cannot go
// in. The percentages start from the engine's current ones.
void NoviRedStavke(const Kalkulacija& k, CelijeStavke& c)
{
    c.postavi(kolona::Kolicina, 0);
    c.postavi(kolona::Komada, 0);
    c.postavi(kolona::ZavTrosakPr, celija::jednostruki(k.ZavTrosakPr0()));
    c.postavi(kolona::Rabat, celija::jednostruki(k.Rabat()));
    c.postavi(kolona::MarzaPr, celija::jednostruki(k.MarzaPr0()));
}

} // namespace vrk::costing
