#include "db/TemplateUpgrade.h"

#include "db/ExistenceTests.h"
#include "db/template/WorkingTemplate.h"
#include "platform/ado/Connection.h"

namespace vrk::db {

UpgradeStep missingTablesStep(const QString& name, const QList<TableDef>& tables)
{
    UpgradeStep step;
    step.name = name;
    step.run = [tables](ado::Connection& con, QString& why) {
        for (const TableDef& table : tables) {
            if (catalogHasRelation(con, table.name(), RelationKind::TableOrView))
                continue;
            const QStringList statements = table.createStatements(con.dialect());
            if (statements.isEmpty()) {
                why = QStringLiteral("Tabela %1 nije opisana.").arg(table.name());
                return false;
            }
            for (const QString& sql : statements)
                if (!con.execute(sql)) {
                    why = table.name() + QStringLiteral(": ") + con.lastErrorText();
                    return false;
                }
        }
        return true;
    };
    return step;
}

UpgradeStep fieldSalesTablesStep()
{
    return missingTablesStep(QStringLiteral("TabeleTerenskeProdaje"), templates::fieldSalesTables());
}

} // namespace vrk::db
