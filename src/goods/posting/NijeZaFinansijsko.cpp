/*
 * Looks up one document type in VrstePromena and turns its two ledger settings into a status text,
 * empty when neither setting stands in the way.
 */
#include "goods/posting/NijeZaFinansijsko.h"

#include "db/Vrednosti.h"
#include "platform/ado/Connection.h"

#include <QtSql/QSqlQuery>

namespace vrk::goods {

QString nijeZaFinansijsko(ado::Connection& con, qint32 promena)
{
    QSqlQuery q;
    const bool procitano =
        con.select(q, QStringLiteral("SELECT VrstaNaloga, KFinansijsko FROM VrstePromena WHERE Promena = ?"), {promena})
        && q.next();
    // Clears the errors on the caller's connection, including any that stood there before this
    // read.
    con.clearErrors();
    if (!procitano)
        return QString();
    // Tested first, so a type with VrstaNaloga 0 and KFinansijsko unmarked reports just the
    // missing journal kind.
    if (MojModul::NzCeo(q.value(0)) == 0)
        return QStringLiteral(" Nije za finansijsko: vrsta promena %1 nema vrstu naloga "
                              "(šifarnik vrsta promena, kolona \"VrstaNaloga\" je 0)")
            .arg(promena);
    if (!MojModul::NzDaNe(q.value(1)))
        return QStringLiteral(" Nije za finansijsko: vrsta promena %1 se ne knjiži u finansijsko "
                              "(šifarnik vrsta promena, \"Knjiži se u Finansijsko\" nije označeno)")
            .arg(promena);
    return QString();
}

} // namespace vrk::goods
