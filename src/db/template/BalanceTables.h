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
// The cash-flow report's settings: the accounts whose own lines the report
// leaves out (CashFlowKonto) and the document kinds it reads
// (CashFlowPromena).  The report makes them in an older book at its first
// opening there, with their rows.
TableDef cashFlowKontoTable();
TableDef cashFlowPromenaTable();
QList<TableDef> cashFlowTables();
// Their default rows, in the order they are written.
QList<TemplateRow> cashFlowRows();

} // namespace vrk::db::templates
