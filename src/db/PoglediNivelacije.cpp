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

bool napraviPorezNivMP(ado::Connection& c)
{
    if (catalogHasRelation(c, kPorezNivMP, RelationKind::TableOrView))
        return true;
    Savepoint sp(c);
    return sp.isActive() && ModSQLBuild::KreirajView(kPorezNivMP, tekstPorezNivMP(), &c) && sp.release();
}

bool zameniPorezNivMP(ado::Connection& c)
{
    if (catalogHasRelation(c, kPorezNivMP, RelationKind::View)
        && !c.execute(QStringLiteral("DROP VIEW ") + kPorezNivMP))
        return false;
    if (!MojModul::PostojiTabela(QStringLiteral("NivelMP"), &c) || !MojModul::PostojiTabela(QStringLiteral("Tarife"), &c))
        return true;
    return napraviPorezNivMP(c);
}

} // namespace vrk::db
