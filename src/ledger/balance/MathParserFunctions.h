#pragma once
// The operators and functions of the expression class: which names the
// parser takes as functions, the code of each name and what each computes.
// Names are compared without regard to case; an entry keeps its name as it
// stands in the text.

#include <QtCore/QString>

namespace vrk::ledger::mathparser {

// π as the class takes it everywhere (angle factors, constants, functions).
constexpr double Pi = 3.14159265358979;

// Whole words of the parser's lists: one-argument functions (written
// name(a)), two-argument functions (name(a;b)) and relational operators.
bool IsOneArgFunction(const QString& name);
bool IsTwoArgFunction(const QString& name);
bool IsRelational(const QString& fun);

// The code of an operation; -1 for a name no operation has (such as "==",
// which the parser accepts as a relational pair).
qint32 FunctionCode(const QString& name);

struct OperationResult
{
    enum Status { Ok, Failed, Missing };
    Status status = Ok;
    double value = 0;
};

// One operation on its arguments a and b, with k the radians per angle unit.
// Failed for a case the operation refuses, a division by zero and a result
// that is not a finite double; Missing for a code without an operation.
OperationResult ComputeOperation(qint32 code, double a, double b, double k);

} // namespace vrk::ledger::mathparser
