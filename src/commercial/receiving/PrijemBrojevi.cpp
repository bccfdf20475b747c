/*
 * Computes values and next numbers for receiving from rows read through a connection or from a
 * recordset already open. Both document totals go through the same line formula, so they agree for
 * the same lines. The numbering functions take the highest key plus 1 and write nothing, so a
 * number is not reserved by asking for it.
 */
#include "commercial/receiving/PrijemBrojevi.h"

#include "db/NextNumbers.h"
#include "db/Vrednosti.h"
#include "platform/ado/Connection.h"
#include "platform/ado/Recordset.h"

namespace vrk::commercial::prijem {

// 3 x 20 at 10 percent is 30000 x 200000 x 900000 units, over 10^10 = 540000, or 54.0000. The
// first cast makes the whole product 128-bit: 1000 x 10000 without discount already reaches 10^21,
// beyond 64 bits.
Money vrednostStavke(Money kolicina, Money cena, Money rabat)
{
    // units: K x C x (100 - R), at scale 10^4 each; the value at 10^4
    // is that over 10^4 x 10^4 x 100.
    const __int128 n = __int128(kolicina.units()) * cena.units() * (Money::fromInt(100) - rabat).units();
    // Halves go to the even unit: 0.5 of a unit becomes 0, 1.5 becomes 2.
    return Money::fromUnits(roundedDivide(n, Money::Scale * Money::Scale * 100, Rounding::HalfEven));
}

std::optional<Money> zbirPrijemnice(ado::Connection& con, qint32 prijemId)
{
    ado::Recordset rs;
    if (!rs.open(QStringLiteral("SELECT Kolicina, Cena, Rabat FROM PrijemSt WHERE PrijemID = ?"), con,
                 ado::CursorType::ForwardOnly, ado::LockType::ReadOnly, {prijemId}))
        return std::nullopt;
    // Sums values already rounded per line; a document without lines gives 0, not nullopt.
    Money zbir;
    for (; !rs.eof(); rs.moveNext())
        zbir += vrednostStavke(MojModul::NzIznos(rs.value(0)), MojModul::NzIznos(rs.value(1)),
                               MojModul::NzIznos(rs.value(2)));
    return zbir;
}

Money zbirPrijemnice(const ado::Recordset& stavke)
{
    // Columns are found by name, so their order in the window's query does not matter; if one is
    // missing the total is 0.
    const int k = stavke.fields().indexOf(QStringLiteral("Kolicina"));
    const int c = stavke.fields().indexOf(QStringLiteral("Cena"));
    const int r = stavke.fields().indexOf(QStringLiteral("Rabat"));
    Money zbir;
    if (k < 0 || c < 0 || r < 0)
        return zbir;
    // Reads by position, leaving the recordset's current row where it is.
    for (qint64 p = 0; p < stavke.recordCount(); ++p)
        zbir += vrednostStavke(MojModul::NzIznos(stavke.valueAt(p, k)), MojModul::NzIznos(stavke.valueAt(p, c)),
                               MojModul::NzIznos(stavke.valueAt(p, r)));
    return zbir;
}

std::optional<ZbirNajave> zbirNajave(ado::Connection& con, qint32 broj)
{
    ado::Recordset rs;
    if (!rs.open(QStringLiteral("SELECT Kolicina, Najavljeno FROM NajavaSt WHERE Broj = ?"), con,
                 ado::CursorType::ForwardOnly, ado::LockType::ReadOnly, {broj}))
        return std::nullopt;
    ZbirNajave z;
    for (; !rs.eof(); rs.moveNext()) {
        z.primljeno += MojModul::NzIznos(rs.value(0));
        z.najavljeno += MojModul::NzIznos(rs.value(1));
    }
    return z;
}

namespace {

// MAX over no rows still returns one row holding null, which gives 1; nullopt therefore means the
// read failed.
std::optional<qint32> najveciPlusJedan(ado::Connection& con, const QString& sql, const QVariantList& v = {})
{
    ado::Recordset rs;
    if (!rs.open(sql, con, ado::CursorType::ForwardOnly, ado::LockType::ReadOnly, v) || rs.eof())
        return std::nullopt;
    const QVariant najveci = rs.value(0);
    return najveci.isNull() ? 1 : qint32(najveci.toLongLong() + 1);
}

} // namespace

qint32 sledeciBroj(const ado::Recordset& rs, const QString& kolona)
{
    ado::Connection* con = rs.activeConnection();
    if (!con)
        return 1;
    // Names cannot be bound as parameters, so the table goes into the SQL text only after
    // checkedTable has returned it.
    const QString tabela = db::checkedTable(*con, db::recordsetBaseTable(rs, kolona));
    if (tabela.isEmpty())
        return 1;
    // The column is one of the forms' own key names, never typed.
    const std::optional<qint32> broj =
        najveciPlusJedan(*con, QStringLiteral("SELECT MAX(%1) FROM %2").arg(kolona, tabela));
    // The failure is answered with 1, so its error must not stay in the list for a later caller to
    // report.
    if (!broj)
        con->clearErrors();
    return broj.value_or(1);
}

qint32 sledeciBrojStavke(ado::Connection& con, qint32 prijemId)
{
    const std::optional<qint32> broj =
        najveciPlusJedan(con, QStringLiteral("SELECT MAX(PrijemStID) FROM PrijemSt WHERE PrijemID = ?"), {prijemId});
    if (!broj)
        con.clearErrors();
    return broj.value_or(1);
}

std::optional<qint32> slobodanPrijemId(ado::Connection& con, qint32 predlozen)
{
    ado::Recordset rs;
    // One statement reads both the highest key and whether the proposed one is taken.
    if (!rs.open(QStringLiteral("SELECT MAX(PrijemID), SUM(CASE WHEN PrijemID = ? THEN 1 ELSE 0 END) FROM Prijem"),
                 con, ado::CursorType::ForwardOnly, ado::LockType::ReadOnly, {predlozen})
        || rs.eof())
        return std::nullopt;
    const QVariant najveci = rs.value(0);
    const bool zauzet = MojModul::NzCeo(rs.value(1)) > 0;
    // With keys 1, 2 and 5, a proposed 3 is kept, while 5 or 0 gives 6. In an empty table the sum
    // is null, which counts as not taken.
    if (predlozen > 0 && !zauzet)
        return predlozen;
    return najveci.isNull() ? 1 : qint32(najveci.toLongLong() + 1);
}

} // namespace vrk::commercial::prijem
