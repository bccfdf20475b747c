/*
 * Builds a new firm-year's database from the table and row lists that the subsystem groups supply.
 * Both lists are put together afresh on each call and hold no connection; createWorkingDatabase
 * walks the tables first, then the rows, then adds the SQL functions and category views. One
 * transaction spans all of it, so a failure at any step undoes the earlier ones.
 */
#include "db/template/WorkingTemplate.h"
#include "db/template/AssetsTables.h"
#include "db/template/BankingTables.h"
#include "db/template/BalanceTables.h"
#include "db/template/ReceivingTables.h"
#include "db/ExistenceTests.h"
#include "db/PoglediKategorija.h"
#include "db/SqlFunctions.h"
#include "platform/ado/Connection.h"

namespace vrk::db {

QList<TableDef> workingTemplateTables()
{
    QList<TableDef> all;
    // List order is creation order: a table with a foreign key must follow the one it references,
    // as Komision follows Komision0 within the write-off group.
    all << templates::masterTables() << templates::goodsTables() << templates::ledgerTables()
        << templates::countersTables() << templates::costingTables() << templates::productionTables()
        << templates::tradeBookTables() << templates::fieldSalesTables() << templates::invoiceTables()
        << templates::orderTables()
        << templates::countTables() << templates::writeOffTables() << templates::vatTables()
        << templates::openItemsTables() << templates::cashDeskTables() << templates::retailTables()
        << templates::assetsTables() << templates::bankingTables();
    all << templates::balanceTables();
    all << templates::cashFlowTables();
    all << templates::receivingTables();
    return all;
}

QList<TemplateRow> workingTemplateRows()
{
    return templates::masterRows() << templates::goodsRows() << templates::cashDeskRows() << templates::assetsRows()
           << templates::writeOffRows()
           << templates::cashFlowRows();
}

bool createWorkingDatabase(ado::Connection& con, QString* why)
{
    ado::Transaction tr(con);
    // The message is built before the rollback runs, so it still carries the error of the
    // statement that failed.
    auto fail = [&](const QString& text) {
        if (why)
            *why = text;
        tr.rollback();
        return false;
    };
    if (!tr.isActive())
        return fail(con.lastErrorText());
    QStringList made;
    // One catalog query for all of them: a server answers each query after a
    // round trip, and a new firm-year tests every table of the template.
    const QStringList present = catalogRelationNames(con, RelationKind::TableOrView);
    // The catalog names are not refreshed in this loop, so a table listed twice would not be
    // skipped the second time.
    for (const TableDef& table : workingTemplateTables()) {
        QString invalid;
        if (!table.isValid(&invalid))
            return fail(invalid);
        if (present.contains(table.name().trimmed().toLower()))
            continue;
        for (const QString& sql : table.createStatements(con.dialect()))
            if (!con.execute(sql))
                return fail(table.name() + QStringLiteral(": ") + con.lastErrorText());
        made << table.name();
    }
    // With Komision0 already present and Odjava0 just made, consignment 1 is skipped and report
    // header 0 is inserted.
    for (const TemplateRow& row : workingTemplateRows())
        if (made.contains(row.table, Qt::CaseInsensitive) && !con.execute(row.sql, row.params))
            return fail(row.table + QStringLiteral(": ") + con.lastErrorText());
    // Functions and views are handled on every run, even when no table was made.
    QString functions;
    if (!ensureSqlFunctions(con, &functions))
        return fail(functions);
    if (!napraviPogledeKategorija(con))
        return fail(pogledGrupa() + QStringLiteral(", ") + pogledKategorija());
    if (!tr.commit())
        return fail(con.lastErrorText());
    return true;
}

} // namespace vrk::db
