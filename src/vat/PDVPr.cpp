#include "vat/PDVPr.h"
#include "db/Ddl.h"
#include "db/ExistenceTests.h"
#include "db/SchemaUpgrade.h"
#include "platform/ado/Connection.h"

namespace PDVPr {

bool ModiStruStopaPdv3(vrk::ado::Connection& con)
{
    using namespace vrk::db;
    if (!MojModul::PostojiTabela(QStringLiteral("KalkMp0"), &con))
        return true;
    for (const char* name : {"KalkMp0", "Kalk0", "Robno"}) {
        const QString table = QLatin1String(name);
        if (!MojModul::PostojiTabela(table, &con)
            || MojModul::PostojiPolje(catalogColumns(con, table), QStringLiteral("StopaPDV3")))
            continue;
        if (!addColumnIfMissing(con, table, ColumnDef::integer(QStringLiteral("StopaPDV3")).byDefault(15))
            || !addColumnIfMissing(con, table, ColumnDef::money(QStringLiteral("IznosPDV3")).byDefault(0))
            || !con.execute(QStringLiteral("UPDATE %1 SET StopaPDV3 = 0, IznosPDV3 = 0").arg(table)))
            return false;
    }
    return true;
}

} // namespace PDVPr

namespace vrk::vat {

void registerServices()
{
    registrujKnjige();
    db::registerWorkingUpgrade(QStringLiteral("PDVPr.ModiStruStopaPdv3"), [](const QString& godina) {
        QList<db::UpgradeStep> steps;
        if (godina > QLatin1String("2024"))
            steps << db::UpgradeStep{QStringLiteral("PDVPr.ModiStruStopaPdv3"),
                                     [](ado::Connection& con, QString&) { return PDVPr::ModiStruStopaPdv3(con); }};
        return steps;
    });
}

} // namespace vrk::vat
