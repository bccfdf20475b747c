// Each column drives one engine member; the members are set first and the
// cells read back after, left to right, so that a cell always shows what the
// engine holds once the whole chain has run.
#include "costing/engine/IzmenaKoloneStavke.h"

#include "costing/engine/Kalkulacija.h"
#include "costing/engine/KoloneStavki.h"
#include "costing/engine/StavkaVrednosti.h"

#include "core/settings/Konfiguracija.h"
#include "core/settings/Opcije.h"
#include "master/locations/Objekat.h"
#include "platform/core/RoundHalfEven.h"

#include <optional>

namespace vrk::costing {

using celija::jednostruki;
using celija::novac;

bool RadiPoNabavnimCenama(const master::Objekat* o)
{
    if (!o)
        return false;
    return o->Tip() == 51 || (o->Hotel && o->Tip() == 2 && o->TipCeneObj == 1);
}

namespace {

// The margin % the line's write stores for what its cells hold now;
// nothing while the line has no quantity or no selling price yet.
std::optional<float> marzaZaUpis(Kalkulacija& k, const CelijeStavke& c)
{
    const double kolicina = celija::brojIliNula(c.vrednost(kolona::Kolicina));
    const Money cena = celija::iznos(c.vrednost(kolona::Cena)).value_or(Money());
    if (kolicina == 0 || cena.isZero() || RadiPoNabavnimCenama(k.cObj.get()))
        return std::nullopt;
    return k.MarzaPrStavke(kolicina, celija::iznos(c.vrednost(kolona::FakCena)).value_or(Money()),
                           celija::brojIliNula(c.vrednost(kolona::Rabat)),
                           celija::brojIliNula(c.vrednost(kolona::ZavTrosakPr)), cena,
                           celija::brojIliNula(c.vrednost(kolona::Taksa)),
                           qint32(celija::brojIliNula(c.vrednost(kolona::Sifra))));
}

// After a change of the quantity, the supplier price or the discount of a
// line that has its selling price: the amounts the margin is stored from
// have moved, and the cell follows them.  A line still without a price
// keeps the margin it is to get its price from.
void osveziMarzu(Kalkulacija& k, CelijeStavke& c)
{
    if (const auto m = marzaZaUpis(k, c))
        c.postavi(kolona::MarzaPr, jednostruki(*m));
}

void marzaIzCena(Kalkulacija& k, CelijeStavke& c) { PrikaziMarzuStavke(k, c); }

// The selling price made from the purchase price alone.
void cenaBezMarze(Kalkulacija& k, CelijeStavke& c)
{
    c.postavi(kolona::MarzaPr, jednostruki(0));
    k.setMarzaPr(0);
    c.postavi(kolona::Cena, novac(k.cena()));
}

// The article typed into the line itself (names typed into the costing).
void artikalStavke(Kalkulacija& k, CelijeStavke& c, const UsloviStavke& u)
{
    c.postavi(kolona::Broj, u.broj);
    const QString tekst = c.tekst(kolona::Artikal);
    QString kod = tekst;
    while (kod.endsWith(QLatin1Char(' ')))
        kod.chop(1);
    switch (app::konfiguracija().ArtikalBarkodSifra) {
    case 0:
        if (kod != k.Artikal())
            k.setArtikal(kod);
        break;
    case 2:
        if (kod != QString::number(k.Sifra()))
            k.setSifra(qint32(celija::brojIliNula(kod)));
        break;
    default:
        break;
    }
    if (u.dodajeNovu) {
        c.postavi(kolona::Naziv, k.NazivArtikla());
        c.postavi(kolona::Jm, k.JM());
    }
    c.postavi(kolona::Tarifa, k.Tarifa());
    c.postavi(kolona::Stopa, jednostruki(k.stopa()));
    c.postavi(kolona::Cena, novac(k.cena()));
    c.postavi(kolona::FakCena, novac(k.FakCena()));
    c.postavi(kolona::Grama, k.Grama());
    c.postavi(kolona::Komada, jednostruki(k.Komada()));
    c.postavi(kolona::PrCenaKom, novac(k.PrCenaKom()));
    c.postavi(kolona::Taksa, jednostruki(k.Taksa()));
}

void cenaStavke(Kalkulacija& k, CelijeStavke& c, const UsloviStavke& u, bool nabavne)
{
    if (nabavne) {
        k.setMarzaPr(0);
        c.postavi(kolona::Cena, novac(k.cena()));
        return;
    }
    if (const auto v = celija::iznos(c.vrednost(kolona::Cena)))
        k.setCena(*v);
    marzaIzCena(k, c);
    c.postavi(kolona::PrCenaKom, novac(k.PrCenaKom()));
    // A line without a supplier price gets the one the engine derived.
    if (celija::brojIliNula(c.vrednost(kolona::FakCena)) == 0)
        c.postavi(kolona::FakCena, novac(k.FakCena()));
    const app::Opcije& o = app::opcije();
    if (o.Butik && o.MPCena && u.promena == 125)
        c.postavi(kolona::MPCena,
                  novac(Money::fromDouble(roundHalfEven(k.cena().toDouble() * (1.0 + double(k.stopa()) / 100.0), 2))));
}

} // namespace

void PrikaziMarzuStavke(Kalkulacija& k, CelijeStavke& c)
{
    // The engine takes its margin from the prices (the chain's own figure,
    // which later prices follow); the cell shows the one the write stores.
    const float izCena = k.MarzaPr();
    c.postavi(kolona::MarzaPr, jednostruki(marzaZaUpis(k, c).value_or(izCena)));
}

void IzmenaKoloneStavke(Kalkulacija& k, CelijeStavke& c, int kol, const UsloviStavke& u)
{
    const bool nabavne = RadiPoNabavnimCenama(k.cObj.get());
    const QVariant v = c.vrednost(kol);
    const std::optional<double> b = celija::broj(v);
    const std::optional<Money> m = celija::iznos(v);
    switch (kol) {
    case kolona::Artikal:
        if (k.bUnosNaziva)
            artikalStavke(k, c, u);
        break;
    case kolona::Tarifa:
        k.setTarifa(c.tekst(kol));
        c.postavi(kolona::Stopa, jednostruki(k.stopa()));
        break;
    case kolona::Kolicina:
        if (b)
            k.setKolicina(float(*b));
        c.postavi(kolona::Komada, jednostruki(k.Komada()));
        c.postavi(kolona::PrCenaKom, novac(k.PrCenaKom()));
        // The amounts the margin is stored from follow the quantity.
        if (!nabavne)
            osveziMarzu(k, c);
        break;
    case kolona::FakCena:
        if (m)
            k.setFakCena(*m);
        if (nabavne)
            cenaBezMarze(k, c);
        else
            osveziMarzu(k, c);
        break;
    case kolona::Taksa:
        if (b)
            k.setTaksa(float(*b));
        marzaIzCena(k, c);
        break;
    case kolona::Rabat:
        if (b)
            k.setRabat(float(*b));
        if (!nabavne)
            osveziMarzu(k, c);
        break;
    case kolona::ZavTrosakPr:
        if (b)
            k.setZavTrosakPr(float(*b));
        if (nabavne)
            cenaBezMarze(k, c);
        else
            marzaIzCena(k, c);
        break;
    case kolona::MarzaPr:
        // The typed margin becomes the costing's default for the next line.
        if (b) {
            k.setMarzaPr0(float(*b));
            k.setMarzaPr(float(*b));
        }
        c.postavi(kolona::Cena, novac(k.cena()));
        c.postavi(kolona::PrCenaKom, novac(k.PrCenaKom()));
        break;
    case kolona::Cena:
        cenaStavke(k, c, u, nabavne);
        break;
    case kolona::Grama:
        if (b && *b >= -32768 && *b <= 32767)
            k.setGrama(qint16(roundHalfEven(*b, 0)));
        c.postavi(kolona::Komada, jednostruki(k.Komada()));
        c.postavi(kolona::PrCenaKom, novac(k.PrCenaKom()));
        break;
    case kolona::PrCenaKom:
        if (m)
            k.setPrCenaKom(*m);
        c.postavi(kolona::Cena, novac(k.cena()));
        marzaIzCena(k, c);
        break;
    case kolona::Komada:
        if (b)
            k.setKomada(float(*b));
        c.postavi(kolona::PrCenaKom, novac(k.PrCenaKom()));
        break;
    case kolona::MPCena:
        // The retail price typed into a wholesale line gives its price
        // without VAT.
        if (app::opcije().Butik && b) {
            k.setCena(Money::fromDouble(roundHalfEven(*b / (1.0 + double(k.stopa()) / 100.0), 3)));
            c.postavi(kolona::Cena, novac(k.cena()));
        }
        break;
    default:
        break;
    }
}

} // namespace vrk::costing
