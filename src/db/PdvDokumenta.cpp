/*
 * Adds up a document's lines by VAT rate and tariff and derives net, discount and VAT from the
 * sums. procitaj reads the lines and gives each to dodaj; the getters work the results out again
 * on every call. VAT is rounded once on the sum of a rate, not line by line, and the tariffs of
 * that rate share the rounded amount. m_cene decides what the sums by rate hold: the gross after
 * discount for SaPdv, from which VAT is taken out, otherwise the net after discount, on which VAT
 * is put.
 */
#include "db/PdvDokumenta.h"

#include "db/Vrednosti.h"
#include "platform/ado/Connection.h"

#include <QtSql/QSqlQuery>
#include <QtSql/QSqlRecord>

namespace vrk::db {

namespace {

// a x b / d, to the cent, half to even, without a binary fraction.
Money naCent(Money a, Money b, int64_t d)
{
    // The product of two 64-bit unit counts needs 128 bits. Dividing by Scale x Scale / 100 x d
    // leaves whole cents, and the last factor of 100 turns them back into units: 0.25 at 10
    // percent is 2.5 cents and becomes 0.02, half to even.
    const __int128 n = __int128(a.units()) * b.units();
    return Money::fromUnits(roundedDivide(n, Money::Scale * Money::Scale / 100 * d, Rounding::HalfEven) * 100);
}

} // namespace

Money iznosStavke(Money kolicina, Money cena)
{
    return kolicina.multipliedBy(cena, 2);
}

Money rabatStavke(Money iznos, Money procenat)
{
    return naCent(iznos, procenat, 100);
}

Money porezNaOsnovicu(Money osnovica, Money stopa)
{
    return naCent(osnovica, stopa, 100);
}

Money porezUBrutu(Money bruto, Money stopa)
{
    // In units: gross x rate / (100 x Scale + rate), and a cent is 100 units.
    const int64_t d = 100 * Money::Scale + stopa.units();
    // A rate of -100 percent or lower would make the divisor zero or negative; the VAT is then
    // zero.
    if (d <= 0)
        return Money();
    // A gross of 120.00 at 20 percent: 1200000 x 200000 / (1200000 x 100) = 2000 cents, so 20.00
    // of VAT.
    const __int128 n = __int128(bruto.units()) * stopa.units();
    return Money::fromUnits(roundedDivide(n, d * 100, Rounding::HalfEven) * 100);
}

Money brutoStavke(Money kolicina, Money cenaSaPdv, Money rabatProcenat)
{
    // Rounded twice, first the gross and then what the discount leaves: 2 x 60.00 at 10 percent
    // gives 120.00, then 108.00.
    const Money bruto = iznosStavke(kolicina, cenaSaPdv);
    return naCent(bruto, Money::fromInt(100) - rabatProcenat, 100);
}

Money PdvDokumenta::porezZbira(Money zbir, Money stopa) const
{
    // The sum has to be of the kind m_cene names, gross for SaPdv and net otherwise, as dodaj
    // stores it.
    return m_cene == CeneDokumenta::SaPdv ? porezUBrutu(zbir, stopa) : porezNaOsnovicu(zbir, stopa);
}

Money PdvDokumenta::osnovica() const
{
    // Priced with VAT, m_iznos holds the lines' gross after discount.
    return m_cene == CeneDokumenta::SaPdv ? m_iznos - porez() : m_iznos - m_rabat;
}

Money PdvDokumenta::iznos() const
{
    // The discount is kept as a net amount, so it is added to the net: a gross of 108.00 at 20
    // percent holds 18.00 of VAT, the net is 90.00, and with a discount of 10.00 the amount before
    // discount is 100.00.
    return m_cene == CeneDokumenta::SaPdv ? osnovica() + m_rabat : m_iznos;
}

void PdvDokumenta::dodaj(const QString& tarifa, Money stopa, Money iznos, Money rabat)
{
    // Priced with VAT the gross is already after its discount.
    m_osnovice[stopa][tarifa] += m_cene == CeneDokumenta::SaPdv ? iznos : iznos - rabat;
    m_tarife[tarifa].first += iznos;
    m_tarife[tarifa].second += rabat;
    m_iznos += iznos;
    m_rabat += rabat;
    ++m_redova;
}

// Highest rate first, as the map is walked backwards. Rounding on the sum matters: three lines of
// 0.33 at 10 percent give 0.10 from 0.99, where rounding each line would give 0.09.
QList<PdvDokumenta::Stopa> PdvDokumenta::poStopama() const
{
    QList<Stopa> l;
    for (auto it = m_osnovice.rbegin(); it != m_osnovice.rend(); ++it) {
        Stopa s;
        s.stopa = it->first;
        for (const auto& [tarifa, osnovica] : it->second)
            s.osnovica += osnovica;
        s.porez = porezZbira(s.osnovica, s.stopa);
        // The net is what remains of the gross after VAT, so the two add up to the gross to the
        // cent.
        if (m_cene == CeneDokumenta::SaPdv)
            s.osnovica -= s.porez;
        l << s;
    }
    return l;
}

Money PdvDokumenta::porez() const
{
    Money p;
    for (const Stopa& s : poStopama())
        p += s.porez;
    return p;
}

Money PdvDokumenta::porezStope(Money stopa) const
{
    // Must agree with the VAT poStopama gives for the rate, since porezTarife divides this amount
    // among the tariffs.
    const auto it = m_osnovice.find(stopa);
    if (it == m_osnovice.end())
        return Money();
    Money osnovica;
    for (const auto& [tarifa, o] : it->second)
        osnovica += o;
    return porezZbira(osnovica, stopa);
}

Money PdvDokumenta::osnovicaTarife(const QString& tarifa) const
{
    Money o;
    // A tariff may occur under several rates, so its sums are collected over all of them.
    for (const auto& [stopa, tarife] : m_osnovice) {
        const auto t = tarife.find(tarifa);
        if (t != tarife.end())
            o += t->second;
    }
    return m_cene == CeneDokumenta::SaPdv ? o - porezTarife(tarifa) : o;
}

Money PdvDokumenta::porezTarife(const QString& tarifa) const
{
    Money p;
    for (const auto& [stopa, tarife] : m_osnovice) {
        if (tarife.find(tarifa) == tarife.end())
            continue;
        Money ostatak = porezStope(stopa);
        for (const auto& [ime, osnovica] : tarife) {
            // The last tariff in map order takes the remainder, so the parts add up to the VAT of
            // the rate. With 0.33 in each of three tariffs at 10 percent, 0.10 is split into 0.03,
            // 0.03 and 0.04. The walk covers all tariffs, because the remainder depends on those
            // before it.
            const bool poslednja = std::next(tarife.find(ime)) == tarife.end();
            const Money deo = poslednja ? ostatak : porezZbira(osnovica, stopa);
            ostatak -= deo;
            if (ime == tarifa)
                p += deo;
        }
    }
    return p;
}

Money PdvDokumenta::iznosTarife(const QString& tarifa) const
{
    if (m_cene == CeneDokumenta::SaPdv)
        return osnovicaTarife(tarifa) + rabatTarife(tarifa);
    const auto it = m_tarife.find(tarifa);
    return it == m_tarife.end() ? Money() : it->second.first;
}

Money PdvDokumenta::rabatTarife(const QString& tarifa) const
{
    const auto it = m_tarife.find(tarifa);
    return it == m_tarife.end() ? Money() : it->second.second;
}

QList<QString> PdvDokumenta::tarife() const
{
    QList<QString> l;
    for (const auto& [ime, x] : m_tarife)
        l << ime;
    return l;
}

// Gives nullopt when the query fails or a needed column is missing; a document without lines gives
// zero sums. The names and clauses go into the statement as they are: uslov follows the
// placeholder directly and brings its own leading space and AND, and a join that matches a line
// twice counts it twice.
std::optional<PdvDokumenta> PdvDokumenta::procitaj(ado::Connection& c, const QString& tabela, qint32 broj,
                                                   const QString& kolonaRabata, const QString& spoj,
                                                   const QString& uslov, CeneDokumenta cene, qint32* najveciRedBroj)
{
    const bool saPdv = cene == CeneDokumenta::SaPdv;
    // Lines priced with VAT take their discount in percent.
    const bool procenat = kolonaRabata.isEmpty() || saPdv;
    // The line's own columns are read whole and found by name: one statement
    // tells which columns the table has (older till tables have no tariff),
    // where a catalog look-up first would cost the server a round trip more.
    QSqlQuery q;
    if (!c.select(q, QStringLiteral("SELECT t.* FROM %1 t %2 WHERE t.Broj = ?%3").arg(tabela, spoj, uslov), {broj}))
        return std::nullopt;
    const QSqlRecord zapis = q.record();
    const int iKolicina = zapis.indexOf(QStringLiteral("Kolicina"));
    const int iCena = zapis.indexOf(QStringLiteral("Cena"));
    const int iRabat = zapis.indexOf(procenat ? QStringLiteral("Rabat") : kolonaRabata);
    const int iStopa = zapis.indexOf(QStringLiteral("Stopa"));
    const int iPorez = zapis.indexOf(QStringLiteral("Porez"));
    const int iTarifa = zapis.indexOf(QStringLiteral("Tarifa"));
    const int iCenaSaPdv = saPdv ? zapis.indexOf(QStringLiteral("CenaSaPdv")) : -1;
    const int iRedBroj = zapis.indexOf(QStringLiteral("RedBroj"));
    // Tarifa and RedBroj may be missing: the lines then fall under an empty tariff, or the highest
    // line number stays 0.
    if (iKolicina < 0 || iCena < 0 || iRabat < 0 || iStopa < 0 || iPorez < 0 || (saPdv && iCenaSaPdv < 0))
        return std::nullopt;
    PdvDokumenta d(cene);
    qint32 najveci = 0;
    while (q.next()) {
        const Money kolicina = MojModul::NzIznos(q.value(iKolicina));
        const Money iznos = iznosStavke(kolicina, MojModul::NzIznos(q.value(iCena)));
        // The discount's net amount, as the lines' views show it beside the totals.
        const Money r = procenat ? rabatStavke(iznos, MojModul::NzIznos(q.value(iRabat)))
                                 : MojModul::NzIznos(q.value(iRabat)).rounded(2, Rounding::HalfEven);
        // Porez multiplies the rate and its sign is dropped: with a Stopa of 20, both 1 and -1
        // give 20 percent and 0 gives no VAT.
        const qint64 faktor = std::abs(q.value(iPorez).toLongLong());
        const Money stopa = Money::fromUnits(MojModul::NzIznos(q.value(iStopa)).units() * faktor);
        const QString tarifa = iTarifa < 0 ? QString() : q.value(iTarifa).toString().trimmed();
        if (iRedBroj >= 0)
            najveci = std::max(najveci, qint32(q.value(iRedBroj).toInt()));
        if (saPdv) {
            // The gross comes from CenaSaPdv, while r was worked out from the net Cena; dodaj
            // expects this pair for SaPdv.
            d.dodaj(tarifa, stopa, brutoStavke(kolicina, MojModul::NzIznos(q.value(iCenaSaPdv)), MojModul::NzIznos(q.value(iRabat))), r);
        } else {
            d.dodaj(tarifa, stopa, iznos, r);
        }
    }
    // Written only on success; after nullopt the caller's variable keeps its old value.
    if (najveciRedBroj)
        *najveciRedBroj = najveci;
    return d;
}

} // namespace vrk::db
