/*
 * Brings an existing database up to the VAT columns and tables the program expects, and puts those
 * changes on the list of working upgrades. Each change asks the catalog what is already there and
 * adds only what is absent, so a repeated run leaves finished tables alone. registerServices wraps
 * the changes as upgrade steps: the year decides whether a rate step is offered, and the
 * connection arrives only when the step runs. A false result ends the change at the statement that
 * failed.
 */
#include "vat/PDVPr.h"
#include "db/Ddl.h"
#include "db/ExistenceTests.h"
#include "db/SchemaUpgrade.h"
#include "db/template/WorkingTemplate.h"
#include "platform/ado/Connection.h"

namespace PDVPr {

namespace {

// The rate and amount columns of one more VAT rate where a table lacks them.
bool dodajStopu(vrk::ado::Connection& con, const QString& stopa, const QString& iznos, int podrazumevana)
{
    using namespace vrk::db;
    if (!MojModul::PostojiTabela(QStringLiteral("KalkMp0"), &con))
        return true;
    for (const char* name : {"KalkMp0", "Kalk0", "Robno"}) {
        const QString table = QLatin1String(name);
        // The rate column alone marks a table as done. Without this skip a second run would reach
        // the UPDATE below and zero the rates and amounts entered since.
        if (!MojModul::PostojiTabela(table, &con) || MojModul::PostojiPolje(catalogColumns(con, table), stopa))
            continue;
        // The default serves rows inserted later, the UPDATE those already there: with a default
        // of 7, an old row gets rate 0 and a new row that names no rate gets 7. Both columns must
        // exist before the UPDATE names them.
        if (!addColumnIfMissing(con, table, ColumnDef::integer(stopa).byDefault(podrazumevana))
            || !addColumnIfMissing(con, table, ColumnDef::money(iznos).byDefault(0))
            || !con.execute(QStringLiteral("UPDATE %1 SET %2 = 0, %3 = 0").arg(table, stopa, iznos)))
            return false;
    }
    return true;
}

} // namespace

bool ModiStruStopaPdv2(vrk::ado::Connection& con)
{
    using namespace vrk::db;
    if (!dodajStopu(con, QStringLiteral("StopaPDV2"), QStringLiteral("IznosPDV2"), 7))
        return false;
    // The dependent costs of a wholesale line came with the same change.
    // Only a column added here starts at 0: costs already entered stay.
    if (!MojModul::PostojiTabela(QStringLiteral("KalkMp0"), &con) || !MojModul::PostojiTabela(QStringLiteral("Kalk"), &con))
        return true;
    const QStringList postoje = catalogColumns(con, QStringLiteral("Kalk"));
    for (const char* ime : {"Prevoz_Pr", "Prevoz", "Akciza_pr", "Akciza", "Carina_pr", "Carina", "Carina1_Pr", "Carina1",
                            "Prelevman1", "Prelevman", "OstaliTr_Pr", "OstaliTr"}) {
        const QString kolona = QLatin1String(ime);
        if (MojModul::PostojiPolje(postoje, kolona))
            continue;
        // Share columns become real and amounts money. The suffix test ignores case because the
        // list holds both "_Pr" and "_pr"; Prelevman1 is a share without the suffix and is named
        // apart. So Carina_pr is real, Carina1 is money.
        const bool udeo = kolona.endsWith(QLatin1String("_Pr"), Qt::CaseInsensitive) || kolona == QLatin1String("Prelevman1");
        const ColumnDef def = udeo ? ColumnDef::real(kolona).byDefault(0) : ColumnDef::money(kolona).byDefault(0);
        if (!addColumnIfMissing(con, QStringLiteral("Kalk"), def)
            || !con.execute(QStringLiteral("UPDATE Kalk SET %1 = 0").arg(kolona)))
            return false;
    }
    return true;
}

bool ModiStruStopaPdv3(vrk::ado::Connection& con)
{
    return dodajStopu(con, QStringLiteral("StopaPDV3"), QStringLiteral("IznosPDV3"), 15);
}

bool ModiStruIraPodloga(vrk::ado::Connection& con)
{
    using namespace vrk::db;
    // Looks the declaration up by name among the VAT templates, ignoring case; a name not found
    // there yields a definition holding only that name.
    const auto deklaracija = [](const QString& ime) {
        for (const TableDef& t : templates::vatTables())
            if (t.name().compare(ime, Qt::CaseInsensitive) == 0)
                return t;
        return TableDef(ime);
    };
    if (!createTableIfMissing(con, deklaracija(QStringLiteral("ira_10"))))
        return false;
    const QString placanje = QStringLiteral("ira_placanje");
    if (!MojModul::PostojiTabela(placanje, &con))
        return createTableIfMissing(con, deklaracija(placanje));
    if (MojModul::PostojiPolje(catalogColumns(con, placanje), QStringLiteral("Id")))
        return true;
    // The rows already there are numbered in their order of entry.
    if (con.dialect() == vrk::ado::Dialect::Sqlite) {
        // SQLite's ALTER TABLE can add neither a primary key column nor a constraint, so the table
        // is rebuilt with the counter appended.
        TableRebuild r;
        r.table = placanje;
        r.append << ColumnDef::counter(QStringLiteral("Id"));
        return rebuildTable(con, r);
    }
    // The key comes second because it names the column added just before.
    return addColumnIfMissing(con, placanje, ColumnDef::counter(QStringLiteral("Id")))
           && con.execute(QStringLiteral("ALTER TABLE ira_placanje ADD CONSTRAINT PK_IRA_PLACANJE PRIMARY KEY (Id)"));
}

} // namespace PDVPr

namespace vrk::vat {

void registerServices()
{
    registrujKnjige();
    db::registerWorkingUpgrade(QStringLiteral("PDVPr.ModiStruStopaPdv2"), [](const QString& godina) {
        QList<db::UpgradeStep> steps;
        // Years are compared as text, which orders four-digit years correctly: "2006" passes,
        // "2005" gives an empty list and so no step.
        if (godina > QLatin1String("2005"))
            steps << db::UpgradeStep{QStringLiteral("PDVPr.ModiStruStopaPdv2"),
                                     [](ado::Connection& con, QString&) { return PDVPr::ModiStruStopaPdv2(con); }};
        return steps;
    });
    db::registerWorkingUpgrade(QStringLiteral("PDVPr.ModiStruStopaPdv3"), [](const QString& godina) {
        QList<db::UpgradeStep> steps;
        if (godina > QLatin1String("2024"))
            steps << db::UpgradeStep{QStringLiteral("PDVPr.ModiStruStopaPdv3"),
                                     [](ado::Connection& con, QString&) { return PDVPr::ModiStruStopaPdv3(con); }};
        return steps;
    });
    // Offered for every year: the step itself finds out what is absent.
    db::registerWorkingUpgrade(QStringLiteral("PDVPr.ModiStruIraPodloga"), [](const QString&) {
        return QList<db::UpgradeStep>{db::UpgradeStep{
            QStringLiteral("PDVPr.ModiStruIraPodloga"),
            [](ado::Connection& con, QString&) { return PDVPr::ModiStruIraPodloga(con); }}};
    });
}

} // namespace vrk::vat
