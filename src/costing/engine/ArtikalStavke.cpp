/*
 * Turns an article accepted for a costing line into the cells of that line. PopuniStavkuArtikla
 * gives the article to the engine first and then copies the engine's tariff, rates and prices into
 * the cells, so nothing read from the engine may move above that step. The document type then
 * replaces some of those cells with prices and quantities taken from stock. What the form has to
 * show or sound outside the line comes back in the result. The stock snapshot is written last,
 * since it takes prices the earlier steps may have changed.
 */
#include "costing/engine/ArtikalStavke.h"

#include "costing/engine/IzmenaKoloneStavke.h"
#include "costing/engine/Kalkulacija.h"
#include "costing/engine/KoloneStavki.h"
#include "costing/engine/StavkaVrednosti.h"

#include "core/settings/Opcije.h"
#include "db/Vrednosti.h"
#include "master/items/clsArtikal.h"
#include "platform/core/RoundHalfEven.h"
#include "platform/core/VbFormat.h"

namespace vrk::costing {

using celija::jednostruki;
using celija::novac;

namespace {

QString tekst(double v) { return VbFormat::number(v, QString()); }

// A shop of one client sells at the price of its list, not the costing's.
void cenaObjekta(Kalkulacija& k, CelijeStavke& c, const master::clsArtikal& a, const QString& objekat)
{
    // The engine is given the list price before the cell, and the cell reads it back, so the two
    // hold the same price. An equal price is left alone.
    if (app::opcije().OpcijaKorvena && objekat == QLatin1String("21") && a.cena != k.cena()) {
        k.setCena(a.cena);
        c.postavi(kolona::Cena, novac(k.cena()));
    }
}

// The supplier price the line's type takes from the stock, held by the
// engine as well as shown: the margin typed and shown next is reckoned on
// the price the line carries, the one the posting reckons it on.
void fakturnaStavke(Kalkulacija& k, CelijeStavke& c, Money cena)
{
    // The selling price is read from the cell before the supplier price is set and put back
    // afterwards, so the engine ends up with the price the line shows, whatever setting the
    // supplier price does to it. A cell without an amount leaves the engine's own price.
    const std::optional<Money> prodajna = celija::iznos(c.vrednost(kolona::Cena));
    k.setFakCena(cena);
    if (prodajna)
        k.setCena(*prodajna);
    c.postavi(kolona::FakCena, novac(k.FakCena()));
    PrikaziMarzuStavke(k, c);
}

// Runs after the general cells are filled, so what it writes replaces them; a type without a case
// keeps the general values.
void poVrstiDokumenta(Kalkulacija& k, CelijeStavke& c, master::clsArtikal& a, const ZaglavljeArtikla& z,
                      PrihvacenArtikal& r)
{
    switch (k.Tip()) {
    case 106:
    case 107:
    case 127:
        c.postavi(kolona::NabCena, novac(a.NabCena(k.U_Objekat(), 0)));
        r.podnozjeKolicine = true;
        r.kolicinaPodnozje = tekst(k.U_Zalihe);
        cenaObjekta(k, c, a, k.U_Objekat());
        // The pack size goes through Money and back, so the status text and the proposed quantity
        // carry the same value at Money's precision.
        r.pakovanje = Money::fromDouble(a.Pakovanje).toDouble();
        r.status = QStringLiteral("Na zalihama imate ") + tekst(k.U_Zalihe) + QStringLiteral(" pakovanje je ")
                   + tekst(r.pakovanje);
        c.postavi(kolona::Kolicina, r.pakovanje);
        // The warning replaces the pack-size status but not the quantity: with a stock of 0 and a
        // pack of 12 the cell still proposes 12.
        if (k.U_Zalihe <= 0) {
            r.zvuk = true;
            r.status = QStringLiteral("NEMATE NISTA NA ZALIHAMA ZA PRENOS");
        }
        break;
    case 108:
    case 109:
    case 128:
    case 129:
        if (k.Zalihe <= 0) {
            r.zvuk = true;
            r.status = QStringLiteral("NEMATE NISTA NA ZALIHAMA ZA POVRACAJ OTPIS");
        }
        // The whole stock is proposed with its sign turned: 8 in stock gives -8.
        c.postavi(kolona::Kolicina, -k.Zalihe);
        break;
    case 110:
        c.postavi(kolona::NabCena, novac(a.NabCena(QString(), 0)));
        break;
    case 111:
        if (k.Zalihe <= 0) {
            r.zvuk = true;
            r.status = QStringLiteral("NEMATE NISTA NA ZALIHAMA ZA PRENOS U MAGACIN");
        }
        fakturnaStavke(k, c, a.NabCena(z.objekatPrenosa, 0));
        break;
    case 114:
    case 134:
        fakturnaStavke(k, c, a.NabCena(QString(), 0));
        break;
    case 122:
        c.postavi(kolona::NabCena, novac(a.NabCena(k.Objekat(), 0)));
        cenaObjekta(k, c, a, k.Objekat());
        break;
    default:
        break;
    }
}

} // namespace

PrihvacenArtikal PopuniStavkuArtikla(Kalkulacija& k, CelijeStavke& c, const UsloviStavke& u,
                                     const ZaglavljeArtikla& z, const QString& kucano)
{
    PrihvacenArtikal r;
    // The engine's own article object comes first, the shared one is the fallback. With neither,
    // the line stays untouched and the default result goes back.
    master::clsArtikal* a = k.kArtikal() ? k.kArtikal() : master::cArtikal();
    if (!a)
        return r;
    if (a->Objekat() != z.Objekat)
        a->setObjekat(z.Objekat);
    c.postavi(kolona::Broj, u.broj);
    k.setArtikal(a->Artikal());
    // When the engine takes names, the typed code goes into the line, and name, unit and barcode
    // are filled only for a line being added; an existing line keeps its own.
    if (k.bUnosNaziva) {
        c.postavi(kolona::Artikal, kucano);
        if (u.dodajeNovu) {
            c.postavi(kolona::Naziv, k.NazivArtikla());
            c.postavi(kolona::Jm, k.JM());
            c.postaviPolje(QStringLiteral("Barkod"), a->Barkod());
        }
    } else if (z.imaRed) {
        c.postavi(kolona::Sifra, a->Sifra());
        if (!k.Artikal().isEmpty()) {
            c.postaviPolje(QStringLiteral("Artikal"), k.Artikal());
            if (!a->Barkod().isEmpty())
                c.postaviPolje(QStringLiteral("Barkod"), a->Barkod());
        }
    }
    c.postavi(kolona::Tarifa, k.Tarifa());
    c.postavi(kolona::Stopa, jednostruki(k.stopa()));
    // The rate goes into the engine first and is read back for the cell, so later reckoning and
    // the line use one rate.
    k.setStopaPDV(StopaUlaznogPdv(z.stope, k.stopa(), app::opcije().Stopa3.toDouble()));
    c.postavi(kolona::StopaPDV, jednostruki(k.StopaPDV()));
    c.postavi(kolona::Cena, novac(k.cena()));
    c.postavi(kolona::FakCena, novac(k.FakCena()));
    c.postavi(kolona::Taksa, jednostruki(k.Taksa()));
    c.postavi(kolona::PrCenaKom, novac(k.cena()));
    const app::Opcije& o = app::opcije();
    if (o.MPCena) {
        c.postavi(kolona::MPCena, novac(a->MpCena));
        // The retail price is freed of the tariff's tax and rounded to three decimals: 100 at a
        // rate of 20 gives 83.333. It goes to the cell only; for type 134 fakturnaStavke then
        // reads it there and hands it to the engine.
        if (o.OpcijaEjo && k.Tip() >= 122 && a->MpCena > Money())
            c.postavi(kolona::Cena, novac(Money::fromDouble(roundHalfEven(
                                          a->MpCena.toDouble() / (1.0 + double(k.stopa()) / 100.0), 3))));
    }
    c.postavi(kolona::Grama, k.Grama());
    // Asked for with each accepted article; the footer text itself stays empty unless the document
    // type fills it.
    r.podnozjeKolicine = true;
    poVrstiDokumenta(k, c, *a, z, r);
    // The stock and prices when the line was entered stay as they were on a
    // posted costing; a header that is neither leaves them alone too.
    if (!z.Knjizeno.isNull() && z.Knjizeno.isValid() && !MojModul::NzDaNe(z.Knjizeno)) {
        // A zero price falls back to the supplier price in the engine too, not just in the field.
        // For types 111, 114 and 134 that is already the price taken from stock.
        if (k.U_ProdCena.isZero())
            k.U_ProdCena = k.FakCena();
        c.postaviPolje(QStringLiteral("ProdCenaMag"), novac(k.U_ProdCena));
        c.postaviPolje(QStringLiteral("KKolicina"), novac(Money::fromDouble(k.Zalihe)));
        c.postaviPolje(QStringLiteral("KCena"), novac(k.cena()));
    }
    return r;
}

} // namespace vrk::costing
