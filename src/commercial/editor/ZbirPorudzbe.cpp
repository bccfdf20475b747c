/*
 * Totals an order from one of two sources: the open lines recordset of a customer order, or a
 * presale order's saved lines read by SQL. Both walks add up the quantities and hand each line's
 * amounts and rate to a PdvDokumenta, from which zakljuci takes base, VAT and value. An incomplete
 * line ends the first walk without a result, but in the second costs only its own value.
 */
#include "commercial/editor/ZbirPorudzbe.h"

#include "db/PdvDokumenta.h"
#include "db/Vrednosti.h"
#include "platform/ado/Connection.h"
#include "platform/ado/Recordset.h"
#include "platform/ado/RecordsetModel.h"

#include <QtSql/QSqlQuery>

namespace vrk::commercial {

namespace {

ZbirPorudzbe zakljuci(const db::PdvDokumenta& pdv, Money poruceno, Money kolicina)
{
    ZbirPorudzbe z;
    z.poruceno = poruceno;
    z.kolicina = kolicina;
    z.osnovica = pdv.osnovica();
    z.porez = pdv.porez();
    z.vrednost = pdv.ukupno();
    return z;
}

// Quantity x price x (100 - discounts) / 100 from the exact product,
// rounded once to the decimals asked, half to even.
Money osnovicaPresale(Money kolicina, Money cijena, Money popusti, int decimala)
{
    const Money ostatak = Money::fromInt(100) - popusti;
    // Three scaled numbers are multiplied before any division, hence the 128 bits. To 2 decimals,
    // 3 x 1.15 with a discount of 10 is 3.105, a tie that goes to the even 3.10; to 4 decimals it
    // stays 3.1050.
    const __int128 proizvod = __int128(kolicina.units()) * cijena.units() * ostatak.units();
    int64_t delilac = int64_t(Money::Scale) * Money::Scale * 100;
    // Each decimal dropped below four makes the divisor ten times larger, and the loop after the
    // division multiplies the result back into Money's units.
    for (int d = decimala; d < 4; ++d)
        delilac *= 10;
    Money m = Money::fromUnits(roundedDivide(proizvod, delilac, Rounding::HalfEven));
    for (int d = decimala; d < 4; ++d)
        m = Money::fromUnits(m.units() * 10);
    return m;
}

} // namespace

Money presaleIznos(Money kolicina, Money cijena, Money popusti)
{
    return osnovicaPresale(kolicina, cijena, popusti, 2);
}

std::optional<ZbirPorudzbe> zbirKupca(const ado::Recordset* stavke)
{
    db::PdvDokumenta pdv;
    Money poruceno, kolicina;
    if (!stavke || !stavke->isOpen() || stavke->recordCount() == 0 || (stavke->eof() && !stavke->bof()))
        return zakljuci(pdv, poruceno, kolicina);
    // The clone is moved instead of the recordset itself, whose current row stays put.
    std::unique_ptr<ado::Recordset> k = stavke->clone();
    if (!k)
        return std::nullopt;
    for (k->moveFirst(); !k->eof(); k->moveNext()) {
        const QVariant por = k->value(QStringLiteral("Poruceno")), kol = k->value(QStringLiteral("Kolicina"));
        const QVariant cena = k->value(QStringLiteral("Cena")), rabat = k->value(QStringLiteral("Rabat"));
        const QVariant stopa = k->value(QStringLiteral("Stopa"));
        // One incomplete line discards the sums gathered so far; an empty tariff does not count as
        // incomplete.
        if (por.isNull() || kol.isNull() || cena.isNull() || rabat.isNull() || stopa.isNull())
            return std::nullopt;
        poruceno += MojModul::NzIznos(por);
        kolicina += MojModul::NzIznos(kol);
        const Money iznos = db::iznosStavke(MojModul::NzIznos(kol), MojModul::NzIznos(cena));
        pdv.dodaj(MojModul::NzTekst(k->value(QStringLiteral("Tarifa"))), MojModul::NzIznos(stopa), iznos,
                  db::rabatStavke(iznos, MojModul::NzIznos(rabat)));
    }
    return zakljuci(pdv, poruceno, kolicina);
}

std::optional<ZbirPorudzbe> zbirPresale(ado::Connection& con, qint32 broj, bool praznoJeNula)
{
    QSqlQuery q;
    if (!con.select(q,
                    QStringLiteral("SELECT Kolicina, Cijena, Rabat, RabatEx, Stopa, Tarifa, Poruceno FROM Porudzbe "
                                   "WHERE OrderID = ?"),
                    {broj}))
        return std::nullopt;
    db::PdvDokumenta pdv;
    Money poruceno, kolicina;
    while (q.next()) {
        if (!q.value(0).isNull())
            kolicina += MojModul::NzIznos(q.value(0));
        if (!q.value(6).isNull())
            poruceno += MojModul::NzIznos(q.value(6));
        bool prazno = false;
        // Only the first five columns decide whether the line has a value; Tarifa and Poruceno may
        // be empty. The quantities are added above, before the line can be skipped.
        for (int i = 0; i < 5; ++i)
            prazno = prazno || q.value(i).isNull();
        if (prazno && !praznoJeNula)
            continue;
        // The discounts are summed, not applied in turn: 10 and 5 leave 85 percent. As the base is
        // already net, the discount passed on is zero.
        const Money osnovica = osnovicaPresale(MojModul::NzIznos(q.value(0)), MojModul::NzIznos(q.value(1)),
                                               MojModul::NzIznos(q.value(2)) + MojModul::NzIznos(q.value(3)), 4);
        pdv.dodaj(MojModul::NzTekst(q.value(5)), MojModul::NzIznos(q.value(4)), osnovica, Money());
    }
    return zakljuci(pdv, poruceno, kolicina);
}

} // namespace vrk::commercial
