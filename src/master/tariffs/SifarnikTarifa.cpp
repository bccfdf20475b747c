#include "master/tariffs/SifarnikTarifa.h"

#include "core/session/AppState.h"
#include "db/ExistenceTests.h"
#include "db/StrukturaBaze.h"
#include "platform/ado/Connection.h"
#include "platform/ado/Recordset.h"
#include "platform/core/RoundHalfEven.h"
#include "platform/core/VbFormat.h"

namespace vrk::master::SifarnikTarifa {

bool PripremiStope(ado::Connection& con)
{
    if (MojModul::PostojiTabela(QStringLiteral("TarifeStope"), &con))
        return true;
    db::StrukturaBaze s(con, app::appState().Godina);
    return s.KreirajTabeluTarifeStope() && MojModul::PostojiTabela(QStringLiteral("TarifeStope"), &con);
}

bool OtvoriTarife(ado::Connection& con, ado::Recordset& rs)
{
    rs.close();
    if (!rs.open(QStringLiteral("SELECT Tarifa, TarifaA, NazivTarife, ZbirnaStopa, Republicki, KontoR, KontoR_MP, "
                                "KontoR_VP, KontoR_KOM, KontoR_Prenet, KontoO_KOM, Fazni FROM Tarife"),
                 con, ado::CursorType::Static, ado::LockType::Optimistic))
        return false;
    rs.setUpdateResync(15);
    return true;
}

bool OtvoriStope(ado::Connection& con, ado::Recordset& rs, const QString& tarifa)
{
    rs.close();
    return rs.open(QStringLiteral("SELECT Id, Tarifa, Stopa, Opis, DatumOd, DatumDo, DrzavaId FROM TarifeStope "
                                  "WHERE Tarifa = ? ORDER BY DatumOd"),
                   con, ado::CursorType::Static, ado::LockType::ReadOnly, {tarifa});
}

bool ImaStope(const QString& godina)
{
    return !(godina < QStringLiteral("2013"));
}

QString PreracunataStopa(const QVariant& stopa)
{
    const double r = stopa.userType() == qMetaTypeId<Money>() ? stopa.value<Money>().toDouble() : stopa.toDouble();
    if (r == 0 || stopa.isNull() || r == -100)
        return QString();
    return VbFormat::number(roundHalfEven(r * 100 / (100 + r), 3), QStringLiteral("0.000"));
}

void PreUpisa(ado::Recordset& rs)
{
    rs.setValue(QStringLiteral("Republicki"), rs.value(QStringLiteral("ZbirnaStopa")));
}

} // namespace vrk::master::SifarnikTarifa
