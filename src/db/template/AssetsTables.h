#pragma once
// The fixed-asset register's template group: the tax depreciation groups
// (OSPorGrupa) and their five rows.

#include "db/template/WorkingTemplate.h"

namespace vrk::db::templates {

QList<TableDef> assetsTables();
TableDef osPorGrupaTable();
QList<TemplateRow> assetsRows();

} // namespace vrk::db::templates
