#pragma once
// The discount rules table Rabati: one row per rule, for one customer or
// for all ("999999", a promotion), for one item or one item category, over
// a range of days.  The editor creates it the first time it finds it
// missing; the embedded database's table starts without RabatEx, which the
// lookup object then adds.
#include "db/Ddl.h"

namespace vrk::ado {
class Connection;
}

namespace vrk::invoicing {

// The partner code of a rule for all customers.
inline QString sviKupci() { return QStringLiteral("999999"); }

// Rabati with every column (RabatEx included).
db::TableDef rabatiTabela();
// Creates Rabati in the form of the connection's dialect; false with the
// reason in the connection's errors.
bool napraviRabati(ado::Connection& con);
// Adds RabatEx to an older table and sets it to 0 in every row; errors are
// cleared, nothing is reported.
void dodajRabatEx(ado::Connection& con);

} // namespace vrk::invoicing
