/*
 * Keeps a parsed expression with its variables and evaluates it repeatedly without parsing again.
 * StoreExpression fills the tables; the caller then sets variables by position or name and runs
 * Eval, or Eval1 for a single x. Before evaluation the values are copied into the argument slots
 * that refer to variables, so a changed variable takes effect at the next Eval.
 */
#include "ledger/balance/clsMathParser.h"

#include "ledger/balance/MathParserEvaluate.h"
#include "ledger/balance/MathParserFunctions.h"
#include "ledger/balance/MathParserParse.h"

namespace vrk::ledger {

using namespace mathparser;

bool clsMathParser::StoreExpression(const QString& strExpr)
{
    m_t.reset();
    // The unit returns to radians with each new expression, so setAngleUnit must be called after
    // StoreExpression.
    m_angleUnit = QStringLiteral("RAD");
    m_angleFactor = 1;
    // Only blanks are dropped around the text, as they are inside it.
    m_expression = strExpr;
    while (m_expression.startsWith(QLatin1Char(' ')))
        m_expression.remove(0, 1);
    while (m_expression.endsWith(QLatin1Char(' ')))
        m_expression.chop(1);
    m_parseOK = ParseExpression(m_t, m_expression);
    return m_parseOK;
}

QString clsMathParser::VarName(qint32 i) const
{
    if (i < 1 || i > m_t.VarTop)
        return {};
    return m_t.Vars[size_t(i)].Name;
}

double clsMathParser::VarValue(qint32 i) const
{
    if (i < 1 || i > m_t.VarTop)
        return 0;
    return m_t.Vars[size_t(i)].Value;
}

void clsMathParser::setVarValue(qint32 i, double VarVal)
{
    if (i >= 1 && i <= m_t.VarTop)
        m_t.Vars[size_t(i)].Value = VarVal;
}

double clsMathParser::VarSymb(const QString& Name) const
{
    // An unknown name gives position 0, which VarValue answers with 0; setVarSymb likewise changes
    // nothing for it.
    return VarValue(m_t.NameIndex.value(Name.toLower(), 0));
}

void clsMathParser::setVarSymb(const QString& Name, double VarVal)
{
    setVarValue(m_t.NameIndex.value(Name.toLower(), 0), VarVal);
}

QString clsMathParser::AngleUnit()
{
    if (m_angleUnit.isEmpty())
        m_angleUnit = QStringLiteral("RAD");
    return m_angleUnit;
}

// Case doesn't matter, and a text other than DEG or GRAD means radians. The factor turns the unit
// into radians: 90 degrees times Pi / 180 is Pi / 2, as is 100 grads times Pi / 200.
void clsMathParser::setAngleUnit(const QString& AngleUM)
{
    const QString unit = AngleUM.toUpper();
    if (unit == QLatin1String("DEG")) {
        m_angleUnit = unit;
        m_angleFactor = Pi / 180;
    } else if (unit == QLatin1String("GRAD")) {
        m_angleUnit = unit;
        m_angleFactor = Pi / 200;
    } else {
        m_angleUnit = QStringLiteral("RAD");
        m_angleFactor = 1;
    }
}

// Takes the text from the tables, so the description must be set before this call.
MathParserResult clsMathParser::failure(qint32 number) const
{
    MathParserResult r;
    r.Error = {number, QStringLiteral("MathParser"), m_t.ErrorDescription};
    return r;
}

MathParserResult clsMathParser::Eval()
{
    if (!m_parseOK)
        return failure(ErrEval);
    if (m_t.VarTop > 0) {
        // Slots with Idx 0 hold numbers or results of other entries and are left alone. With Sign
        // -1 a variable of 3 enters as -3.
        for (qint32 j = 1; j <= m_t.count; ++j)
            for (ArgSlot& a : m_t.entry(j).Arg)
                if (a.Idx != 0)
                    a.Value = a.Sign * m_t.Vars[size_t(a.Idx)].Value;
    }
    MathParserResult r;
    if (!EvaluateTable(m_t, m_angleFactor, r.Value))
        return failure(ErrEval);
    return r;
}

MathParserResult clsMathParser::Eval1(double x)
{
    if (!m_parseOK)
        return failure(ErrEval1);
    // One x can stand for one variable at most; an expression without variables is evaluated as it
    // is. The value stored for the variable isn't changed.
    if (m_t.VarTop > 1) {
        m_t.ErrorDescription = QStringLiteral("too many variables");
        return failure(ErrEval1);
    }
    for (qint32 j = 1; j <= m_t.count; ++j)
        for (ArgSlot& a : m_t.entry(j).Arg)
            if (a.Idx != 0)
                a.Value = a.Sign * x;
    MathParserResult r;
    if (!EvaluateTable(m_t, m_angleFactor, r.Value))
        return failure(ErrEval1);
    return r;
}

// Row 0 holds the titles and column 0 stays blank, so entry 1 is row 1. The sixteen values of a
// row must follow the order of the titles.
void clsMathParser::ET_Dump(QList<QVariantList>& ETable) const
{
    static const QStringList titles = {
        QString(),        QStringLiteral("Fun"),       QStringLiteral("ArgTop"),
        QStringLiteral("A1 Idx"), QStringLiteral("Arg1 Name"), QStringLiteral("Arg1 Value"),
        QStringLiteral("A2 Idx"), QStringLiteral("Arg2 Name"), QStringLiteral("Arg2 Value"),
        QStringLiteral("ArgOf"),  QStringLiteral("ArgIdx"),    QStringLiteral("Value"),
        QStringLiteral("PriLvl"), QStringLiteral("PosInExpr"), QStringLiteral("PriIdx"),
        QStringLiteral("Cond"),
    };
    ETable.clear();
    QVariantList head(16);
    for (int c = 1; c < 16; ++c)
        head[c] = titles.at(c);
    ETable.append(head);
    for (qint32 r = 1; r <= m_t.count && size_t(r) < m_t.ET.size(); ++r) {
        const EtEntry& e = m_t.entry(r);
        ETable.append(QVariantList{
            QVariant(), e.Fun, e.ArgTop,
            e.arg(1).Idx, e.arg(1).Name, e.arg(1).Value,
            e.arg(2).Idx, e.arg(2).Name, e.arg(2).Value,
            e.ArgOf, e.ArgIdx, e.Value, e.PriLvl, e.PosInExpr, e.PriIdx, e.Cond,
        });
    }
}

} // namespace vrk::ledger
