#pragma once
// The balance reports' template group: the report list (Bilansi), the
// positions (AOP), their layout in the reports (AOPBilans), the computed
// rows (Bilans) and the extended rows under the positions (BilansProsiren).
// The definitions package makes the first four anew from these declarations.

#include "db/template/WorkingTemplate.h"

namespace vrk::db::templates {

TableDef bilansiTable();
TableDef aopTable();
TableDef aopBilansTable();
TableDef bilansTable();
TableDef bilansProsirenTable();
// All five, parents before children.
QList<TableDef> balanceTables();

} // namespace vrk::db::templates
