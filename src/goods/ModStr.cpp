#include "goods/ModStr.h"

#include "db/RunState.h"
#include "db/TradeBookNumbers.h"
#include "platform/ado/Connection.h"
#include "platform/ado/Recordset.h"

namespace ModStr {

qint32 RedBrTrgKnjige(const QString& objekat, vrk::ado::Connection& con, qint32 protokol)
{
    if (objekat.isEmpty())
        return 1;
    if (protokol != 0) {
        const QVariant v = con.scalar(QStringLiteral("SELECT RedBroj FROM TrgKnjiga WHERE Objekat = ? AND Protokol = ?"),
                                      {objekat, protokol});
        if (v.isValid())
            return v.isNull() ? 1 : v.toInt() + 1;
        if (!con.errors().isEmpty())
            return 1;
    }
    const QVariant v = con.scalar(QStringLiteral("SELECT MAX(RedBroj) FROM TrgKnjiga WHERE Objekat = ?"), {objekat});
    if (!v.isValid() || v.isNull())
        return 1;
    return v.toInt() + 1;
}

qint32 RedBrTrgKnjige(const QString& objekat, const vrk::ado::Recordset* rs, qint32 protokol)
{
    vrk::ado::Connection* con = rs ? rs->activeConnection() : nullptr;
    if (!con)
        con = vrk::db::runState().conBaza;
    if (!con || !con->isOpen())
        return 1;
    return RedBrTrgKnjige(objekat, *con, protokol);
}

bool PrenumerTrgKnjige(const QString& objekat, vrk::ado::Connection& con)
{
    // An empty code would number every location: not what the caller of
    // one location's book asked for.
    if (objekat.isEmpty())
        return true;
    return vrk::db::prenumerTrgKnjige(con, objekat);
}

bool PrenumerTrgKnjige(const QString& objekat)
{
    vrk::ado::Connection* con = vrk::db::runState().conBaza;
    return con && con->isOpen() && PrenumerTrgKnjige(objekat, *con);
}

} // namespace ModStr
