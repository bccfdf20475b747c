// The expression evaluator of the balance formulas: what texts mean and
// what they are worth, the exact parse messages with their positions, the
// limits of the table, and the class's members (variables, angle unit,
// one-variable evaluation, the table dump).
#include "testsupport/TestMain.h"
#include "ledger/balance/clsMathParser.h"

#include <QtTest/QTest>

#include <cmath>
#include <functional>

using vrk::ledger::clsMathParser;
using vrk::ledger::MathParserResult;

// Feeds expression texts to a clsMathParser and compares the stored messages, variables, table
// dump and results with exact expectations. The usual path is StoreExpression, which parses the
// text and fills the variable table, then the setters, then Eval or Eval1. That order matters
// because a new text starts with fresh variables and the angle unit back at RAD. Values and parse
// messages come from data tables with a new parser for each row. The other tests keep one parser
// and store several texts in turn, so their later checks also show that little of the previous
// text lingers.
class TstMathParser : public QObject
{
    Q_OBJECT

    static constexpr double kPi = 3.14159265358979;

    // The tolerance is relative for expectations above 1 in size and absolute below: 2200 may be
    // off by 2.2e-9, 0.003 by 1e-12. A NaN result fails, since its comparison is false.
    static bool close(double actual, double expected, double tolerance = 1e-12)
    {
        return std::fabs(actual - expected) <= tolerance * std::max(1.0, std::fabs(expected));
    }

    // "a+b+...": `operators` operators between operands made by `operand`.
    static QString chain(int operators, const std::function<QString(int)>& operand)
    {
        // The loop includes its upper bound, so there is one operand more than operators:
        // chain(99, ...) joins 100 operands.
        QStringList parts;
        for (int k = 0; k <= operators; ++k)
            parts << operand(k);
        return parts.join(QLatin1Char('+'));
    }

private slots:
    // Qt Test runs this before values() because of the _data suffix. Column names and types must
    // match the QFETCH calls there, or the fetch fails at run time.
    void values_data()
    {
        QTest::addColumn<QString>("expr");
        QTest::addColumn<QString>("var");
        QTest::addColumn<double>("varValue");
        QTest::addColumn<double>("expected");
        // An empty var means that values() sets no variable. The expression is read as UTF-8
        // because some rows contain the degree sign.
        auto row = [](const char* name, const char* expr, double expected, const char* var = "", double v = 0) {
            QTest::newRow(name) << QString::fromUtf8(expr) << QString::fromLatin1(var) << v << expected;
        };
        row("priority", "2+3*4", 14);
        row("brackets", "(2+3)*4", 20);
        row("three bracket shapes", "[2+3]*{4}", 20);
        // Equal operators group from the left, powers included: (2^3)^2 is 64, where grouping from
        // the right would give 2^9 = 512.
        row("power left to right", "2^3^2", 64);
        row("division left to right", "8/4/2", 1);
        // The minus is part of the number, so this is (-2)^2 = 4 and not -(2^2) = -4.
        row("sign belongs to the operand", "-2^2", 4);
        row("sign after operator", "2*-3", -6);
        row("minus a negative", "100--20", 120);
        row("blanks inside a number", "1 000 + 1", 1001);
        row("lone number", "5", 5);
        row("implied multiplication", "2x", 6, "x", 3);
        row("factorial then plus", "5!+1", 121);
        row("factorial as right operand", "2*5!", 240);
        // The percent sign divides its own operand by 100 and ignores what stands before it:
        // 200*0.1 = 20, and in the next row 0.1+5 = 5.1.
        row("percent as right operand", "200*10%", 20);
        row("percent then plus", "10%+5", 5.1);
        row("absolute value bars", "|-3|", 3);
        row("negated bars", "-|3|", -3);
        row("negated bracket", "-(2+3)", -5);
        row("negated bracket after operator", "2*-(3)", -6);
        row("negated function", "-sin(0)", 0);
        row("negated two-argument function", "-max(1;2)", -2);
        row("two-argument function", "max(1;2)", 2);
        row("nested two-argument functions", "max(min(1;2);3)", 3);
        row("function then operators", "sqr(4)*3+1", 7);
        row("chained relation true", "1<x<3", 1, "x", 2);
        // This row tells chaining from plain left-to-right reading. Chained, 1<5 is 1 and 5<3 is
        // 0, with product 0; read from the left, (1<5)<3 would be 1<3, which is 1.
        row("chained relation false", "1<x<3", 0, "x", 5);
        // sqr is the square root, so sqr(-4) alone would be an evaluation error. The false
        // condition makes the product 0 instead.
        row("guarded root, condition false", "(x>0)*sqr(x)", 0, "x", -4);
        row("guarded root, condition true", "(x>0)*sqr(x)", 3, "x", 9);
        row("constant g", "2*g#", 19.6133);
        row("pi lower case", "pi", kPi);
        row("pi upper case", "PI", kPi);
        row("pi with hash", "pi#", kPi);
        row("e constant", "e#", 2.71828182845905);
        // Without the hash, e is an ordinary variable, whereas pi is a constant with or without
        // it.
        row("e alone is a variable", "e", 7, "e", 7);
        row("pi2 without hash is a variable", "pi2", 4, "pi2", 4);
        row("xy is one variable", "xy", 4, "xy", 4);
        row("unset variable is 0", "a+1", 1);
        row("kilograms", "5kg", 5);
        row("millimetres", "3mm", 0.003);
        row("kilohertz", "1.5kHz", 1500);
        row("kilo-ohm", "2.2kOhm", 2200);
        // A lone m after a number is the metre and not the prefix milli, so the value stays 5
        // rather than 0.005.
        row("single letter is the unit", "5m", 5);
        row("degrees and minutes", "30°15'", 30.25);
        // 30 seconds are half a minute, hence 30 + 15.5/60. The letter m means minutes here,
        // unlike in 5m above.
        row("degrees minutes seconds by letters", "30d15m30s", 30 + 15.5 / 60);
        row("degrees minutes seconds by symbols", "30°15'30\"", 30 + 15.5 / 60);
        row("decimal minutes", "10°7.5'", 10.125);
        row("leading point", ".5", 0.5);
        row("power of ten", "1.5E-3", 0.0015);
        // The first plus belongs to the exponent and the second is the operator: 200 + 1 = 201.
        row("power of ten with plus", "2e+2+1", 201);
        row("relation into sum", "(2>1)+(3<2)", 1);
    }
    void values()
    {
        QFETCH(QString, expr);
        QFETCH(QString, var);
        QFETCH(double, varValue);
        QFETCH(double, expected);
        clsMathParser p;
        QVERIFY2(p.StoreExpression(expr), qPrintable(p.ErrorDescription()));
        if (!var.isEmpty()) {
            // Checked before the value is set, because setVarSymb ignores a name the table lacks.
            // A misread name would otherwise show up merely as a wrong result.
            QCOMPARE(p.VarTop(), 1);
            QCOMPARE(p.VarName(1), var);
            p.setVarSymb(var, varValue);
        }
        const MathParserResult r = p.Eval();
        QVERIFY2(r.ok(), qPrintable(r.Error.Description));
        // 17 significant digits identify a double exactly, so a failure message shows even the
        // smallest deviation.
        QVERIFY2(close(r.Value, expected), qPrintable(QString::number(r.Value, 'g', 17)));
    }

