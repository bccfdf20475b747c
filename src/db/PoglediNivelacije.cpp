/*
 * Builds the SQL of the levelling and count tax views and creates them on a connection. A view's
 * name, in any case, is mapped to its text, and that text goes to KreirajView. The retail
 * levelling view also has its own make and replace functions, which add a savepoint. A missing
 * rate counts as 0 in each text, so its VAT is 0.
 */
#include "db/PoglediNivelacije.h"

#include "db/ExistenceTests.h"
#include "db/Savepoint.h"
#include "db/Views.h"
#include "platform/ado/Connection.h"

namespace vrk::db {

namespace {

const QString kPorezNivMP = QStringLiteral("PorezNivMp");

} // namespace

QString tekstPorezNivMP()
{
    // The VAT contained in an amount is amount x rate / (100 + rate); taken
    // once on the group's sum, so two lines of 10.00 at 21 % give 3.47 and
    // not 1.74 + 1.74.
    return QStringLiteral(
        "SELECT NivelMP.Broj, NivelMP.Tarifa, NivelMP.Stopa, Tarife.ZbirnaStopa, Tarife.KontoR_MP, "
        "SUM(NivelMP.Iznos) AS Osnov, "
        "round_he(SUM(NivelMP.Iznos) * COALESCE(NivelMP.Stopa, 0) / (COALESCE(NivelMP.Stopa, 0) + 100), 2) AS R_izn "
        "FROM NivelMP INNER JOIN Tarife ON NivelMP.Tarifa = Tarife.Tarifa "
        "GROUP BY NivelMP.Broj, NivelMP.Tarifa, NivelMP.Stopa, Tarife.ZbirnaStopa, Tarife.KontoR_MP");
}

// The VAT is added on top here: a group summing to 200.00 at 21 % gives 42.00.
QString tekstPorezNivVP()
{
    return QStringLiteral(
        "SELECT n.Broj, n.Tarifa, n.Stopa, t.Republicki, t.KontoR_MP, SUM(n.Iznos) AS Osnov, "
        "round_he(SUM(n.Iznos) * COALESCE(n.Stopa, 0) / 100, 2) AS R_izn "
        "FROM Nivel n INNER JOIN Tarife t ON n.Tarifa = t.Tarifa "
        "GROUP BY n.Broj, n.Tarifa, n.Stopa, t.Republicki, t.KontoR_MP");
}

namespace {

// Each line is rounded before summing, so 3 x 3.33 enters as 9.99; contained VAT at 21 % is then
// 9.99 x 21 / 121 = 1.73. The factor is spliced in without parentheses, so the sum is multiplied
// by the rate before the division; dividing first could lose the fraction with integer operands.
QString popis(const QString& porez)
{
    return QStringLiteral(
               "SELECT Popis.Broj, Popis.Tarifa, Popis.Stopa, Tarife.ZbirnaStopa, Tarife.KontoR_MP, "
               "SUM(round_he(Popis.Kolicina * Popis.Cena, 2)) AS Osnov, "
               "round_he(SUM(round_he(Popis.Kolicina * Popis.Cena, 2)) * %1, 2) AS R_izn "
               "FROM Popis INNER JOIN Tarife ON Popis.Tarifa = Tarife.Tarifa "
               "GROUP BY Popis.Broj, Popis.Tarifa, Popis.Stopa, Tarife.ZbirnaStopa, Tarife.KontoR_MP")
        .arg(porez);
}

} // namespace

QString tekstPorezPopisMP()
{
    return popis(QStringLiteral("COALESCE(Popis.Stopa, 0) / (COALESCE(Popis.Stopa, 0) + 100)"));
}

QString tekstPorezPopisVP()
{
    return popis(QStringLiteral("COALESCE(Popis.Stopa, 0) / 100"));
}

QString tekstPoreskogPogleda(const QString& ime)
{
    const QString i = ime.toLower();
    if (i == QLatin1String("poreznivmp"))
        return tekstPorezNivMP();
    if (i == QLatin1String("poreznivvp"))
        return tekstPorezNivVP();
    if (i == QLatin1String("porezpopismp") || i == QLatin1String("porezpopismprek"))
        return tekstPorezPopisMP();
    if (i == QLatin1String("porezpopisvp"))
        return tekstPorezPopisVP();
    return {};
}

bool napraviPoreskiPogled(ado::Connection& c, const QString& ime, bool zameni)
{
    const QString tekst = tekstPoreskogPogleda(ime);
    if (tekst.isEmpty())
        return false;
    // A table of this name also counts as present and is kept.
    if (!zameni && catalogHasRelation(c, ime, RelationKind::TableOrView))
        return true;
    // Its own transaction, or savepoints in the caller's.
    return ModSQLBuild::KreirajView(ime, tekst, &c);
}

bool napraviPorezNivMP(ado::Connection& c)
{
    if (catalogHasRelation(c, kPorezNivMP, RelationKind::TableOrView))
        return true;
    Savepoint sp(c);
    return sp.isActive() && ModSQLBuild::KreirajView(kPorezNivMP, tekstPorezNivMP(), &c) && sp.release();
}

bool zameniPorezNivMP(ado::Connection& c)
{
    // Only a view is dropped; a table of that name stays, and napraviPorezNivMP then accepts it as
    // it is.
    if (catalogHasRelation(c, kPorezNivMP, RelationKind::View)
        && !c.execute(QStringLiteral("DROP VIEW ") + kPorezNivMP))
        return false;
    // With either source table absent this still succeeds, leaving no view behind if one was
    // dropped above.
    if (!MojModul::PostojiTabela(QStringLiteral("NivelMP"), &c) || !MojModul::PostojiTabela(QStringLiteral("Tarife"), &c))
        return true;
    return napraviPorezNivMP(c);
}

} // namespace vrk::db
