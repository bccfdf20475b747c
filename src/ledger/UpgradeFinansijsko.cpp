#include "ledger/UpgradeFinansijsko.h"

#include "db/Ddl.h"
#include "db/ErrorReport.h"
#include "db/ExistenceTests.h"
#include "db/PoglediNivelacije.h"
#include "db/PoglediUsluga.h"
#include "db/template/WorkingTemplate.h"
#include "db/template/BalanceTables.h"
#include "db/TemplateUpgrade.h"
#include "core/session/AppState.h"
#include "ledger/KontniPlanKolone.h"
#include "platform/ado/Connection.h"

namespace vrk::ledger {

namespace {

bool dodajIndeksePrometa(ado::Connection& con)
{
    const QString promet = QStringLiteral("Promet");
    if (!MojModul::PostojiTabela(promet, &con))
        return true;
    QStringList kolone;
    for (const QString& k : db::catalogColumns(con, promet))
        kolone << k.toLower();
    for (const db::TableDef& t : db::templates::ledgerTables()) {
        if (t.name() != promet)
            continue;
        for (const db::IndexDef& ix : t.indexes()) {
            // An index over a column an old year never had would fail the
            // whole upgrade; such a year keeps reading without it.
            bool sve = true;
            for (const QString& k : ix.columns)
                sve = sve && kolone.contains(k.toLower());
            if (sve && !con.execute(db::createIndexSql(promet, ix, con.dialect(), true)))
                return false;
        }
    }
    return true;
}

} // namespace

QList<db::UpgradeStep> ledgerUpgradeSteps()
{
    db::UpgradeStep s;
    s.name = QStringLiteral("Finansijsko.UplataPazaraIIndeksPrometa");
    s.run = [](ado::Connection& con, QString&) {
        const QString tk = QStringLiteral("TrgKnjiga");
        if (MojModul::PostojiTabela(tk, &con)
            && !db::addColumnIfMissing(con, tk, db::ColumnDef::date(QStringLiteral("DatumUplate"))))
            return false;
        return dodajIndeksePrometa(con);
    };
    // The automatic posting reads the location flag of the chart's accounts.
    db::UpgradeStep objekti;
    objekti.name = QStringLiteral("Finansijsko.KontniPlanObjekti");
    objekti.run = [](ado::Connection& con, QString&) {
        const QString kp = QStringLiteral("KontniPlan");
        return !MojModul::PostojiTabela(kp, &con)
               || db::addColumnIfMissing(con, kp, db::ColumnDef::yesNo(QStringLiteral("Objekti")).byDefault(0));
    };
    // A fiscalised database must offer its service-invoice VAT view and the
    // items under it: the posting reads them and never makes them itself.
    db::UpgradeStep fiskalni;
    fiskalni.name = QStringLiteral("Finansijsko.PoglediUsluga21");
    fiskalni.run = [](ado::Connection& con, QString& why) {
        if (!MojModul::PostojiTabela(QStringLiteral("Fiskalizacija"), &con)
            || !MojModul::PostojiTabela(QStringLiteral("RacunU"), &con))
            return true;
        QString pogled;
        if (db::napraviPogledUsluga(con, db::OblikUsluga::Fiskalni,
                                    db::pogledPorezaUsluga(db::OblikUsluga::Fiskalni), &pogled))
            return true;
        why = QStringLiteral("Pogled %1 nije moguće napraviti.").arg(pogled);
        return false;
    };
    // The flag columns of an older chart, and the pair of codes that maps
    // an account to the new chart.
    db::UpgradeStep kolone;
    kolone.name = QStringLiteral("Finansijsko.KontniPlanKolone");
    kolone.run = [](ado::Connection& con, QString& why) {
        const QString kp = QStringLiteral("KontniPlan");
        if (!MojModul::PostojiTabela(kp, &con))
            return true;
        return dopuniKontniPlan(con, app::appState().NoviKontniPlan, &why)
               && db::addColumnIfMissing(con, kp, db::ColumnDef::text(QStringLiteral("KontoNovi"), 10))
               && db::addColumnIfMissing(con, kp, db::ColumnDef::text(QStringLiteral("KontoStari"), 10));
    };
    // The card's index (empty partners and documents first) for years made
    // before it; a year without it reads its cards, only slower, so a failure
    // is logged and tried again at the next opening.
    db::UpgradeStep kartica;
    kartica.name = QStringLiteral("Finansijsko.IndeksKarticePrometa");
    kartica.run = [](ado::Connection& con, QString& why) {
        if (dodajIndeksePrometa(con))
            return true;
        why = con.lastErrorText();
        return false;
    };
    kartica.report = [](const QString& why) {
        MojModul::PrijaviGresku(QStringLiteral("Finansijsko.IndeksKarticePrometa"), 0, why, true, false);
    };
    kartica.optional = true;
    // The retail levelling's VAT view rounded each line's VAT; today's text
    // rounds once per tariff and rate, as the levelling's document shows it.
    db::UpgradeStep nivelacija;
    nivelacija.name = QStringLiteral("Finansijsko.PorezNivMP");
    nivelacija.run = [](ado::Connection& con, QString& why) {
        if (db::zameniPorezNivMP(con))
            return true;
        why = QStringLiteral("Pogled PorezNivMp nije moguće napraviti.");
        return false;
    };
    // The balance reports' tables for years made before they were in the
    // template.
    const db::UpgradeStep bilansi = db::missingTablesStep(QStringLiteral("Finansijsko.Bilansi"), db::templates::balanceTables());
    return {s, objekti, fiskalni, kolone, kartica, nivelacija, bilansi};
}

} // namespace vrk::ledger
