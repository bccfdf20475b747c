#pragma once
// The tables of production as the working template declares them, the
// creation of the work-order tables in a book that lacks them, and the
// upgrade steps that bring an older book's norms and compositions up to the
// template.

#include "db/SchemaUpgrade.h"

#include <QtCore/QList>
#include <QtCore/QString>

namespace vrk::ado {
class Connection;
}

namespace vrk::db {
class TableDef;
}

namespace vrk::production {

// Normativ, NormativMatSpec, NormativRezSpec, RezTrosak, Sastav, SastavSt.
QList<db::TableDef> tabeleNormativa();
// RNalog, RNalog1, RNalogR, RNalogProizvod, RNalogDan, in the order they
// are made.
QList<db::TableDef> tabeleRadnihNaloga();

// The text shown after the work-order tables were made.
QString porukaKreiranihNaloga();

// Makes the three work-order tables and the seed order 1 ("001"), all or
// nothing; a failure goes to the error log under "KreirajRNaloge" and
// false is answered.
bool KreirajRNaloge(ado::Connection& con);

// The views the daily orders, their requisitions and receipts read:
// RNaloziDan, RNaloziMaterijal, RNalogTrebovanja, RNalogPrimke, each made
// again; false when one of them could not be made.
bool napraviPogledeNaloga(ado::Connection& con);

// Adds SastavSt.Koeficijent to a book whose composition lines lack it;
// true when the column is there afterwards.
bool dodajKoeficijent(ado::Connection& con);

// The missing norm and composition tables, and the price columns of an
// older Normativ filled from the products' items.
QList<db::UpgradeStep> proizvodnjaUpgradeSteps();

} // namespace vrk::production
