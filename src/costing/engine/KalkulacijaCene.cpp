// The price chain of the current line: supplier price, discount and
// dependent cost give the purchase price; the margin gives the selling price
// and the selling price the margin; quantity, grams and pieces give the piece
// price.  Each setter leaves the line consistent and writes nothing.
#include "costing/engine/Kalkulacija.h"
#include "costing/engine/KalkulacijaRacun.h"

#include "core/settings/Opcije.h"
#include "master/items/clsArtikal.h"

#include <cmath>

namespace vrk::costing {

using racun::d;
using racun::novac;
using racun::novacNa;
using racun::zaokruzi;

// The stored weight is applied again so that m_komada follows the new quantity, then the stored
// supplier price is run through setFakCena, whose result is passed on.
bool Kalkulacija::setKolicina(float q)
{
    m_kolicina = q;
    setGrama(m_grama);
    return setFakCena(m_fakCena);
}

// Derives a missing margin from an existing selling price, then always recomputes the selling
// price from purchase price and margin. False means the purchase price was zero when a margin was
// needed; the new supplier price is stored by then.
bool Kalkulacija::setFakCena(Money v)
{
    m_fakCena = v;
    m_nabCena = novac(d(m_fakCena) * (1.0 - double(m_rabat) / 100.0)) + m_zavTrosak;
    const double s = double(m_stopa);
    if (!m_cena.isZero() && m_marzaPr == 0) {
        if (m_fakCena.isZero()) {
            setCena(m_cena);
        } else {
            // Retail prices contain VAT, so it comes out before the margin is measured: 144 at 20%
            // VAT gives 120, which over a purchase price of 100 is a margin of 20.
            const Money osnova = maloprodaja() ? novac(d(m_cena) / (1.0 + s / 100.0)) : m_cena;
            if (m_nabCena.isZero()) {
                postaviGresku(GreskaDeljenjaNulom, QStringLiteral("Kalkulacija.FakCena"), QStringLiteral("Division by zero"));
                return false;
            }
            m_marzaPr = float(zaokruzi(100.0 * d(osnova - m_nabCena) / d(m_nabCena), 2));
        }
    }
    // The fee does not enter the selling price here.
    const double nc = d(m_nabCena);
    const double m = double(m_marzaPr);
    m_cena = maloprodaja() ? novacNa(nc * (1.0 + s / 100.0) * (1.0 + m / 100.0), m_zaokr)
                           : novacNa(nc * (1.0 + m / 100.0), m_zaokr);
    return true;
}

bool Kalkulacija::setRabat(float r)
{
    m_rabat = r;
    return setFakCena(m_fakCena);
}

// Turns the percentage into an amount per unit of the discounted supplier price: 200 less 10% at
// 5% gives 9. At zero quantity the amount is cleared but the percentage stays, so NabCena can try
// again later.
void Kalkulacija::setZavTrosakPr(float p)
{
    m_zavTrosakPr = p;
    if (m_kolicina == 0) {
        m_zavTrosak = Money();
        return;
    }
    const double q = double(m_kolicina);
    const Money zt = novac(d(m_fakCena) * q * (1.0 - double(m_rabat) / 100.0) * double(p) / 100.0 / q);
    m_zavTrosak = zt.rounded(4, Rounding::HalfEven);
}

float Kalkulacija::ZavTrosakPr() const { return float(zaokruzi(double(m_zavTrosakPr), 4)); }

// Not a plain getter: it fills in a pending dependent cost and refreshes m_nabCena. The member
// keeps the value before the rounding to 3 decimals that callers receive.
Money Kalkulacija::NabCena()
{
    if (m_zavTrosakPr != 0 && m_zavTrosak.isZero())
        setZavTrosakPr(m_zavTrosakPr);
    m_nabCena = novac(d(m_fakCena) * (1.0 - double(m_rabat) / 100.0)) + m_zavTrosak;
    return m_nabCena.rounded(3, Rounding::HalfEven);
}

void Kalkulacija::setCena(Money v)
{
    m_cena = v;
    if (std::fabs(m_marzaPr) < 0.5f)
        m_marzaPr = 0;
    // A supplier price already present is never overwritten here; only a zero one is derived.
    if (m_fakCena.isZero() && !m_cena.isZero()) {
        // The supplier price back from the selling price.
        const double r = double(m_rabat);
        const double m = double(m_marzaPr);
        Money fc;
        if (maloprodaja()) {
            const double p = m_kArtikal ? double(m_kArtikal->PrerStopa()) : 0.0;
            const Money x = novac(d(m_cena) * (1.0 - p)) - m_zavTrosak;
            fc = m != 0 ? novac(d(x) * (1.0 - r / 100.0) / (1.0 + m / 100.0)) : novac(d(x) * (1.0 - r / 100.0));
        } else if (float(m_marzaPr + m_rabat) > 0) {
            fc = novac(d(m_cena) * (1.0 - r / 100.0));
        }
        m_fakCena = fc.rounded(3, Rounding::HalfEven);
    }
    // While the supplier price is still zero, margin and piece price stay as they were.
    if (!m_fakCena.isZero()) {
        m_marzaPr = MarzaPr();
        m_prCenaKom = m_grama == 0 ? m_cena : novacNa(d(m_cena) * double(m_grama) / 1000.0, 2);
    }
}

void Kalkulacija::setMarzaPr(float m)
{
    m_marzaPr = m;
    const double s = double(m_stopa);
    const double q = double(m_kolicina);
    // Works on the value of the whole line, then divides back to one unit: 10 units at 50 with 20%
    // margin and 20% VAT give 720, so 72 each.
    Money nv = novac(d(NabCena()) * q);
    if (bNabCeneAlkohol)
        nv = novac(d(nv) / (1.0 + s / 100.0));
    const bool saPdv = maloprodaja() || (m_fazni && app::opcije().CeneAlkoholMpKalk);
    bool ok = true;
    const Money tv = saPdv ? novac(d(nv) * (1.0 + double(m) / 100.0) * (1.0 + s / 100.0), &ok)
                           : novac(d(nv) * (1.0 + double(m) / 100.0), &ok);
    // When the conversion fails, the old selling and piece prices remain, though the new margin is
    // already stored.
    if (!ok)
        return;
    m_cena = tv;
    if (m_kolicina != 0)
        m_cena = novacNa(d(tv) / q, m_zaokr);
    m_prCenaKom = m_grama == 0 ? m_cena : novacNa(d(m_cena) * double(m_grama) / 1000.0, 2);
}

// Stores the margin it returns, and also fills an empty selling price with the purchase price.
float Kalkulacija::MarzaPr()
{
    if (m_fakCena.isZero()) {
        m_marzaPr = 0;
        return 0;
    }
    double q = double(m_kolicina);
    // Any nonzero quantity serves, since it scales both sides of the ratio; zero would leave
    // nothing to compare.
    if (q == 0)
        q = 100;
    const double s = double(m_stopa);
    Money nv = novac(d(NabCena()) * q);
    if (m_cena.isZero())
        m_cena = novacNa(d(nv) / q, 2);
    if (nv.isZero() && m_cena.isZero()) {
        m_marzaPr = 0;
        return 0;
    }
    auto bezPdva = [&](Money x) { return novac(d(x) / (1.0 + s / 100.0)); };
    Money v;
    if (maloprodaja()) {
        if (m_fazni && bNabCeneAlkohol)
            nv = bezPdva(nv);
        v = novac(d(m_cena - novac(double(m_taksa))) * q / (1.0 + s / 100.0));
    } else if (!m_fazni) {
        v = novac(d(m_cena) * q);
    } else {
        if (bNabCeneAlkohol)
            nv = bezPdva(nv);
        v = app::opcije().CeneAlkoholMpKalk ? novac(d(m_cena) * q / (1.0 + s / 100.0)) : novac(d(m_cena) * q);
    }
    // A selling price against a purchase value of 0 has no margin.
    if (nv.isZero()) {
        m_marzaPr = 0;
        return 0;
    }
    float m = float(zaokruzi(100.0 * d(v - nv) / d(nv), 2));
    // Margins under half a percent count as none, as in setCena; setFakCena takes zero as the sign
    // to derive one.
    if (std::fabs(m) < 0.5f)
        m = 0;
    m_marzaPr = m;
    return m;
}

void Kalkulacija::setGrama(qint16 g)
{
    m_grama = g;
    if (g == 0) {
        m_prCenaKom = m_cena;
        m_komada = m_kolicina;
    } else {
        // Quantity is in units of 1000 grams: 12 at 500 grams each makes 24 pieces.
        m_komada = float(zaokruzi(double(m_kolicina) * 1000.0 / double(g), 0));
        m_prCenaKom = novacNa(d(m_cena) * double(g) / 1000.0, 2);
    }
}

// Spreads the line value over the typed pieces, leaving weight and unit price alone: 3 units at
// 100 over 12 pieces give 25.
void Kalkulacija::setKomada(float k)
{
    m_komada = k;
    m_prCenaKom = k != 0 ? novacNa(d(m_cena) * double(m_kolicina) / double(k), 2) : m_cena;
}

void Kalkulacija::setPrCenaKom(Money p)
{
    m_prCenaKom = p;
    const Money jedinicna = m_grama != 0 ? novacNa(d(p) / (double(m_grama) / 1000.0), 2) : p;
    // setCena may recompute the piece price from the rounded unit price: 10 for 3000 grams becomes
    // 3.33 a unit, then 9.99 a piece.
    setCena(jedinicna);
}

Money Kalkulacija::PrCenaKom() const { return m_prCenaKom.rounded(2, Rounding::HalfEven); }

} // namespace vrk::costing
