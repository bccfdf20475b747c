#pragma once
// The fixed-asset register's template group: the register (Osn), the asset
// documents and their lines, the five code lists with their default rows,
// the count table and the service records.

#include "db/template/WorkingTemplate.h"

namespace vrk::db::templates {

QList<TableDef> assetsTables();
TableDef osnTable();
TableDef osDokTable();
TableDef osPrometTable();
TableDef osPorGrupaTable();
TableDef osAmGrupaTable();
TableDef osKomGrupaTable();
TableDef osKontaTable();
TableDef osLokacijeTable();
TableDef osPopisTable();
TableDef osServisTable();
TableDef osObrAmTable();
TableDef osAmortPorTable();
TableDef osSalTable();
// The default rows of one code list (OSPorGrupa, OSAmGrupa, OSKomGrupa,
// OSKonta, OsLokacije; the name in any case), in their order; none for
// another name.
QList<TemplateRow> osSifarnikRows(const QString& tabela);
QList<TemplateRow> assetsRows();

} // namespace vrk::db::templates
