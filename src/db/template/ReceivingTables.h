#pragma once
// The documents that shop terminals leave for the office, as the working
// book keeps its copies of them (the web database holds the same shape).

#include "db/Ddl.h"

#include <QtCore/QList>

namespace vrk::db::templates {

// Prijem: the heads, keyed by the terminal's number or the next one;
// PrijemSt: their lines, numbered within their document.
TableDef prijemTable();
TableDef prijemStTable();
QList<TableDef> receivingTables();

} // namespace vrk::db::templates
