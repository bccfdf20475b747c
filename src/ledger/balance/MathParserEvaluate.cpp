/*
 * Computes a parsed expression in one pass, without recursion. The PriIdx values give the order:
 * each result is stored in its entry, where later conditions read it, and copied into the argument
 * slot of the entry that uses it. ComputeOperation does the arithmetic, and its first failure ends
 * the pass with a text in ErrorDescription.
 */
#include "ledger/balance/MathParserEvaluate.h"

#include "ledger/balance/MathParserFunctions.h"

namespace vrk::ledger::mathparser {

namespace {

// A failed division is shown as 5 / 0, a failed two-argument function as Mod(5 , 0).
QString failureText(const EtEntry& e)
{
    const QString a = NumberText(e.arg(1).Value);
    const QString b = NumberText(e.arg(2).Value);
    QString what;
    if (e.ArgTop == 1)
        what = e.Fun + QLatin1Char('(') + a + QLatin1Char(')');
    else if (IsTwoArgFunction(e.Fun))
        what = e.Fun + QLatin1Char('(') + a + QStringLiteral(" , ") + b + QLatin1Char(')');
    else
        what = a + QLatin1Char(' ') + e.Fun + QLatin1Char(' ') + b;
    return QStringLiteral("Evaluation error <") + what + QStringLiteral("> at pos: ")
           + QString::number(e.PosInExpr);
}

} // namespace

QString NumberText(double v)
{
    return QString::number(v, 'G', 15);
}

bool EvaluateTable(Tables& t, double k, double& value)
{
    value = 0;
    double last = 0;
    for (qint32 i = 1; i <= t.count; ++i) {
        EtEntry& e = t.entry(t.entry(i).PriIdx);
        // Stays 0 for a skipped entry, and that 0 is still passed on.
        double r = 0;
        // A guarded entry whose condition is false is not computed: it cannot fail.
        const bool guardedOut = e.Cond != 0 && t.entry(e.Cond).Value == 0;
        if (!guardedOut) {
            const OperationResult op = ComputeOperation(e.FunCode, e.arg(1).Value, e.arg(2).Value, k);
            if (op.status == OperationResult::Missing) {
                t.ErrorDescription =
                    QStringLiteral("Function <") + QString::number(e.FunCode) + QStringLiteral("> missing?");
                return false;
            }
            if (op.status == OperationResult::Failed) {
                t.ErrorDescription = failureText(e);
                return false;
            }
            r = e.Sign == -1 ? -op.value : op.value;
        }
        e.Value = r;
        last = r;
        // Index 0 means that no entry consumes the result: this is the root, and its value ends
        // the evaluation.
        if (e.ArgOf != 0 && e.ArgIdx != 0) {
            t.entry(e.ArgOf).arg(e.ArgIdx).Value = r;
        } else {
            value = r;
            return true;
        }
    }
    value = last;
    return true;
}

} // namespace vrk::ledger::mathparser