    void parseErrors_data()
    {
        QTest::addColumn<QString>("expr");
        QTest::addColumn<QString>("message");
        auto row = [](const char* name, const QString& expr, const char* message) {
            QTest::newRow(name) << expr << QString::fromUtf8(message);
        };
        // Messages are compared character by character, including the blank before the colon here,
        // which the other rows have after it.
        row("number before bracket", "2(3)", "Syntax error at pos :2");
        row("number after bracket", "(2)3", "Syntax error at pos: 4");
        // Positions count blanks of the text as well: the 3 is the fifth character.
        row("blank does not end a closed bracket", "(2) 3", "Syntax error at pos: 5");
        row("name after factorial", "5!x", "Syntax error at pos: 3");
        row("bar after bracket", "|(x)|", "Syntax error at pos: 5");
        row("unknown function", "foo(1)", "Function <foo> unknown at pos: 1");
        row("unknown function after operator", "1+foo(1)", "Function <foo> unknown at pos: 3");
        // The bracket follows an operator that is not a minus, so it is taken for a function call
        // with an empty name, reported at the bracket.
        row("plus before bracket", "+(3)", "Function <> unknown at pos: 2");
        row("third argument", "max(1;2;3)", "syntax error at pos: 8");
        row("semicolon without function", "1;2", "syntax error at pos: 2");
        row("closing bracket first", "2)", "Too many closing brackets at pos: 2");
        row("pending plus closes a bar", "+|3|", "Too many closing brackets at pos: 2");
        row("open bracket", "(2", "Not enough closing brackets");
        row("operator at the end", "2+", "missing argument");
        row("function without semicolon", "max(1)", "missing argument");
        row("empty text", "", "missing argument");
        row("two operators", "2**3", "missing argument");
        row("odd bars", "|x", "abs symbols |.| mismatch");
        // The text also has a number before a bracket, which alone gives a syntax error at 2. The
        // bar count is therefore tested before the text is scanned.
        row("odd bars before any other fault", "2(|x", "abs symbols |.| mismatch");
        row("constants keep their case", "Pi", "Constant unknown: Pi");
        row("unknown constant", "2*zz#", "Constant unknown: zz");
        row("prefix without unit", "5k", "Syntax error: 5k");
        row("unit that is none", "5T", "Syntax error: 5T");
        row("letter after number", "2a", "Syntax error: 2a");
        row("comma is no decimal point", "1,5", "Syntax error: 1,5");
        row("two decimal points", "1..5", "Syntax error: 1..5");
        row("currency sign", "$5", "Syntax error: $5");
        row("sign removed in message", "-2a", "Syntax error: 2a");
        row("minutes above 60", "30°75'", "Wrong DMS format");
        row("name that reads as an angle", "d2m", "Wrong DMS format");
        row("degrees alone", "30°", "Wrong DMS format");
        row("seconds marker not last", "30d15m30s1", "Wrong DMS format");
        // None of the brackets is closed either, so the nesting limit must be reported before the
        // bracket balance is examined.
        row("21 open functions", QStringLiteral("max(").repeated(21) + QStringLiteral("1"),
            "Too many nested functions");
    }
    void parseErrors()
    {
        QFETCH(QString, expr);
        QFETCH(QString, message);
        clsMathParser p;
        QVERIFY(!p.StoreExpression(expr));
        QCOMPARE(p.ErrorDescription(), message);
        // A failed parse must leave the parser unable to evaluate: Eval repeats the parse message
        // under its own error number and returns 0.
        const MathParserResult r = p.Eval();
        QCOMPARE(r.Error.Number, clsMathParser::ErrEval);
        QCOMPARE(r.Error.Source, QStringLiteral("MathParser"));
        QCOMPARE(r.Error.Description, message);
        QCOMPARE(r.Value, 0.0);
    }

