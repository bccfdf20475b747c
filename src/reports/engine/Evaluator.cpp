/*
 * Computes the value of an expression tree by recursion. Names, aggregates and functions are put
 * to the EvalContext first, with the builtins as fallback for names and functions. Operands and
 * arguments go through plainValue, which replaces an object with its default value; only the
 * target of a member access and the two sides of Is stay objects. Errors leave through raise,
 * which does not return.
 */
#include "reports/engine/Evaluator.h"
#include "reports/engine/ScriptObject.h"

namespace vrk::reports {

// False means "not known here" and sends evalCall on to the builtins. An override must fill the
// last argument before it returns true.
bool EvalContext::callFunction(const QString&, const std::vector<Value>&, Value&)
{
    return false;
}

// Refuses by default; a context in which aggregates make sense has to override this.
Value EvalContext::aggregate(AggregateKind, const Expr&)
{
    raise(ErrNo::InvalidCall, QStringLiteral("Zbirne funkcije ovde nisu dozvoljene"));
}

bool aggregateKind(const QString& name, AggregateKind& kind)
{
    static const struct { const char* name; AggregateKind kind; } table[] = {
        {"Sum", AggregateKind::Sum}, {"Count", AggregateKind::Count}, {"Avg", AggregateKind::Avg},
        {"Min", AggregateKind::Min}, {"Max", AggregateKind::Max}};
    for (const auto& t : table) {
        if (name.compare(QLatin1String(t.name), Qt::CaseInsensitive) == 0) {
            kind = t.kind;
            return true;
        }
    }
    return false;
}

Value plainValue(const Value& v)
{
    if (!v.isObject())
        return v;
    auto o = v.toObject();
    // Repeats because a default value may itself be an object.
    return plainValue(o->defaultValue());
}

namespace {

bool is(const QString& name, const char* word)
{
    return name.compare(QLatin1String(word), Qt::CaseInsensitive) == 0;
}

Value objectOf(const Expr& e, EvalContext& ctx)
{
    // A bare name is looked up as an object here, not through lookup as in evaluate. The Member
    // case still checks that the result is an object.
    if (e.kind == Expr::Kind::Name) {
        Value v;
        if (ctx.lookupObject(e.name, v))
            return v;
        raise(ErrNo::UnknownName, QStringLiteral("Nepoznat naziv: %1").arg(e.name));
    }
    return evaluate(e, ctx);
}

std::vector<Value> argsOf(const Expr& e, EvalContext& ctx, size_t first)
{
    std::vector<Value> args;
    // For a member call first is 1, because child 0 is the target.
    args.reserve(e.children.size() - first);
    for (size_t i = first; i < e.children.size(); ++i)
        args.push_back(plainValue(evaluate(*e.children[i], ctx)));
    return args;
}

Value evalCall(const Expr& e, EvalContext& ctx)
{
    if (is(e.name, "IIf")) {
        if (e.children.size() != 3)
            raise(ErrNo::InvalidCall, QStringLiteral("IIf traži tri argumenta"));
        const Value c = plainValue(evaluate(*e.children[0], ctx));
        // A Null condition counts as false. Only the chosen branch is evaluated, so an error in
        // the other one does not arise.
        const bool yes = !c.isNull() && c.toBool();
        return evaluate(*e.children[yes ? 1 : 2], ctx);
    }
    AggregateKind kind;
    if (aggregateKind(e.name, kind)) {
        if (e.children.size() != 1)
            raise(ErrNo::InvalidCall, QStringLiteral("%1 traži jedan argument").arg(e.name));
        // Passes the expression itself, not its value, so the context decides when to evaluate it.
        return ctx.aggregate(kind, *e.children[0]);
    }
    std::vector<Value> args = argsOf(e, ctx, 0);
    Value out;
    // The context is asked first, so its function wins over a builtin of the same name.
    if (ctx.callFunction(e.name, args, out) || callBuiltin(e.name, args, out))
        return out;
    raise(ErrNo::UnknownName, QStringLiteral("Nepoznata funkcija: %1").arg(e.name));
}

} // namespace

Value evaluate(const Expr& e, EvalContext& ctx)
{
    switch (e.kind) {
    case Expr::Kind::Literal: return e.value;
    case Expr::Kind::Name: {
        Value v;
        if (ctx.lookup(e.name, v))
            return v;
        // Lets a builtin without arguments be written without parentheses.
        if (callBuiltin(e.name, {}, v))
            return v;
        raise(ErrNo::UnknownName, QStringLiteral("Nepoznat naziv: %1").arg(e.name));
    }
    case Expr::Kind::Call: return evalCall(e, ctx);
    case Expr::Kind::Member: {
        const Value target = objectOf(*e.children[0], ctx);
        if (!target.isObject())
            raise(ErrNo::ObjectRequired, QStringLiteral("%1 nije objekat").arg(e.children[0]->name));
        auto obj = target.toObject();
        if (e.hasArgs)
            return obj->call(e.name, argsOf(e, ctx, 1));
        return obj->property(e.name);
    }
    case Expr::Kind::Unary: {
        const Value v = plainValue(evaluate(*e.children[0], ctx));
        if (v.isNull())
            return v;
        switch (e.unaryOp) {
        case UnaryOp::Plus: return v;
        case UnaryOp::Neg:
            if (v.type() == Value::Type::Long)
                return Value(-v.toLong());
            if (v.type() == Value::Type::Currency)
                return Value(-v.toMoney());
            return Value(-v.toDouble());
        case UnaryOp::Not:
            // Not is logical for booleans and strings but bitwise for numbers: Not 5 gives -6.
            if (v.type() == Value::Type::Boolean || v.isString())
                return Value(!v.toBool());
            return Value(~v.toLong());
        }
        return v;
    }
    case Expr::Kind::Binary: {
        const BinaryOp op = e.binaryOp;
        // Handled before plainValue, which would lose the identity being compared.
        if (op == BinaryOp::Is) {
            const Value a = evaluate(*e.children[0], ctx);
            const Value b = evaluate(*e.children[1], ctx);
            if (!a.isObject() || !b.isObject())
                raise(ErrNo::ObjectRequired, QStringLiteral("Is poredi objekte"));
            return Value(a.objectPointer() == b.objectPointer());
        }
        const Value a = plainValue(evaluate(*e.children[0], ctx));
        const Value b = plainValue(evaluate(*e.children[1], ctx));
        return applyBinary(op, a, b, ctx.criteriaMode());
    }
    case Expr::Kind::In: {
        const Value a = plainValue(evaluate(*e.children[0], ctx));
        for (size_t i = 1; i < e.children.size(); ++i) {
            bool isNull = false;
            const Value b = plainValue(evaluate(*e.children[i], ctx));
            // A comparison with Null is no match, so a list without a match gives False, not Null.
            // Items after the first match are not evaluated.
            if (compareValues(a, b, isNull) == 0 && !isNull)
                return Value(true);
        }
        return Value(false);
    }
    }
    return Value();
}

} // namespace vrk::reports
