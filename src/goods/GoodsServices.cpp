#include "goods/GoodsServices.h"

#include "db/Ddl.h"
#include "db/ExistenceTests.h"
#include "db/SchemaUpgrade.h"
#include "platform/ado/Connection.h"

namespace vrk::goods {

QList<db::UpgradeStep> goodsUpgradeSteps()
{
    db::UpgradeStep s;
    s.name = QStringLiteral("Robno.KoloneTrgKnjige");
    s.run = [](ado::Connection& con, QString&) {
        const QString tk = QStringLiteral("TrgKnjiga");
        if (!MojModul::PostojiTabela(tk, &con))
            return true;
        return db::addColumnIfMissing(con, tk, db::ColumnDef::real(QStringLiteral("Kurs")))
               && db::addColumnIfMissing(con, tk, db::ColumnDef::money(QStringLiteral("IznosUplate")).byDefault(0));
    };
    return {s};
}

void registerServices()
{
    db::registerWorkingUpgrade(QStringLiteral("Robno"), [](const QString&) { return goodsUpgradeSteps(); });
    registerPriceRoutines();
}

} // namespace vrk::goods
