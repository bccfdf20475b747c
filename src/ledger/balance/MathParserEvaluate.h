#pragma once
// Evaluation of a parsed table: the entries in the order fixed by the parser,
// each result passed into the argument slot of the entry that consumes it.

#include "ledger/balance/MathParserTable.h"

namespace vrk::ledger::mathparser {

// The value of the expression, with k the radians per angle unit.  False with
// the value 0 and the message in ErrorDescription when an entry fails.
bool EvaluateTable(Tables& t, double k, double& value);

// A double in an error text: at most 15 significant digits, "." as the point.
QString NumberText(double v);

} // namespace vrk::ledger::mathparser
