#include "vat/entry/ObracunUra.h"

#include "db/PdvDokumenta.h"
#include "platform/core/RoundHalfEven.h"

namespace vrk::vat {

ObracunUra::ObracunUra(int lTip, bool bPdv06, bool bPdv25) : m_tip(lTip), m_pdv06(bPdv06), m_pdv25(bPdv25)
{
}

Money ObracunUra::Round2(double v)
{
    // On the value's decimal digits: 0.105 held as 0.10500000000000001 is
    // the tie it stands for.
    return Money::fromDouble(roundHalfEven(v, 2));
}

Money ObracunUra::Round2(Money osnovica, Money procenat)
{
    // The exact product, rounded once: a binary product of 1.05 and 0.1
    // lies above the tie and would round to 0.11.
    return db::porezNaOsnovicu(osnovica, procenat);
}

void ObracunUra::postaviStope(Money stopa, Money stopa2, Money stopa3)
{
    m_stopa = stopa;
    m_stopa2 = stopa2;
    m_stopa3 = m_pdv25 && stopa3.isZero() ? Money::fromInt(15) : stopa3;
    m_udeo = m_stopa.toDouble() / (100.0 + m_stopa.toDouble());
}

void ObracunUra::podeliPdv(UraIznosi& r, Money t) const
{
    if (!cProcStopa0.isZero()) {
        const Money n = Round2(t, cProcStopa0);
        r.PorOdbi = t - n;
        r.PorNeOdbi = n;
    } else {
        r.PorOdbi = t;
        r.PorNeOdbi = Money();
    }
}

void ObracunUra::IznosRn(UraIznosi& r, Money a) const
{
    if (a == r.IznosRn)
        return;
    Money pdv, osnovica = a;
    switch (m_tip) {
    case 4:
    case 6:
        pdv = Round2(a, m_stopa);
        break;
    case 5:
        // Purchases from farmers carry the flat 8 % compensation.
        pdv = Round2(a, Money::fromInt(8));
        break;
    case 7:
        break;
    default:
        // The VAT contained in the gross, from the exact quotient; the base is
        // the rest, so the two add up to the invoice's amount (rounded apart,
        // 0.21 at 20 % would give 0.18 + 0.04).
        pdv = db::porezUBrutu(a, m_stopa);
        osnovica = a - pdv;
        break;
    }
    r.IznosRn = a;
    r.Osnovica = osnovica;
    r.PorUku = pdv;
    if (m_pdv06) {
        r.OsnovicaOS = osnovica;
        r.PdvOS = pdv;
    }
    podeliPdv(r, pdv);
}

void ObracunUra::Osnovica(UraIznosi& r, Money b) const
{
    if (!m_pdv06 && b != r.Osnovica) {
        const Money pdv = Round2(b, m_stopa);
        r.PorUku = pdv;
        podeliPdv(r, pdv);
    }
    r.Osnovica = b;
    // An invoice whose total is its base carries no VAT.  The typed base is
    // compared in every layout.
    if (r.IznosRn == b && m_tip < 4) {
        r.PorUku = Money();
        r.PorOdbi = Money();
        r.PorNeOdbi = Money();
    }
}

bool ObracunUra::PorUku(UraIznosi& r, std::optional<Money> t) const
{
    if (!t) {
        r.PorUku = Money();
        return false;
    }
    Money e;
    if (m_tip >= 4 && m_tip <= 6)
        e = *t;
    else if (m_pdv25)
        e = r.PdvOS + r.PdvNS + r.PdvSS;
    else if (m_pdv06)
        e = r.PdvOS + r.PdvNS;
    else
        e = Round2(r.Osnovica, m_stopa);
    r.PorUku = *t;
    podeliPdv(r, *t);
    return *t > e + Money::fromInt(1);
}

void ObracunUra::PorOdbi(UraIznosi& r, std::optional<Money> d) const
{
    if (!d) {
        r.PorOdbi = Money();
        return;
    }
    r.PorOdbi = *d;
    r.PorNeOdbi = r.PorUku - *d;
}

void ObracunUra::PorNeOdbi(UraIznosi& r, std::optional<Money> n) const
{
    if (r.IznosRn == r.Osnovica) {
        if (n)
            r.PorNeOdbi = *n;
        return;
    }
    if (!n) {
        r.PorNeOdbi = Money();
        return;
    }
    r.PorNeOdbi = *n;
    r.PorOdbi = r.PorUku - *n;
}

void ObracunUra::OsnovicaStope(UraIznosi& r, int stopa, std::optional<Money> b) const
{
    Money* osnovica = stopa == 0 ? &r.OsnovicaOS : stopa == 1 ? &r.OsnovicaNS : &r.OsnovicaSS;
    Money* pdv = stopa == 0 ? &r.PdvOS : stopa == 1 ? &r.PdvNS : &r.PdvSS;
    if (!b) {
        *osnovica = Money();
        return;
    }
    // Only a changed base gives the rate's VAT anew: a base left as it was
    // keeps the VAT stored with it (from the invoice total, or corrected by
    // hand), which the total input VAT and its split were made of.
    if (*b == *osnovica)
        return;
    *osnovica = *b;
    const Money st = stopa == 0 ? m_stopa : stopa == 1 ? m_stopa2 : m_stopa3;
    *pdv = Round2(*b, st);
}

void ObracunUra::PdvStope(UraIznosi& r, int stopa, std::optional<Money> v) const
{
    Money* pdv = stopa == 0 ? &r.PdvOS : stopa == 1 ? &r.PdvNS : &r.PdvSS;
    if (!v) {
        *pdv = Money();
        return;
    }
    *pdv = *v;
    r.PorUku = r.PdvOS + r.PdvNS + (m_pdv25 ? r.PdvSS : Money());
    podeliPdv(r, r.PorUku);
}

} // namespace vrk::vat
