#pragma once
// The expression evaluator of the balance formulas: StoreExpression turns
// the text of an arithmetic expression into a table of operations once, and
// Eval computes that table to a double as often as the caller likes, with
// the current values of its variables.  A name that is neither a number, a
// constant nor a function is a variable, 0 until the caller sets it.
//
// Failures never leave the class as exceptions: StoreExpression answers
// false with ErrorDescription set, and Eval and Eval1 answer an error
// result (1001 and 1002, source "MathParser") that the caller tells from a
// value.

#include "ledger/balance/MathParserTable.h"

#include <QtCore/QList>
#include <QtCore/QString>
#include <QtCore/QVariant>

namespace vrk::ledger {

struct MathParserError
{
    qint32 Number = 0;
    QString Source;
    QString Description;
};

// The value of an evaluation, or the error that stopped it (value 0).
struct MathParserResult
{
    double Value = 0;
    MathParserError Error;
    bool ok() const { return Error.Number == 0; }
};

class clsMathParser
{
public:
    static constexpr qint32 ErrEval = 1001;
    static constexpr qint32 ErrEval1 = 1002;

    // Parses the text without its leading and trailing blanks; starts afresh
    // (the angle unit back to "RAD").  False with ErrorDescription set.
    bool StoreExpression(const QString& strExpr);
    QString Expression() const { return m_expression; }
    qint32 VarTop() const { return m_t.VarTop; }
    // Variable i (1 to VarTop) by its lower-case name; empty text, 0 or
    // nothing written for a position outside that range.
    QString VarName(qint32 i) const;
    double VarValue(qint32 i) const;
    void setVarValue(qint32 i, double VarVal);
    // A variable by name, without regard to case; 0 or nothing written for
    // an unknown name.
    double VarSymb(const QString& Name) const;
    void setVarSymb(const QString& Name, double VarVal);
    // "RAD", "DEG" or "GRAD" for the trigonometric functions; it must be
    // set after StoreExpression, which resets it.
    QString AngleUnit();
    void setAngleUnit(const QString& AngleUM);
    QString ErrorDescription() const { return m_t.ErrorDescription; }

    MathParserResult Eval();
    // The value with the expression's one variable, wherever it stands, equal
    // to x; the variable's own value is kept.
    MathParserResult Eval1(double x);

    // A copy of the operation table for inspection: rows 0 to count, columns
    // 0 to 15, row 0 the column titles from column 1, column 0 empty.
    void ET_Dump(QList<QVariantList>& ETable) const;

private:
    MathParserResult failure(qint32 number) const;

    QString m_expression;
    bool m_parseOK = false;
    mathparser::Tables m_t;
    QString m_angleUnit;
    double m_angleFactor = 0;
};

} // namespace vrk::ledger
