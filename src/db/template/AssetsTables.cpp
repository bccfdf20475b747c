// The fixed-asset register's tax depreciation groups (OSPorGrupa): the five
// groups with their rates.  The simplified item form makes the same table
// with the same rows from these declarations in a database that lacks it.
#include "db/template/AssetsTables.h"

namespace vrk::db::templates {

TableDef osPorGrupaTable()
{
    return TableDef(QStringLiteral("OSPorGrupa"))
        .integer(QStringLiteral("Grupa")).notNull()
        .text(QStringLiteral("Naziv"), 50)
        .integer(QStringLiteral("Stopa"))
        .money(QStringLiteral("PocSaldo")).defaultValue(0)
        .money(QStringLiteral("Nabavka")).defaultValue(0)
        .money(QStringLiteral("Prodaja")).defaultValue(0)
        .money(QStringLiteral("Saldo")).defaultValue(0)
        .primaryKey({QStringLiteral("Grupa")})
        .primaryKeyName(QStringLiteral("PKPorGrupa"));
}

QList<TableDef> assetsTables()
{
    return {osPorGrupaTable()};
}

QList<TemplateRow> assetsRows()
{
    QList<TemplateRow> rows;
    const struct { int grupa; const char* naziv; int stopa; } grupe[] = {
        {1, "I Grupa", 5}, {2, "II Grupa", 10}, {3, "III Grupa", 15}, {4, "IV Grupa", 20}, {5, "V Grupa", 25}};
    for (const auto& g : grupe)
        rows.append({QStringLiteral("OSPorGrupa"),
                     QStringLiteral("INSERT INTO OSPorGrupa (Grupa, Naziv, Stopa, PocSaldo, Nabavka, Prodaja, Saldo) "
                                    "VALUES (?, ?, ?, 0, 0, 0, 0)"),
                     {g.grupa, QLatin1String(g.naziv), g.stopa}});
    return rows;
}

} // namespace vrk::db::templates
