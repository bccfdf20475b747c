#pragma once
// The amounts of one row of the input VAT book (ura) as the entry window's
// money boxes are left: the base and VAT from the invoice total by book
// kind, the VAT from a base per rate, the total input VAT from the VAT per
// rate and its split into a deductible and a non-deductible part.
//
// Each rule takes the row's amounts as stored and writes what it derives
// into them, the typed amount included.  The rates are the calculator's
// own: the window that owns it takes them for the dates typed there, so no
// other window computes with them.

#include "platform/core/Money.h"

#include <optional>

namespace vrk::vat {

struct UraIznosi
{
    Money IznosRn, Osnovica, PorUku, PorOdbi, PorNeOdbi;
    Money OsnovicaOS, PdvOS, OsnovicaNS, PdvNS, Osnovica0, OsnovicaSS, PdvSS;
};

class ObracunUra
{
public:
    // lTip: book kind 1..7; bPdv06, bPdv25: the layouts from 2006 and 2025.
    ObracunUra(int lTip, bool bPdv06, bool bPdv25);

    // Banker's rounding of a double to two decimals.
    static Money Round2(double v);
    // The VAT of a base at a percent, to the cent, half to even, exactly.
    static Money Round2(Money osnovica, Money procenat);

    // The rates in force (percent): general, lower, 15 %.  In the 2025
    // layout a 15 % rate of 0 is taken as 15.
    void postaviStope(Money stopa, Money stopa2, Money stopa3);
    Money stopa() const { return m_stopa; }
    Money stopa2() const { return m_stopa2; }
    Money stopa3() const { return m_stopa3; }
    // The share of VAT in an amount that includes VAT at the general rate.
    double dUdeoPdv() const { return m_udeo; }
    // The non-deductible share in percent (book kind 3).
    Money cProcStopa0;

    // Deductible and non-deductible part of a total input VAT t.
    void podeliPdv(UraIznosi& r, Money t) const;
    // The invoice total: base and VAT by book kind, but only when it differs
    // from the stored total, so amounts corrected by hand survive.
    void IznosRn(UraIznosi& r, Money a) const;
    // The base; before 2006 it gives the VAT at the general rate.
    void Osnovica(UraIznosi& r, Money b) const;
    // The total input VAT (empty: 0).  Answers whether the box shows red:
    // more than one unit of money above the VAT the row leads one to expect.
    bool PorUku(UraIznosi& r, std::optional<Money> t) const;
    void PorOdbi(UraIznosi& r, std::optional<Money> d) const;
    void PorNeOdbi(UraIznosi& r, std::optional<Money> n) const;
    // Base per rate: 0 general, 1 lower, 2 the 15 % rate (empty: 0); its
    // VAT only when the base differs from the stored one, as for the total.
    void OsnovicaStope(UraIznosi& r, int stopa, std::optional<Money> b) const;
    // VAT per rate, giving the total input VAT and its split (empty: 0 and
    // nothing else changes).
    void PdvStope(UraIznosi& r, int stopa, std::optional<Money> v) const;

private:
    int m_tip;
    bool m_pdv06, m_pdv25;
    Money m_stopa, m_stopa2, m_stopa3;
    double m_udeo = 0;
};

} // namespace vrk::vat
