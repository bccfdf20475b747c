#pragma once
// The amounts of one issued invoice as the entry window recomputes them when
// the user leaves an amount box: the total with VAT split into the part not
// subject to VAT, the lower-rate and the 15% amounts (each with its VAT
// included) and the general-rate remainder, and each rate's base and VAT
// written into the VAT-payer or the final-consumption columns by the buyer's
// kind.  Shares such as rate/(100 + rate) are taken as exact fractions and
// rounded once to the cent, half to even, so the figures are the same
// wherever they are computed.  No widgets: the window copies the row in and
// out.

#include "platform/core/Money.h"

#include <QtCore/QString>
#include <optional>

namespace vrk::vat {

// The amount columns of one ira row that the rules read or write.
struct IraIznosi
{
    QString partner;
    Money IznosRn, NePodl, Oslob, Nulta, OsnovicaNS, OsnovicaSS;
    Money OsnObvez, PorObvez, OsnPotr, PorPotr;
    Money OsnObvezNS, PorObvezNS, OsnPotrNS, PorPotrNS;
    Money OsnObvezSS, PorObvezSS, OsnPotrSS, PorPotrSS;

    // Retail takings: the code begins with "PAZAR" in any case.
    bool pazar() const;
};

class ObracunIra
{
public:
    // The rates in per cent; pdv06: the lower rate is in use, pdv25: the 15%.
    ObracunIra(Money stopa, Money stopa2, Money stopa3, bool pdv06, bool pdv25);

    // The total with VAT typed (its VAT taken from the total).
    void Iznos(IraIznosi& r, Money t) const;
    // The part not subject to VAT typed; divided between exempt and zero rate.
    void NePodlezePdv(IraIznosi& r, Money x) const;
    // The exempt (nulta false) or zero-rate part typed; false when it is
    // larger than the part not subject to VAT, and nothing changes.
    bool OslobodjenoIliNulta(IraIznosi& r, Money x, bool nulta) const;
    // The amount with VAT at the lower rate typed.
    void NizaStopa(IraIznosi& r, Money x) const;
    // The amount with VAT at the 15% rate typed.
    void PosebnaStopa(IraIznosi& r, Money x) const;

    // x × rate/(100 + rate), x × 100/(100 + rate), x × rate/100, each to the cent.
    static Money udeoPdv(Money x, Money stopa);
    static Money bezPdv(Money x, Money stopa);
    static Money pdvNaOsnovicu(Money osnovica, Money stopa);

    // One taxable line of an account split: the amount with VAT less the
    // commission per cent, without its VAT.
    static Money iznosStavke(Money iznosSaPdv, Money provizija, Money stopa);
    // Back from the amount without VAT; none for a commission of 100%.
    static std::optional<Money> iznosSaPdvStavke(Money iznos, Money provizija, Money stopa);
    // The commission of a line, to the cent.
    static Money provizijaStavke(Money iznosSaPdv, Money provizija);

private:
    // Bases and VAT of the three rates from the general remainder g and the
    // lower-rate and 15% amounts, the general VAT from the base (fromBase)
    // or from the amount.
    void razdeli(IraIznosi& r, Money g, Money l, Money s, bool pdvIzOsnovice) const;

    Money m_stopa, m_stopa2, m_stopa3;
    bool m_pdv06, m_pdv25;
};

} // namespace vrk::vat