    // 99 entries are the most a table holds, whatever the operands are.
    void operationLimit()
    {
        clsMathParser p;
        // 100 ones need 99 additions, which fills the table exactly.
        QVERIFY2(p.StoreExpression(chain(99, [](int) { return QStringLiteral("1"); })),
                 qPrintable(p.ErrorDescription()));
        QCOMPARE(p.Eval().Value, 100.0);

        QVERIFY2(p.StoreExpression(chain(99, [](int k) { return QStringLiteral("v%1").arg(k); })),
                 qPrintable(p.ErrorDescription()));
        QCOMPARE(p.VarTop(), 100);
        // Variable indexes start at 1 and follow first appearance, so index i is v(i-1). The sum
        // 1+2+...+100 is 5050, which a lost or doubled variable would change.
        for (int i = 1; i <= 100; ++i)
            p.setVarValue(i, i);
        QCOMPARE(p.Eval().Value, 5050.0);
        QCOMPARE(p.VarName(100), QStringLiteral("v99"));

        // One operator more than the table holds, so the text is refused at parsing and not at
        // evaluation.
        QVERIFY(!p.StoreExpression(chain(100, [](int) { return QStringLiteral("1"); })));
        QCOMPARE(p.ErrorDescription(), QStringLiteral("Too many operations"));
        // The products added between chained relations count as entries too.
        QVERIFY(!p.StoreExpression(QStringLiteral("1<2<").repeated(33) + QStringLiteral("3")));
        // The 33 repeats give 66 relations, which would fit by themselves. The 65 products joining
        // neighbouring relations raise the count to 131.
        QCOMPARE(p.ErrorDescription(), QStringLiteral("Too many operations"));
    }

