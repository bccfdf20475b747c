// Import costs of the current line: transport, excise, two customs duties and
// a levy fold into the purchase price; other costs reach it only through the
// line's dependent-cost percentage that the document-level spread sets.
#include "costing/engine/Kalkulacija.h"
#include "costing/engine/KalkulacijaRacun.h"

#include "core/settings/Opcije.h"
#include "master/items/clsArtikal.h"

namespace vrk::costing {

using racun::d;
using racun::novac;
using racun::novacNa;

// Unrounded value of the line at supplier prices less its discount; the setters below round what
// they derive from it. Quantity 10 at 50 with a 20 % discount gives 400.
double Kalkulacija::osnovaFakture() const
{
    return d(m_fakCena) * double(m_kolicina) * (1.0 - double(m_rabat) / 100.0);
}

Money Kalkulacija::PrevozPr() const { return m_prevozPr.rounded(4, Rounding::HalfEven); }
Money Kalkulacija::AkcizaPr() const { return m_akcizaPr.rounded(4, Rounding::HalfEven); }
Money Kalkulacija::CarinaPr() const { return m_carinaPr.rounded(4, Rounding::HalfEven); }
Money Kalkulacija::Carina1Pr() const { return m_carina1Pr.rounded(4, Rounding::HalfEven); }
Money Kalkulacija::OstaliTrPr() const { return m_ostaliTrPr.rounded(4, Rounding::HalfEven); }
Money Kalkulacija::Prelevman1() const { return m_prelevman1.rounded(4, Rounding::HalfEven); }

// A percentage of 0 leaves an amount typed by hand in place.
bool Kalkulacija::setPrevozPr(Money p)
{
    m_prevozPr = p;
    if (p.isZero())
        return true;
    // The amount is fixed to the cent before it enters the price: 5 % of a base of 400 is 20.00.
    m_prevoz = novacNa(d(p) / 100.0 * osnovaFakture(), 2);
    return PreracunajNabCenu();
}

bool Kalkulacija::setAkcizaPr(Money p)
{
    m_akcizaPr = p;
    if (p.isZero())
        return true;
    m_akciza = novacNa(d(p) / 100.0 * osnovaFakture(), 2);
    return PreracunajNabCenu();
}

bool Kalkulacija::setOstaliTrPr(Money p)
{
    m_ostaliTrPr = p;
    if (p.isZero())
        return true;
    m_ostaliTr = novacNa(d(p) / 100.0 * osnovaFakture(), 2);
    return PreracunajNabCenu();
}

bool Kalkulacija::setCarinaPr(Money p)
{
    // Rates are compared as float, the type the article is given, so setting an unchanged rate
    // writes nothing to it.
    m_carinaPr = p;
    // The article keeps its customs rate for the next costing, 0 as well.
    if (m_kArtikal && m_kArtikal->Carina() != float(d(p)) && !m_kArtikal->setCarina(float(d(p)))) {
        postaviGresku(3021, QStringLiteral("Kalkulacija.CarinaPr"),
                      QStringLiteral("Carinska stopa artikla nije upisana"));
        return false;
    }
    if (p.isZero())
        return true;
    // Customs are charged on goods plus transport: 10 % of 400 + 20 gives 42.00. A transport set
    // later does not recompute this amount, so transport has to be set before the customs
    // percentages.
    m_carina = novacNa(d(p) / 100.0 * d(novac(osnovaFakture()) + m_prevoz), 2);
    return PreracunajNabCenu();
}

bool Kalkulacija::setCarina1Pr(Money p)
{
    m_carina1Pr = p;
    if (p.isZero())
        return true;
    m_carina1 = novacNa(d(p) / 100.0 * d(novac(osnovaFakture()) + m_prevoz), 2);
    return PreracunajNabCenu();
}

bool Kalkulacija::setPrelevman1(Money u)
{
    m_prelevman1 = u;
    if (u.isZero())
        return true;
    // A levy per unit, not a percentage: 1.5 on a quantity of 10 gives 15.00.
    m_prelevman = novacNa(d(u) * double(m_kolicina), 2);
    return PreracunajNabCenu();
}

bool Kalkulacija::setPrevoz(Money v)
{
    // The percentage stays as it was; the typed amount alone drives the price.
    m_prevoz = v;
    return PreracunajNabCenu();
}

bool Kalkulacija::setAkciza(Money v)
{
    m_akciza = v;
    return PreracunajNabCenu();
}

bool Kalkulacija::setCarina(Money v)
{
    m_carina = v;
    return PreracunajNabCenu();
}

bool Kalkulacija::setCarina1(Money v)
{
    m_carina1 = v;
    return PreracunajNabCenu();
}

bool Kalkulacija::setPrelevman(Money v)
{
    m_prelevman = v;
    return PreracunajNabCenu();
}

bool Kalkulacija::PreracunajNabCenu()
{
    // Without a quantity or supplier price there is nothing to divide by, so the line keeps its
    // prices and the call succeeds.
    if (m_kolicina == 0 || m_fakCena.isZero())
        return true;
    const double q = double(m_kolicina);
    const Money b = novac(osnovaFakture());
    const Money zbir = b + m_prevoz + m_carina + m_carina1 + m_prelevman + m_akciza;
    m_nabCena = novacNa(d(zbir) / q, racun::decimale(app::opcije().FormatNabCena));
    // Derived back from the purchase price already rounded to its display format, so price and
    // dependent cost agree. With base 400, costs 62 and quantity 10, the price is 46.20, the cost
    // per unit 6.20 and the percentage below 15.5. Both amounts are set even when a zero base then
    // fails the call.
    m_zavTrosak = novacNa(d(novac(d(m_nabCena) * q) - b) / q, 4);
    // A discount of 100 % leaves no base for the percentage.
    if (b.isZero()) {
        postaviGresku(GreskaDeljenjaNulom, QStringLiteral("Kalkulacija.PreracunajNabCenu"), QStringLiteral("Division by zero"));
        return false;
    }
    m_zavTrosakPr = float(d(m_zavTrosak) * q * 100.0 / d(b));
    return true;
}

} // namespace vrk::costing
