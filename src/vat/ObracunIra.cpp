/*
 * Recomputes the bases and VAT of an invoice row after one amount has changed. Each of the methods
 * for the total, the part not subject to VAT and the two special rates stores the typed amount,
 * subtracts the other parts from the total and hands the remainder to razdeli, which fills the
 * columns. The static formulas all round through naCent, and the object holds only rates and
 * flags, so the row itself carries the state.
 */
#include "vat/ObracunIra.h"

namespace vrk::vat {

namespace {

constexpr int64_t S = Money::Scale;

// n/d in units of 1/10000, rounded half to even to the cent.
Money naCent(__int128 n, __int128 d)
{
    // The divisor must be positive for the rounding below; iznosSaPdvStavke passes a negative one
    // when the commission exceeds 100%. It must not be zero. Example: the VAT in 120.00 at 17% is
    // 1200000 * 170000 / 1170000 units, which rounds to 1744 cents, or 17.44.
    if (d < 0) {
        n = -n;
        d = -d;
    }
    // Cents: a further factor of 100 in the divisor.
    const __int128 dd = d * 100;
    const int64_t centi = roundedDivide(n, int64_t(dd), Rounding::HalfEven);
    return Money::fromUnits(centi * 100);
}

void upisiPar(bool pazar, Money osn, Money pdv, Money& osnObvez, Money& porObvez, Money& osnPotr, Money& porPotr)
{
    // Both pairs are written, one of them with zeros, so a row whose buyer changes kind keeps no
    // amounts in the old columns.
    osnObvez = pazar ? Money() : osn;
    porObvez = pazar ? Money() : pdv;
    osnPotr = pazar ? osn : Money();
    porPotr = pazar ? pdv : Money();
}

} // namespace

bool IraIznosi::pazar() const
{
    return partner.left(5).compare(QLatin1String("PAZAR"), Qt::CaseInsensitive) == 0;
}

ObracunIra::ObracunIra(Money stopa, Money stopa2, Money stopa3, bool pdv06, bool pdv25)
    : m_stopa(stopa), m_stopa2(stopa2), m_stopa3(stopa3), m_pdv06(pdv06), m_pdv25(pdv25)
{
}

Money ObracunIra::udeoPdv(Money x, Money stopa)
{
    return naCent(__int128(x.units()) * stopa.units(), __int128(100) * S + stopa.units());
}

Money ObracunIra::bezPdv(Money x, Money stopa)
{
    return naCent(__int128(x.units()) * 100 * S, __int128(100) * S + stopa.units());
}

Money ObracunIra::pdvNaOsnovicu(Money osnovica, Money stopa)
{
    return naCent(__int128(osnovica.units()) * stopa.units(), __int128(100) * S);
}

Money ObracunIra::iznosStavke(Money iznosSaPdv, Money provizija, Money stopa)
{
    // Rounding happens twice, after the commission and after removing VAT: 117.00 less 10% is
    // 105.30, and without 17% VAT 90.00.
    const Money neto = naCent(__int128(iznosSaPdv.units()) * (100 * S - provizija.units()), __int128(100) * S);
    return bezPdv(neto, stopa);
}

std::optional<Money> ObracunIra::iznosSaPdvStavke(Money iznos, Money provizija, Money stopa)
{
    const int64_t ostatak = 100 * S - provizija.units();
    if (ostatak == 0)
        return std::nullopt;
    return naCent(__int128(iznos.units()) * (100 * S + stopa.units()), ostatak);
}

Money ObracunIra::provizijaStavke(Money iznosSaPdv, Money provizija)
{
    return naCent(__int128(iznosSaPdv.units()) * provizija.units(), __int128(100) * S);
}

void ObracunIra::razdeli(IraIznosi& r, Money g, Money l, Money s, bool pdvIzOsnovice) const
{
    const bool pazar = r.pazar();
    const Money osn = bezPdv(g, m_stopa);
    // The two ways can differ by a cent: 0.10 at 17% has the base 0.09, which gives VAT 0.02,
    // while the amount itself gives 0.01.
    const Money pdv = pdvIzOsnovice ? pdvNaOsnovicu(osn, m_stopa) : udeoPdv(g, m_stopa);
    upisiPar(pazar, osn, pdv, r.OsnObvez, r.PorObvez, r.OsnPotr, r.PorPotr);
    if (m_pdv06) {
        const Money osnNs = bezPdv(l, m_stopa2);
        upisiPar(pazar, osnNs, pdvNaOsnovicu(osnNs, m_stopa2), r.OsnObvezNS, r.PorObvezNS, r.OsnPotrNS, r.PorPotrNS);
    }
    if (m_pdv25) {
        const Money osnSs = bezPdv(s, m_stopa3);
        upisiPar(pazar, osnSs, pdvNaOsnovicu(osnSs, m_stopa3), r.OsnObvezSS, r.PorObvezSS, r.OsnPotrSS, r.PorPotrSS);
    }
}

void ObracunIra::Iznos(IraIznosi& r, Money t) const
{
    r.IznosRn = t;
    const Money l = r.OsnovicaNS, n = r.NePodl;
    const Money s = m_pdv25 ? r.OsnovicaSS : Money();
    razdeli(r, t - l - n - s, l, s, false);
}

void ObracunIra::NePodlezePdv(IraIznosi& r, Money x) const
{
    r.NePodl = x;
    const Money l = m_pdv06 ? r.OsnovicaNS : Money();
    const Money s = m_pdv25 ? r.OsnovicaSS : Money();
    razdeli(r, r.IznosRn - x - l - s, l, s, true);
    // An existing zero-rate amount absorbs the change and the exempt part stays: x 100, Oslob 30
    // and Nulta 40 make Nulta 70. With Nulta at zero, all of x becomes exempt.
    if (!r.Nulta.isZero())
        r.Nulta = x - r.Oslob;
    else
        r.Oslob = x - r.Nulta;
}

bool ObracunIra::OslobodjenoIliNulta(IraIznosi& r, Money x, bool nulta) const
{
    const Money n = r.NePodl;
    if (!n.isZero()) {
        const auto aps = [](Money v) { return v < Money() ? -v : v; };
        if (aps(x) > aps(n))
            return false;
    }
    Money& ovaj = nulta ? r.Nulta : r.Oslob;
    Money& drugi = nulta ? r.Oslob : r.Nulta;
    ovaj = x;
    // The other part is filled only while it is zero: with NePodl 100 and x 30 it becomes 70, but
    // an amount already there is kept.
    if (!n.isZero() && drugi.isZero())
        drugi = n - x;
    return true;
}

void ObracunIra::NizaStopa(IraIznosi& r, Money x) const
{
    r.OsnovicaNS = x;
    const Money n = m_pdv06 ? r.NePodl : Money();
    const Money s = m_pdv25 ? r.OsnovicaSS : Money();
    razdeli(r, r.IznosRn - n - x - s, x, s, true);
}

void ObracunIra::PosebnaStopa(IraIznosi& r, Money x) const
{
    r.OsnovicaSS = x;
    const Money n = m_pdv06 ? r.NePodl : Money();
    const Money l = m_pdv06 ? r.OsnovicaNS : Money();
    razdeli(r, r.IznosRn - n - l - x, l, x, true);
}

} // namespace vrk::vat
