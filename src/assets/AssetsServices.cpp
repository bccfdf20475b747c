#include "assets/AssetsServices.h"

#include "assets/count/OSPopisTerminal.h"
#include "assets/count/frmOSPopis.h"
#include "assets/depreciation/OSAmortizacija.h"
#include "assets/depreciation/frmOSAmort.h"
#include "assets/depreciation/frmOSSal.h"
#include "assets/reports/frmOSReport.h"
#include "assets/documents/OSDokumenti.h"
#include "assets/documents/frmOSDok.h"
#include "assets/register/frmOSSifarnik.h"
#include "assets/service/frmOSServis.h"
#include "db/RunState.h"
#include "core/registry/Forme.h"
#include "db/SchemaUpgrade.h"
#include "db/Ddl.h"
#include "db/ErrorReport.h"
#include "db/ExistenceTests.h"
#include "db/template/AssetsTables.h"
#include "platform/ado/Connection.h"

#include <algorithm>

namespace vrk::assets {

namespace {

// The movement table's declared indexes, made where an older book lacks
// them: an asset's sums of its lines are then read by one range of the
// index instead of a grouping of every line.
db::UpgradeStep korakIndeksiOSPrometa()
{
    db::UpgradeStep k;
    k.name = QStringLiteral("IndeksiOSPrometa");
    k.base = QStringLiteral("KreirajOSDok");
    k.run = [](ado::Connection& con, QString& why) {
        const db::TableDef promet = db::templates::osPrometTable();
        const QStringList kolone = db::catalogColumns(con, promet.name());
        for (const db::IndexDef& indeks : promet.indexes()) {
            const bool sveKolone = std::all_of(indeks.columns.cbegin(), indeks.columns.cend(), [&kolone](const QString& k) {
                return kolone.contains(k, Qt::CaseInsensitive);
            });
            if (!sveKolone) {
                con.clearErrors();
                continue;
            }
            if (!con.execute(db::createIndexSql(promet.name(), indeks, con.dialect(), true))) {
                why = indeks.name + QStringLiteral(": ") + con.lastErrorText();
                return false;
            }
        }
        return true;
    };
    // Without the index the sums are slower, never wrong: logged, and the
    // next opening tries again.
    k.report = [](const QString& why) { MojModul::PrijaviGresku(QStringLiteral("IndeksiOSPrometa"), 0, why, true, false); };
    k.optional = true;
    return k;
}

// The register's storage parameters given to a book made before them.  The
// server applies them to the pages written from then on; the rows already
// stored stay packed as they are until rewritten, so an older register
// gains the room gradually, as its rows are written again.
db::UpgradeStep korakSmestajOsn()
{
    db::UpgradeStep k;
    k.name = QStringLiteral("SmestajOsn");
    k.run = [](ado::Connection& con, QString& why) {
        if (db::applyStorageParameters(con, db::templates::osnTable()))
            return true;
        why = con.lastErrorText();
        return false;
    };
    // Without them the rewrites are slower, never wrong.
    k.report = [](const QString& why) { MojModul::PrijaviGresku(QStringLiteral("SmestajOsn"), 0, why, true, false); };
    k.optional = true;
    return k;
}

} // namespace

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
    return {s, korakKreirajOSDok(), korakIndeksiOSPrometa(), korakSmestajOsn()};
}

void registruj()
{
    db::registerWorkingUpgrade(QStringLiteral("OSPorGrupa.Stopa"), [](const QString&) { return upgradeSteps(); });
    app::registrujFormu(QStringLiteral("frmOSSifarnik"), [](const QVariantList& args, bool) {
        frmOSSifarnik::PrikazOS(args.value(0).toString());
        return app::Ishod::ok();
    });
    app::registrujFormu(QStringLiteral("frmOSDok"), [](const QVariantList&, bool) {
        frmOSDok::Prikaz();
        return app::Ishod::ok();
    });
    registrujRutineAmortizacije();
    app::registrujFormu(QStringLiteral("frmOSAmort"), [](const QVariantList&, bool) {
        frmOSAmort::Prikaz();
        return app::Ishod::ok();
    });
    app::registrujFormu(QStringLiteral("frmOSSal"), [](const QVariantList& args, bool) {
        frmOSSal::Prikaz(args.value(0).toString());
        return app::Ishod::ok();
    });
    app::registrujFormu(QStringLiteral("frmOSReport"), [](const QVariantList&, bool) {
        frmOSReport::Prikaz();
        return app::Ishod::ok();
    });
    app::registrujFormu(QStringLiteral("frmOSPopis"), [](const QVariantList&, bool) {
        frmOSPopis::Prikaz();
        return app::Ishod::ok();
    });
    app::registrujFormu(QStringLiteral("frmOSServis"), [](const QVariantList& args, bool) {
        frmOSServis::Prikaz(args.value(0).toString());
        return app::Ishod::ok();
    });
    // The register's two hand-overs before a count.
    app::registrujFormu(QStringLiteral("frmOSSifarnik.PosaljiNaTerminalOS"), [](const QVariantList&, bool) {
        if (ado::Connection* con = db::runState().conBaza)
            PosaljiNaTerminalOS(*con);
        return app::Ishod::ok();
    });
    app::registrujFormu(QStringLiteral("frmOSSifarnik.IzvozZaPopisUExcel"), [](const QVariantList&, bool) {
        if (ado::Connection* con = db::runState().conBaza)
            IzvozZaPopisUExcel(*con);
        return app::Ishod::ok();
    });
}

} // namespace vrk::assets
