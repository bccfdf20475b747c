#include "ledger/posting/RazlikaZaliheMP.h"

#include "core/settings/Opcije.h"

namespace vrk::ledger {

void IznosiPoStopama::dodaj(Money stopa, Money iznos)
{
    // The groups as the till's posting and the day's takings take a rate.
    if (stopa.isZero())
        nula += iznos;
    else if (stopa < Money::fromInt(10))
        snizena += iznos;
    else if (stopa == Money::fromInt(15))
        posebna += iznos;
    else
        opsta += iznos;
}

IznosiPoStopama& IznosiPoStopama::operator+=(const IznosiPoStopama& o)
{
    opsta += o.opsta;
    snizena += o.snizena;
    posebna += o.posebna;
    nula += o.nula;
    return *this;
}

IznosiPoStopama& IznosiPoStopama::operator-=(const IznosiPoStopama& o)
{
    opsta -= o.opsta;
    snizena -= o.snizena;
    posebna -= o.posebna;
    nula -= o.nula;
    return *this;
}

QString sqlVrednostZaliheMP()
{
    // As the stock card reads a line, to four decimals, the document's rate
    // group to the cent.
    return QStringLiteral("round_he(SUM(round_he(COALESCE(s.Izlaz, 0) * COALESCE(s.Cena, 0), 4)), 2)");
}

QString sqlVrednostProdajeMP()
{
    // As the receipt's line amount: quantity at its price, to the cent.
    return QStringLiteral("SUM(round_he(COALESCE(s.Izlaz, 0) * COALESCE(s.ProdCena, 0), 2))");
}

QString sqlRabatProdajeMP()
{
    // The receipt's discount of a line, to the cent, of its amount.
    return QStringLiteral("SUM(round_he(round_he(COALESCE(s.Izlaz, 0) * COALESCE(s.ProdCena, 0), 2) * "
                          "(CAST(COALESCE(s.Rabat, 0) AS NUMERIC) / 100.0), 2))");
}

RazlikaZaliheMP razlikaZaliheMP(const IznosiPoStopama& zaliha, const IznosiPoStopama& prodaja)
{
    const app::Opcije& op = app::opcije();
    // The VAT a part of the price holds: the rate's ratio to four decimals,
    // the share to the cent.
    const auto pdv = [](Money stopa, Money iznos) {
        const Money odnos = stopa.dividedBy(Money::fromInt(100) + stopa).rounded(4, Rounding::HalfEven);
        return iznos.multipliedBy(odnos).rounded(2, Rounding::HalfEven);
    };
    RazlikaZaliheMP d;
    d.opsta = zaliha.opsta - prodaja.opsta;
    d.snizena = zaliha.snizena - prodaja.snizena;
    d.posebna = zaliha.posebna - prodaja.posebna;
    d.nula = zaliha.nula - prodaja.nula;
    d.pdv = pdv(op.Stopa, d.opsta);
    d.pdv7 = pdv(op.Stopa2, d.snizena);
    d.pdv15 = pdv(op.Stopa3, d.posebna);
    return d;
}

} // namespace vrk::ledger