    void storedText()
    {
        clsMathParser p;
        QVERIFY(p.StoreExpression(QStringLiteral("  2+3 ")));
        // Outer blanks are dropped from the stored text.
        QCOMPARE(p.Expression(), QStringLiteral("2+3"));
        QCOMPARE(p.Eval().Value, 5.0);
        QVERIFY(p.ErrorDescription().isEmpty());

        // A failed text replaces the stored one; Eval then refuses.
        QVERIFY(!p.StoreExpression(QString()));
        QCOMPARE(p.ErrorDescription(), QStringLiteral("missing argument"));
        const MathParserResult r = p.Eval();
        QVERIFY(!r.ok());
        QCOMPARE(r.Error.Number, 1001);
        QCOMPARE(r.Error.Description, QStringLiteral("missing argument"));

        // A parser that never received a text refuses with the same number, but has no parse
        // message to pass on.
        clsMathParser fresh;
        const MathParserResult n = fresh.Eval();
        QCOMPARE(n.Error.Number, 1001);
        QVERIFY(n.Error.Description.isEmpty());
    }

    void variables()
    {
        clsMathParser p;
        QVERIFY(p.StoreExpression(QStringLiteral("a+b")));
        QCOMPARE(p.VarTop(), 2);
        QCOMPARE(p.VarName(1), QStringLiteral("a"));
        QCOMPARE(p.VarName(2), QStringLiteral("b"));
        QCOMPARE(p.Eval().Value, 0.0);
        // Names are matched without regard to case, so "A" sets the variable a.
        p.setVarSymb(QStringLiteral("A"), 2);
        p.setVarValue(2, 3);
        QCOMPARE(p.Eval().Value, 5.0);
        QCOMPARE(p.VarSymb(QStringLiteral("a")), 2.0);
        QCOMPARE(p.VarSymb(QStringLiteral("B")), 3.0);

        // Outside the table: nothing read, nothing written.
        QCOMPARE(p.VarName(3), QString());
        QCOMPARE(p.VarName(0), QString());
        QCOMPARE(p.VarValue(3), 0.0);
        // If any of these three writes landed or added a variable, the checks below would find a
        // 9, a third entry or a sum other than 5.
        p.setVarValue(3, 9);
        p.setVarValue(0, 9);
        p.setVarSymb(QStringLiteral("c"), 9);
        QCOMPARE(p.VarSymb(QStringLiteral("c")), 0.0);
        QCOMPARE(p.VarTop(), 2);
        QCOMPARE(p.Eval().Value, 5.0);

        // Both spellings share one variable, so a single assignment reaches both operands: 4+4 =
        // 8.
        QVERIFY(p.StoreExpression(QStringLiteral("X+x")));
        QCOMPARE(p.VarTop(), 1);
        QCOMPARE(p.VarName(1), QStringLiteral("x"));
        p.setVarSymb(QStringLiteral("X"), 4);
        QCOMPARE(p.Eval().Value, 8.0);

        // A negated variable stays negated on every evaluation.
        QVERIFY(p.StoreExpression(QStringLiteral("-n*2+n")));
        // The sign must be applied anew to whatever value is current: -5*2+5 = -5, then with n =
        // -1, 1*2-1 = 1.
        p.setVarSymb(QStringLiteral("n"), 5);
        QCOMPARE(p.Eval().Value, -5.0);
        p.setVarSymb(QStringLiteral("n"), -1);
        QCOMPARE(p.Eval().Value, 1.0);
    }

    void evalOneVariable()
    {
        clsMathParser p;
        QVERIFY(p.StoreExpression(QStringLiteral("x^2")));
        p.setVarSymb(QStringLiteral("x"), 4);
        // Eval1 takes the value as an argument and must not store it, so the 4 set above still
        // gives 16 from Eval afterwards.
        MathParserResult r = p.Eval1(3);
        QVERIFY(r.ok());
        QCOMPARE(r.Value, 9.0);
        // The variable keeps its own value for Eval.
        QCOMPARE(p.Eval().Value, 16.0);
        QCOMPARE(p.VarSymb(QStringLiteral("x")), 4.0);

        QVERIFY(p.StoreExpression(QStringLiteral("-t+3*t")));
        // The argument reaches both places where t occurs, with the sign kept on the first: -3+9 =
        // 6.
        QCOMPARE(p.Eval1(3).Value, 6.0);

        QVERIFY(p.StoreExpression(QStringLiteral("2+3")));
        // Without a variable the argument has no effect.
        QCOMPARE(p.Eval1(3).Value, 5.0);

        QVERIFY(p.StoreExpression(QStringLiteral("a+b")));
        r = p.Eval1(3);
        // With two variables the single argument would be ambiguous, so Eval1 refuses. Its errors
        // carry 1002, where Eval uses 1001.
        QCOMPARE(r.Error.Number, 1002);
        QCOMPARE(r.Error.Source, QStringLiteral("MathParser"));
        QCOMPARE(r.Error.Description, QStringLiteral("too many variables"));

        QVERIFY(!p.StoreExpression(QStringLiteral("(x")));
        r = p.Eval1(3);
        QCOMPARE(r.Error.Number, 1002);
        QCOMPARE(r.Error.Description, QStringLiteral("Not enough closing brackets"));

        QVERIFY(p.StoreExpression(QStringLiteral("1/x")));
        // The text parses without error and fails at evaluation. The message shows the operand
        // values, not the name x, and the position of the operator.
        r = p.Eval1(0);
        QCOMPARE(r.Error.Number, 1002);
        QCOMPARE(r.Error.Description, QStringLiteral("Evaluation error <1 / 0> at pos: 2"));
    }

