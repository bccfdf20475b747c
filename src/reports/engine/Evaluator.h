#pragma once
// Evaluates parsed expressions against a context that knows the names of
// the report: data columns, fields, sections, variables.

#include "reports/engine/Expr.h"

#include <vector>

namespace vrk::reports {

enum class AggregateKind { Sum, Count, Avg, Min, Max };

class EvalContext
{
public:
    virtual ~EvalContext() = default;
    // A bare name as a value; false when the name is unknown.
    virtual bool lookup(const QString& name, Value& out) = 0;
    // A name in front of '.': objects (fields, sections) come first.
    virtual bool lookupObject(const QString& name, Value& out) { return lookup(name, out); }
    // Functions the host adds (CreateObject ...); false when unknown.
    virtual bool callFunction(const QString& name, const std::vector<Value>& args, Value& out);
    // Sum, Count ... of an expression over the rows of the current group or
    // report.  The default has no rows to aggregate over.
    virtual Value aggregate(AggregateKind kind, const Expr& argument);
    // Filter criteria: Like also takes '%' and '_' as wild cards.
    virtual bool criteriaMode() const { return false; }
};

// Throws ScriptError.  Objects are returned as objects; use plainValue()
// where a value is needed.
Value evaluate(const Expr& e, EvalContext& ctx);
// An object replaced by its default value (a field by its value).
Value plainValue(const Value& v);

// The operators on their own, for callers that combine values.
Value applyBinary(BinaryOp op, const Value& a, const Value& b, bool criteria = false);
// -1, 0 or 1; sets isNull when either side is Null.
int compareValues(const Value& a, const Value& b, bool& isNull);
// VB Like: * ? # [list] [!list]; with criteria also % and _.
bool likeMatch(const QString& text, const QString& pattern, bool criteria);

// Built-in functions (string, date, math, conversion, IIf is handled by
// the evaluator); false when name is no built-in.
bool callBuiltin(const QString& name, const std::vector<Value>& args, Value& out);

// The aggregate a function name stands for.
bool aggregateKind(const QString& name, AggregateKind& kind);

} // namespace vrk::reports
