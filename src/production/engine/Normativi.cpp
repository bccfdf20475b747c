/*
 * Opens the joined lists behind the norm and composition editors and does the arithmetic that goes
 * with them. Each opener passes otvori the one table that takes the writes, the list's query, a
 * re-read query and an order, and otvori sets these on the caller's recordset before opening it.
 * The openers share nothing but the constant query texts. The sum works on a recordset already
 * opened, while the rate and the price without VAT need no list at all.
 */
#include "production/engine/Normativi.h"

#include "db/Vrednosti.h"
#include "platform/ado/Connection.h"
#include "platform/ado/Recordset.h"

#include <memory>

namespace vrk::production {

namespace {

// The inner join on Tarife also drops norms whose item is missing: the left join gives them a null
// Tarifa, which matches no tariff.
const QString kProizvodi = QStringLiteral(
    "SELECT Normativ.*, Artikli.NazivArtikla AS Naziv, Artikli.Jm, Artikli.Sifra AS ASifra, Tarife.ZbirnaStopa AS Stopa "
    "FROM (Normativ LEFT JOIN Artikli ON Normativ.SifraProizvoda = Artikli.Sifra) "
    "INNER JOIN Tarife ON Artikli.Tarifa = Tarife.Tarifa");
// The left join keeps a line whose item is not in Artikli, with name, unit and ASifra null. The
// norm's number is put in for %1 by the opener.
const QString kMaterijal = QStringLiteral(
    "SELECT NormativMatSpec.*, Artikli.NazivArtikla, Artikli.Jm, Artikli.Sifra AS ASifra FROM NormativMatSpec "
    "LEFT JOIN Artikli ON NormativMatSpec.SifraMaterijala = Artikli.Sifra WHERE NormativMatSpec.NormativID = %1");
const QString kTroskovi = QStringLiteral(
    "SELECT NormativRezSpec.*, NormativRezSpec.RezTrosakID AS RezID, RezTrosak.NazivRezTroska FROM NormativRezSpec "
    "LEFT JOIN RezTrosak ON NormativRezSpec.RezTrosakID = RezTrosak.RezTrosakID WHERE NormativRezSpec.NormativID = %1");
const QString kSlozeni = QStringLiteral(
    "SELECT Sastav.*, Artikli.NazivArtikla AS Naziv, Artikli.Jm, Artikli.Barkod, Artikli.Sifra AS ASifra "
    "FROM Sastav LEFT JOIN Artikli ON Sastav.Sifra = Artikli.Sifra");
const QString kSastavnica = QStringLiteral(
    "SELECT SastavSt.*, Artikli.NazivArtikla, Artikli.Jm, Artikli.Sifra AS ASifra FROM SastavSt "
    "LEFT JOIN Artikli ON SastavSt.SifraSastav = Artikli.Sifra WHERE SastavSt.Sifra = %1");

// The re-read of a written row binds the table's key columns, in key
// order, and nothing else: the list's own condition (a whole number)
// therefore stands in the text.
bool otvori(ado::Connection& con, ado::Recordset& rs, const QString& tabela, const QString& sql,
            const QString& resync, const QString& poredak, const QVariantList& params)
{
    // An open recordset is closed first, so the caller can reuse the same object when moving to
    // another norm or composition.
    if (rs.isOpen())
        rs.close();
    rs.setUniqueTable(tabela);
    rs.setResyncCommand(resync);
    rs.setUpdateResync(15);
    // The order is added to the opening text only; the re-read fetches a single row by its key and
    // needs none.
    return rs.open(sql + poredak, con, ado::CursorType::Static, ado::LockType::Optimistic, params);
}

} // namespace

bool OtvoriProizvode(ado::Connection& con, ado::Recordset& rs)
{
    // This list has no condition of its own, so its re-read starts with WHERE, while the line
    // lists below already have one and go on with AND.
    return otvori(con, rs, QStringLiteral("Normativ"), kProizvodi,
                  kProizvodi + QStringLiteral(" WHERE Normativ.NormativID = ?"),
                  QStringLiteral(" ORDER BY Normativ.SifraProizvoda, Normativ.NormativID"), {});
}

bool OtvoriMaterijal(ado::Connection& con, qint32 normativ, ado::Recordset& rs)
{
    // For norm 7 the list and its re-read both carry NormativID = 7 in the text; the re-read then
    // binds the norm and the material after it. The number is an integer, so it needs no quoting.
    const QString upit = kMaterijal.arg(normativ);
    return otvori(con, rs, QStringLiteral("NormativMatSpec"), upit,
                  upit + QStringLiteral(" AND NormativMatSpec.NormativID = ? AND NormativMatSpec.SifraMaterijala = ?"),
                  QStringLiteral(" ORDER BY NormativMatSpec.SifraMaterijala"), {});
}

bool OtvoriTroskove(ado::Connection& con, qint32 normativ, ado::Recordset& rs)
{
    const QString upit = kTroskovi.arg(normativ);
    return otvori(con, rs, QStringLiteral("NormativRezSpec"), upit,
                  upit + QStringLiteral(" AND NormativRezSpec.NormativID = ? AND NormativRezSpec.RezTrosakID = ?"),
                  QStringLiteral(" ORDER BY NormativRezSpec.RezTrosakID"), {});
}

bool OtvoriSlozene(ado::Connection& con, ado::Recordset& rs)
{
    return otvori(con, rs, QStringLiteral("Sastav"), kSlozeni, kSlozeni + QStringLiteral(" WHERE Sastav.Sifra = ?"),
                  QStringLiteral(" ORDER BY Sastav.Sifra"), {});
}

bool OtvoriSastavnicu(ado::Connection& con, qint32 sifra, ado::Recordset& rs)
{
    const QString upit = kSastavnica.arg(sifra);
    return otvori(con, rs, QStringLiteral("SastavSt"), upit,
                  upit + QStringLiteral(" AND SastavSt.Sifra = ? AND SastavSt.SifraSastav = ?"),
                  QStringLiteral(" ORDER BY SastavSt.SifraSastav"), {});
}

Money SaberiMaterijal(const ado::Recordset& rs)
{
    Money zbir;
    if (!rs.isOpen())
        return zbir;
    // The walk runs on a clone, so the editor's current row does not move. A closed recordset or a
    // failed clone gives an empty sum.
    const std::unique_ptr<ado::Recordset> kopija = rs.clone();
    if (!kopija)
        return zbir;
    for (kopija->moveFirst(); !kopija->eof(); kopija->moveNext()) {
        const QVariant c = kopija->value(QStringLiteral("Cena"));
        const QVariant k = kopija->value(QStringLiteral("Kolicina"));
        if (c.isNull() || k.isNull())
            continue;
        // Each line is rounded before it is added, so the total agrees with the line amounts: two
        // lines of 1.14 × 1.1 = 1.254 give 1.25 + 1.25 = 2.50, not 2.51.
        zbir += MojModul::NzIznos(c).multipliedBy(MojModul::ZaokruziIznos(k, 4), 2);
    }
    return zbir;
}

std::optional<Money> StopaProizvoda(ado::Connection& con, qint32 proizvod)
{
    const QVariant v = con.scalar(QStringLiteral("SELECT t.ZbirnaStopa FROM Artikli a INNER JOIN Tarife t "
                                                 "ON t.Tarifa = a.Tarifa WHERE a.Sifra = ?"),
                                  {proizvod});
    // A failed read ends like an unknown item or a null rate: no errors stay on the connection and
    // the caller gets nothing.
    con.clearErrors();
    if (v.isNull())
        return std::nullopt;
    return MojModul::ZaokruziIznos(v, 4);
}

// bezPdv is written only on success, so after false the caller's value is unchanged. At a rate of
// 20 the divisor is 1 + 20/100 = 1.2, and 120 with VAT becomes 100.
bool CenaBezPdv(Money saPdv, Money stopa, Money& bezPdv)
{
    if (saPdv <= Money() || stopa <= Money())
        return false;
    bool ok = true;
    const Money delitelj = Money::fromInt(1) + stopa.dividedBy(Money::fromInt(100), &ok);
    const Money cena = saPdv.dividedBy(delitelj, &ok);
    if (!ok)
        return false;
    bezPdv = cena.rounded(4, Rounding::HalfEven);
    return true;
}

} // namespace vrk::production