    void angleUnit()
    {
        clsMathParser p;
        QCOMPARE(p.AngleUnit(), QStringLiteral("RAD"));
        p.setAngleUnit(QStringLiteral("deg"));
        QCOMPARE(p.AngleUnit(), QStringLiteral("DEG"));
        QVERIFY(p.StoreExpression(QStringLiteral("sin(90)")));
        // Storing a text resets the unit, so a caller must set it after StoreExpression and before
        // Eval.
        QCOMPARE(p.AngleUnit(), QStringLiteral("RAD"));
        QVERIFY(close(p.Eval().Value, std::sin(90.0)));
        // The unit is applied during evaluation, so changing it needs no new parse: the same text
        // now gives the sine of a right angle.
        p.setAngleUnit(QStringLiteral("deg"));
        QVERIFY(close(p.Eval().Value, 1));
        p.setAngleUnit(QStringLiteral("Grad"));
        QCOMPARE(p.AngleUnit(), QStringLiteral("GRAD"));
        QVERIFY(p.StoreExpression(QStringLiteral("sin(100)")));
        // 100 gradians are a right angle, hence 1.
        p.setAngleUnit(QStringLiteral("GRAD"));
        QVERIFY(close(p.Eval().Value, 1));
        // An unknown unit falls back to RAD instead of keeping the GRAD set before.
        p.setAngleUnit(QStringLiteral("xyz"));
        QCOMPARE(p.AngleUnit(), QStringLiteral("RAD"));
        QVERIFY(close(p.Eval().Value, std::sin(100.0)));
    }

    void dump()
    {
        clsMathParser p;
        QVERIFY(p.StoreExpression(QStringLiteral("2+3*4")));
        QCOMPARE(p.Eval().Value, 14.0);
        QList<QVariantList> t;
        // Dumped after Eval so that the rows hold the computed 12 and 14. Row 0 has the titles,
        // and entries follow in text order from row 1.
        p.ET_Dump(t);
        QCOMPARE(t.size(), 3);
        const QVariantList titles{QVariant(), "Fun", "ArgTop", "A1 Idx", "Arg1 Name", "Arg1 Value",
                                  "A2 Idx", "Arg2 Name", "Arg2 Value", "ArgOf", "ArgIdx", "Value",
                                  "PriLvl", "PosInExpr", "PriIdx", "Cond"};
        QCOMPARE(t[0], titles);
        // Fun, ArgTop, slot 1 (Idx, Name, Value), slot 2, ArgOf, ArgIdx,
        // Value, PriLvl, PosInExpr, PriIdx, Cond.
        const QVariantList plus{QVariant(), "+", 2, 0, "", 2.0, 0, "", 12.0, 0, 0, 14.0, 2, 2, 2, 0};
        // ArgOf 1 and ArgIdx 2 say that this product goes into the second slot of entry 1, the
        // plus, whose Arg2 Value is therefore 12.
        const QVariantList times{QVariant(), "*", 2, 0, "", 3.0, 0, "", 4.0, 1, 2, 12.0, 3, 4, 1, 0};
        QCOMPARE(t[1], plus);
        QCOMPARE(t[2], times);
        // QVariant treats an int and a double of equal value as equal, so the row comparisons
        // above cannot prove the column types.
        QCOMPARE(t[1][2].typeId(), QMetaType::Int);
        QCOMPARE(t[1][5].typeId(), QMetaType::Double);

        // A lone operand is 0 + operand.
        QVERIFY(p.StoreExpression(QStringLiteral("5")));
        // The list is reused: two rows now, not five, show that the dump replaces its contents.
        p.ET_Dump(t);
        QCOMPARE(t.size(), 2);
        QCOMPARE(t[1][1].toString(), QStringLiteral("+"));
        QCOMPARE(t[1][5].toDouble(), 0.0);
        QCOMPARE(t[1][8].toDouble(), 5.0);
        QCOMPARE(t[1][12].toInt(), 1);
        QCOMPARE(t[1][13].toInt(), 1);

        // A minus before a bracket is an entry of its own.
        QVERIFY(p.StoreExpression(QStringLiteral("-(2+3)")));
        p.ET_Dump(t);
        QCOMPARE(t.size(), 3);
        QCOMPARE(t[1][1].toString(), QStringLiteral("Neg"));
        QCOMPARE(p.Eval().Value, -5.0);

        // A variable in a slot that takes another entry's result is unbound:
        // in sqr(x)+x the square root's result, not x, is the first addend.
        QVERIFY(p.StoreExpression(QStringLiteral("sqr(x)+x")));
        p.ET_Dump(t);
        // Idx is the variable's number, and 0 means that the slot has no variable. With x = 9 the
        // sum is 3+9 = 12; a first addend still bound to x would give 18.
        QCOMPARE(t[1][3].toInt(), 1);
        QCOMPARE(t[1][4].toString(), QStringLiteral("x"));
        QCOMPARE(t[2][3].toInt(), 0);
        QCOMPARE(t[2][4].toString(), QString());
        QCOMPARE(t[2][6].toInt(), 1);
        p.setVarSymb(QStringLiteral("x"), 9);
        QCOMPARE(p.Eval().Value, 12.0);
    }

