// The customer blocking list and its copies on the salesmen's side.
#include "db/template/WorkingTemplate.h"

namespace vrk::db::templates {

TableDef kupciBlokadaTable(const QString& name)
{
    return TableDef(name)
        .text(QStringLiteral("Partner"), 8).notNull()
        .money(QStringLiteral("UDuguje")).defaultValue(0)
        .money(QStringLiteral("Duguje")).defaultValue(0)
        .money(QStringLiteral("Potrazuje")).defaultValue(0)
        .money(QStringLiteral("Saldo")).defaultValue(0)
        .money(QStringLiteral("USaldo")).defaultValue(0)
        .money(QStringLiteral("Limit")).defaultValue(0)
        .yesNo(QStringLiteral("Blokiran"))
        .primaryKey({QStringLiteral("Partner")});
}

QList<TableDef> presaleTables()
{
    return {kupciBlokadaTable(QStringLiteral("KupciBlokada")), kupciBlokadaTable(QStringLiteral("KupciSpec"))};
}

} // namespace vrk::db::templates
