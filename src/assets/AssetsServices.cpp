#include "assets/AssetsServices.h"

#include "assets/register/frmOSSifarnik.h"
#include "core/registry/Forme.h"
#include "db/SchemaUpgrade.h"
#include "db/ExistenceTests.h"
#include "platform/ado/Connection.h"

namespace vrk::assets {

QList<db::UpgradeStep> upgradeSteps()
{
    db::UpgradeStep s;
    s.name = QStringLiteral("OSPorGrupa.Stopa");
    s.run = [](ado::Connection& con, QString&) {
        // The embedded database keeps 12.5 as written in a whole-number
        // column; only the server truncates it.
        if (con.dialect() != ado::Dialect::Postgres
            || !db::catalogHasRelation(con, QStringLiteral("OSPorGrupa"), db::RelationKind::Table))
            return true;
        const QString tip = con.scalar(QStringLiteral("SELECT data_type FROM information_schema.columns "
                                                      "WHERE table_schema = current_schema() AND table_name = 'osporgrupa' "
                                                      "AND column_name = 'stopa'"))
                                .toString();
        if (tip == QLatin1String("numeric") || tip.isEmpty())
            return true;
        return con.execute(QStringLiteral("ALTER TABLE OSPorGrupa ALTER COLUMN Stopa TYPE NUMERIC(19,4)"));
    };
    return {s};
}

void registruj()
{
    db::registerWorkingUpgrade(QStringLiteral("OSPorGrupa.Stopa"), [](const QString&) { return upgradeSteps(); });
    app::registrujFormu(QStringLiteral("frmOSSifarnik"), [](const QVariantList& args, bool) {
        frmOSSifarnik::PrikazOS(args.value(0).toString());
        return app::Ishod::ok();
    });
}

} // namespace vrk::assets