    // A relation multiplied directly into a factor guards it; one that feeds
    // another multiplication does not.
    void guards()
    {
        clsMathParser p;
        QVERIFY(p.StoreExpression(QStringLiteral("(x>0)*sqr(x)")));
        QList<QVariantList> t;
        p.ET_Dump(t);
        QCOMPARE(t[3][1].toString(), QStringLiteral("sqr"));
        // The Cond column marks the square root as guarded; in the plain 2+3*4 dump it is 0.
        QCOMPARE(t[3][15].toInt(), 1);
        QCOMPARE(t[1][12].toInt(), 111);
        p.setVarSymb(QStringLiteral("x"), -4);
        QCOMPARE(p.Eval().Value, 0.0);
        p.setVarSymb(QStringLiteral("x"), 16);
        QCOMPARE(p.Eval().Value, 4.0);
        // Going back to -4 after a true condition shows that the guard is decided afresh and the
        // earlier result 4 does not matter.
        p.setVarSymb(QStringLiteral("x"), -4);
        QVERIFY(p.Eval().ok());

        // The condition ranks above a guarded function deeper in brackets, so
        // it is computed first on every evaluation, never read from the last.
        QVERIFY(p.StoreExpression(QStringLiteral("(x>0)*sqr(sqr(x))")));
        p.setVarSymb(QStringLiteral("x"), 16);
        QCOMPARE(p.Eval().Value, 2.0);
        // The inner sqr(-4) would fail, so the guard has to cover the nested function too, and the
        // 1 left from x = 16 must not be used.
        p.setVarSymb(QStringLiteral("x"), -4);
        const MathParserResult deeper = p.Eval();
        QVERIFY2(deeper.ok(), qPrintable(deeper.Error.Description));
        QCOMPARE(deeper.Value, 0.0);

        QVERIFY(p.StoreExpression(QStringLiteral("(1<x<3)*ln(x-1)")));
        // ln(-0.5) is undefined, but 1<0.5 is false and the guard gives 0. With x = 2 the
        // condition holds and the 0 is the genuine ln(1).
        p.setVarSymb(QStringLiteral("x"), 0.5);
        QCOMPARE(p.Eval().Value, 0.0);
        p.setVarSymb(QStringLiteral("x"), 2);
        QCOMPARE(p.Eval().Value, 0.0);

        QVERIFY(p.StoreExpression(QStringLiteral("2*(x>0)*sqr(x)")));
        p.setVarSymb(QStringLiteral("x"), -4);
        const MathParserResult r = p.Eval();
        QVERIFY(!r.ok());
        // Grouping from the left makes this (2*(x>0))*sqr(x): the relation goes into the first
        // product, so the root is computed unguarded. Position 12 is the opening bracket of sqr,
        // not its name.
        QCOMPARE(r.Error.Description, QStringLiteral("Evaluation error <sqr(-4)> at pos: 12"));
    }
};

// The class with Q_OBJECT is defined in a .cpp file, so the moc output has to be included here,
// after the class definition it relies on.
VRK_TEST_MAIN(TstMathParser)
#include "tst_mathparser.moc"
