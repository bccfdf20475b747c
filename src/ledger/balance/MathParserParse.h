#pragma once
// The parser of the expression class: one scan of the text builds the
// operation table and the variables; then the evaluation order, the flow of
// results between entries and the guards of conditions are fixed.

#include "ledger/balance/MathParserTable.h"

#include <QtCore/QString>

namespace vrk::ledger::mathparser {

// Builds the tables from the trimmed text; false with the reason in
// ErrorDescription.  The tables then hold what was built when it stopped.
bool ParseExpression(Tables& t, const QString& text);

// PriIdx: the entries by level, highest first, equal levels in text order.
void SortByPriority(Tables& t);
// ArgOf and ArgIdx: where each entry's result goes.
void LinkArguments(Tables& t);
// Makes a relation multiplied directly into a factor a guard of that factor;
// answers the number of relational groups found.
int MarkConditions(Tables& t);

} // namespace vrk::ledger::mathparser
