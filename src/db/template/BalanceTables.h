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

// One position of the standard balance sheet ("BS") or income statement
// ("BU") with its layout row; a position without a row mark is one of the
// two sums a printed line is computed from and has no layout row.
struct StandardnaPozicija
{
    QString bilans, aop, opis, formula, algoritam;
    int zn = 0;
    QString oznaka;
    int kolona = 0;
    QString grupa, podgrupa;
};
// The standard positions for the new chart (Verzija.NoviKP) or the old one,
// each line's two sums before it.
QList<StandardnaPozicija> standardnePozicijeBilansa(bool noviKP);
bool jePomocnaPozicija(const StandardnaPozicija& p);

} // namespace vrk::db::templates

namespace vrk::db {
// Writes the standard balance sheet and income statement into books that
// have the balance tables: a report the books already list, or whose
// position codes the books already use, is left as it is.  Called inside
// the standard books' transaction.
bool upisiStandardneBilanse(ado::Connection& con, bool noviKP, QString* why = nullptr);
} // namespace vrk::db
