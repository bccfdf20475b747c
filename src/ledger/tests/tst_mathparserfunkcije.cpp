// The function library of the expression evaluator: the value of each
// operator and function, the cases each refuses with the exact evaluation
// message, and the special functions to the precision their series give.
#include "testsupport/TestMain.h"
#include "ledger/balance/clsMathParser.h"

#include <QtTest/QTest>

#include <cmath>

using vrk::ledger::clsMathParser;
using vrk::ledger::MathParserResult;

// Runs expression texts through clsMathParser and compares the answer, or the refusal, with a
// table. Each table slot ending in _data declares columns and adds rows, and Qt Test then calls
// the slot of the same name once for each row. The value tables end in checkValue, while failures
// reads a message column instead of an expected number. Both routes go through evaluate with a new
// parser for each row, so no unit or variable carries over from one row to the next. The random
// check has no table and evaluates one stored expression repeatedly.
class TstMathParserFunkcije : public QObject
{
    Q_OBJECT

    static constexpr double kPi = 3.14159265358979;

    // Stores and evaluates a text with the unit and, when the text has one, its
    // variable x.
    static MathParserResult evaluate(clsMathParser& p, const QString& expr, const QString& unit, double x)
    {
        // A text that does not parse comes back with the source "parse", while failures expects
        // "MathParser", so a syntax error cannot pass there as an evaluation refusal.
        if (!p.StoreExpression(expr))
            return MathParserResult{0, {-1, QStringLiteral("parse"), p.ErrorDescription()}};
        // An empty unit leaves the parser on its own default, which the rows without a unit take
        // to be radians: acos(-1) is expected to be kPi.
        if (!unit.isEmpty())
            p.setAngleUnit(unit);
        // Runs for every row, so a text without x, such as 5!, is handed the default 0 as well.
        p.setVarSymb(QStringLiteral("x"), x);
        return p.Eval();
    }

    // The three columns all tables share, in the order value and refused stream them. The caller
    // adds its own columns afterwards, because Qt Test matches a row's data to the columns by
    // position and type.
    static void addColumns()
    {
        QTest::addColumn<QString>("expr");
        QTest::addColumn<QString>("unit");
        QTest::addColumn<double>("x");
    }

    // expected within `tolerance` relative to its size (absolute below 1).
    static void value(const char* name, const char* expr, double expected, double tolerance = 1e-13,
                      const char* unit = "", double x = 0)
    {
        // x is the last parameter but the third column, so the streaming order differs from the
        // order of the arguments.
        QTest::newRow(name) << QString::fromUtf8(expr) << QString::fromLatin1(unit) << x << expected
                            << tolerance;
    }

    static void refused(const char* name, const char* expr, const char* message, const char* unit = "",
                        double x = 0)
    {
        QTest::newRow(name) << QString::fromUtf8(expr) << QString::fromLatin1(unit) << x
                            << QString::fromUtf8(message);
    }

    // A failed check returns from this helper only, not from the slot that called it; the slots
    // therefore do nothing after the call.
    static void checkValue()
    {
        QFETCH(QString, expr);
        QFETCH(QString, unit);
        QFETCH(double, x);
        QFETCH(double, expected);
        QFETCH(double, tolerance);
        clsMathParser p;
        const MathParserResult r = evaluate(p, expr, unit, x);
        QVERIFY2(r.ok(), qPrintable(r.Error.Description));
        // With expected 180 and tolerance 1e-14 the allowed difference is 1.8e-12; with expected
        // 0.5 it is 1e-14 itself. The comparison includes equality, so a tolerance of 0 demands
        // the exact double, and a NaN result fails.
        QVERIFY2(std::fabs(r.Value - expected) <= tolerance * std::max(1.0, std::fabs(expected)),
                 qPrintable(QString::number(r.Value, 'g', 17)));
    }

private slots:
    void operators_data()
    {
        addColumns();
        QTest::addColumn<double>("expected");
        QTest::addColumn<double>("tolerance");
        value("integer division", "7\\2", 3);
        // 7.5 becomes 8 before dividing, and 8\2 is 4; cutting the fraction off would give 7\2 =
        // 3.
        value("integer division rounds the dividend", "7.5\\2", 4);
        // 2.5 lies halfway and goes to the even 2; rounding halves up would give 3.
        value("integer division rounds half to even", "2.5\\1", 2);
        // The quotient -3.5 is cut to -3, where rounding down would give -4.
        value("integer division toward zero", "-7\\2", -3);
        value("zero to a power", "0^1", 0);
        value("negative base, whole power", "(-2)^3", -8);
        value("percent", "50%", 0.5);
        value("factorial", "5!", 120);
        value("factorial of 0", "fact(0)", 1);
        // 170! is the largest factorial a double can hold; 171! is about 1.24e309 and appears
        // among the failures.
        value("factorial of 170 is finite", "fact(170)", 7.257415615307999e306, 1e-13);
        value("greater", "3>2", 1);
        value("greater or equal", "2>=3", 0);
        value("greater or equal, reversed", "3=>3", 1);
        value("less or equal, reversed", "4=<3", 0);
        value("equal", "2=2", 1);
        value("not equal", "2<>3", 1);
        // The true product 1e-400 is smaller than any positive double, so 0 is the accepted
        // answer, unlike the overflow of 2^2000, which is refused.
        value("underflow to 0 is no failure", "1e-200*1e-200", 0);
    }
    void operators() { checkValue(); }

    void functions_data()
    {
        addColumns();
        QTest::addColumn<double>("expected");
        QTest::addColumn<double>("tolerance");
        value("and", "and(2;0)", 0);
        value("or", "or(2;0)", 1);
        value("not", "not(0)", 1);
        value("xor", "xor(1;1)", 0);
        value("nand", "nand(1;0)", 1);
        value("nor", "nor(0;0)", 1);
        value("nxor", "nxor(0;0)", 1);
        value("max", "max(1;2)", 2);
        value("min", "min(3;2)", 2);
        value("mod", "mod(7;3)", 1);
        // The remainder keeps the sign of the dividend: -7 is -2*3 - 1. A remainder that follows
        // the divisor would be 2.
        value("mod of a negative", "mod(-7;3)", -1);
        value("mod rounds half to even", "mod(7.5;2)", 2);
        value("round", "round(2.567;2)", 2.57);
        // Halves go to the lower neighbour whatever the sign: 2.5 to 2 here and -2.5 to -3 in the
        // next row. Half to even would give -2 there.
        value("round, a half goes down", "round(2.5;0)", 2);
        value("round, a negative half goes down", "round(-2.5;0)", -3);
        value("cube root", "cbr(-8)", -2, 1e-14);
        value("odd root", "root(-8;3)", -2, 1e-14);
        value("even root", "root(16;4)", 2, 1e-14);
        value("logarithm to a base", "logn(8;2)", 3, 1e-14);
        value("common logarithm", "log(1000)", 3, 1e-14);
        value("comb", "comb(5;2)", 10);
        value("comb by the other half", "comb(6;4)", 15);
        value("comb of 0", "comb(5;0)", 0);
        value("comb beyond", "comb(5;6)", 0);
        value("comb of all", "comb(5;5)", 1);
        value("perm", "perm(5;2)", 20);
        value("gcd", "gcd(12;18)", 6);
        value("gcd with 0", "mcd(12;0)", 12);
        value("gcd of zeros", "gcd(0;0)", 0);
        value("lcm", "lcm(4;6)", 12);
        value("lcm with 0", "mcm(0;5)", 0);
        // int goes down to the next lower whole number, while fix in the next row cuts toward
        // zero.
        value("int", "int(-2.5)", -3);
        value("fix", "fix(-2.5)", -2);
        value("sgn", "sgn(-3)", -1);
        value("dec", "dec(3.75)", 0.75);
        value("dec of a negative", "dec(-2.25)", -0.25);
        // In doubles 2.3 - 2 is 0.2999999999999998, so a plain subtraction fails here; tolerance 0
        // requires the double nearest 0.3.
        value("dec cut to the digits carried", "dec(2.3)", 0.3, 0);
        value("sine in degrees", "sin(30)", 0.5, 1e-14, "DEG");
        value("arc tangent in degrees", "atan(1)", 45, 1e-14, "DEG");
        value("arc cotangent in degrees", "acot(1)", 45, 1e-14, "DEG");
        // The function name gives the unit of the argument and the parser's unit that of the
        // result: pi radians become 180 under DEG, and grad(200) below, half of a 400 grad circle,
        // also becomes 180.
        value("radians into degrees", "rad(3.14159265358979)", 180, 1e-14, "DEG");
        value("degrees into radians", "deg(180)", kPi, 1e-14, "RAD");
        value("grads", "grad(200)", 180, 1e-14, "DEG");
        value("cosine in grads", "cos(200)", -1, 1e-14, "GRAD");
        value("acos of 1", "acos(1)", 0);
        value("acos of -1", "acos(-1)", kPi);
        value("asin of 1", "asin(1)", kPi / 2);
        value("asin", "asin(0.5)", 30, 1e-13, "DEG");
        value("asec", "asec(2)", 60, 1e-13, "DEG");
        value("acsc", "acsc(2)", 30, 1e-13, "DEG");
        value("cosecant", "csc(30)", 2, 1e-13, "DEG");
        value("hyperbolic sine", "sinh(0)", 0);
        value("hyperbolic cosine", "cosh(0)", 1);
        value("hyperbolic tangent", "tanh(1)", 0.7615941559557649, 1e-14);
        value("area sine", "asinh(1)", 0.881373587019543, 1e-14);
        value("area cosine", "acosh(1)", 0);
        value("area tangent", "atanh(0.5)", 0.5493061443340548, 1e-14);
        value("area cotangent", "acoth(2)", 0.5493061443340548, 1e-14);
        value("random of 0", "rnd(0)", 0);
        // ln(0) alone is refused, yet the guard x>0 is 0 here and the whole product must be 0
        // without an error.
        value("guarded logarithm at 0", "(x>0)*ln(x)", 0, 0, "", 0);
        value("guarded logarithm at 1 computes ln 1", "(x>0)*ln(x)", 0, 0, "", 1);
        // The two rows before both expect 0, so only this one shows that the logarithm is really
        // computed when the guard holds.
        value("guarded logarithm at e", "(x>0)*ln(x)", 1, 1e-14, "", 2.71828182845905);
        // Sqr is the square root, so the sum is 2 + 2.
        value("names without case", "MAX(1;2)+Sqr(4)", 4);
    }
    void functions() { checkValue(); }

    void special_data()
    {
        addColumns();
        QTest::addColumn<double>("expected");
        QTest::addColumn<double>("tolerance");
        value("erf 0", "erf(0)", 0);
        value("erf 1", "erf(1)", 0.842700792949715, 1e-13);
        value("erf 2 by the series", "erf(2)", 0.995322265018953, 1e-13);
        value("erf 2.5 by the fraction", "erf(2.5)", 0.999593047982555, 1e-13);
        value("erf of a negative", "erf(-0.5)", -0.520499877813047, 1e-13);
        value("gamma 5", "gamma(5)", 24, 1e-13);
        value("gamma 0.5", "gamma(0.5)", std::sqrt(kPi), 1e-14);
        // Negative arguments take the same approximation, a little less precise.
        value("gamma of a negative", "gamma(-1.5)", 2.363271801207355, 1e-11);
        // gamma(171) equals 170!, the same number as the fact(170) row, but is held to a wider
        // tolerance.
        value("gamma 171", "gamma(171)", 7.257415615307999e306, 1e-10);
        // gamma(200) itself would overflow a double, so the logarithm cannot be taken from the
        // finished gamma value.
        value("gammaln 200", "gammaln(200)", 857.9336698258574, 1e-12);
        // gamma(2)*gamma(3)/gamma(5) = 1*2/24 = 1/12.
        value("beta", "beta(2;3)", 1.0 / 12, 1e-13);
        value("digamma 1", "digamma(1)", -0.5772156649015329, 1e-15);
        value("digamma 2", "digamma(2)", 0.4227843350984671, 1e-15);
        value("digamma 9 by the series alone", "digamma(9)", 2.14064147795561, 1e-13);
        value("digamma of a negative", "digamma(-1.5)", 0.7031566406452432, 1e-13);
        value("zeta 2", "zeta(2)", kPi * kPi / 6, 1e-13);
        value("zeta 0.5", "zeta(0.5)", -1.460354508809587, 1e-10);
        value("zeta 3", "zeta(3)", 1.202056903159594, 1e-13);
        value("ei 1", "ei(1)", 1.895117816355937, 1e-13);
        value("ei 20 by the series", "ei(20)", 25615652.66405659, 1e-13);
        value("ei 50 by the asymptotic series", "ei(50)", 1.058563689713169e20, 1e-10);
        value("ei 0", "ei(0)", 0);
        value("ei of a negative", "ei(-1)", 0);
    }
    void special() { checkValue(); }

    // Positions count from 1 and point at the operator, at the opening bracket of a one-argument
    // function, or at the semicolon of a two-argument one: in comb(5.5;2) the semicolon is
    // character 9. The message separates arguments with " , ".
    void failures_data()
    {
        addColumns();
        QTest::addColumn<QString>("message");
        refused("division by zero", "1/0", "Evaluation error <1 / 0> at pos: 2");
        refused("square root of a negative", "sqr(-4)", "Evaluation error <sqr(-4)> at pos: 4");
        // 0.4 rounds to a divisor of 0, but the message shows the operand as it was before
        // rounding.
        refused("integer division by a rounded 0", "1\\0.4", "Evaluation error <1 \\ 0.4> at pos: 2");
        refused("integer division beyond 32 bits", "3e9\\2", "Evaluation error <3000000000 \\ 2> at pos: 4");
        refused("zero to the zero", "0^0", "Evaluation error <0 ^ 0> at pos: 2");
        // The exponent is worked out first and printed with 15 significant digits.
        refused("negative base, broken power", "(-8)^(1/3)",
                "Evaluation error <-8 ^ 0.333333333333333> at pos: 5");
        refused("power overflow", "2^2000", "Evaluation error <2 ^ 2000> at pos: 2");
        refused("even root of a negative", "root(-8;2)", "Evaluation error <root(-8 , 2)> at pos: 8");
        refused("root of degree 0", "root(8;0.5)", "Evaluation error <root(8 , 0.5)> at pos: 7");
        refused("factorial of 171", "fact(171)", "Evaluation error <fact(171)> at pos: 5");
        refused("postfix factorial of 171", "171!", "Evaluation error <!(171)> at pos: 4");
        refused("factorial of a negative", "fact(-1)", "Evaluation error <fact(-1)> at pos: 5");
        refused("factorial of a fraction", "fact(2.5)", "Evaluation error <fact(2.5)> at pos: 5");
        refused("gcd of a negative", "gcd(-4;6)", "Evaluation error <gcd(-4 , 6)> at pos: 7");
        refused("comb of a fraction", "comb(5.5;2)", "Evaluation error <comb(5.5 , 2)> at pos: 9");
        refused("lcm of zeros", "lcm(0;0)", "Evaluation error <lcm(0 , 0)> at pos: 6");
        // The two numbers share no factor, so the result would be 65536*65537 = 4295032832, above
        // the signed limit 2147483647.
        refused("lcm beyond 32 bits", "lcm(65536;65537)", "Evaluation error <lcm(65536 , 65537)> at pos: 10");
        refused("mod by zero", "mod(5;0)", "Evaluation error <mod(5 , 0)> at pos: 6");
        refused("dec of 0", "dec(0)", "Evaluation error <dec(0)> at pos: 4");
        refused("logarithm of 0", "ln(0)", "Evaluation error <ln(0)> at pos: 3");
        refused("acos beyond 1", "acos(2)", "Evaluation error <acos(2)> at pos: 5");
        refused("asin beyond 1", "asin(-1.5)", "Evaluation error <asin(-1.5)> at pos: 5");
        refused("acosh below 1", "acosh(0.5)", "Evaluation error <acosh(0.5)> at pos: 6");
        refused("atanh of 1", "atanh(1)", "Evaluation error <atanh(1)> at pos: 6");
        refused("negated function keeps its name", "-sqr(-1)", "Evaluation error <sqr(-1)> at pos: 5");
        // The text has to pass StoreExpression and fail only in Eval, since failures expects the
        // number ErrEval.
        refused("pair without meaning", "a==b", "Function <-1> missing?");
        refused("pair without meaning, reversed", "a><b", "Function <-1> missing?");
        refused("gamma 172", "gamma(172)", "Evaluation error <gamma(172)> at pos: 6");
        refused("gamma 0", "gamma(0)", "Evaluation error <gamma(0)> at pos: 6");
        refused("gamma of a negative mantissa", "gamma(-0.5)", "Evaluation error <gamma(-0.5)> at pos: 6");
        refused("gammaln of a negative whole", "gammaln(-3)", "Evaluation error <gammaln(-3)> at pos: 8");
        refused("digamma 0", "digamma(0)", "Evaluation error <digamma(0)> at pos: 8");
        refused("digamma -7", "digamma(-7)", "Evaluation error <digamma(-7)> at pos: 8");
        refused("zeta 1", "zeta(1)", "Evaluation error <zeta(1)> at pos: 5");
        // The message carries the value of x, not its name.
        refused("failure inside a sum", "1+sqr(x)", "Evaluation error <sqr(-9)> at pos: 6", "", -9);
    }
    void failures()
    {
        QFETCH(QString, expr);
        QFETCH(QString, unit);
        QFETCH(double, x);
        QFETCH(QString, message);
        clsMathParser p;
        const MathParserResult r = evaluate(p, expr, unit, x);
        QCOMPARE(r.Error.Number, clsMathParser::ErrEval);
        QCOMPARE(r.Error.Source, QStringLiteral("MathParser"));
        QCOMPARE(r.Error.Description, message);
        // The refusal must read the same from the returned result and from the parser afterwards.
        QCOMPARE(p.ErrorDescription(), message);
        QCOMPARE(r.Value, 0.0);
    }

    // The random function draws a new fraction of its argument each time.
    void random()
    {
        clsMathParser p;
        QVERIFY(p.StoreExpression(QStringLiteral("rnd(10)")));
        QSet<double> seen;
        for (int k = 0; k < 20; ++k) {
            // The error is not looked at here. A refused evaluation gives Value 0, which passes
            // the range check, but twenty zeros leave one entry in the set and fail the size check
            // at the end.
            const double v = p.Eval().Value;
            QVERIFY(v >= 0 && v < 10);
            seen.insert(v);
        }
        QVERIFY(seen.size() > 1);
    }
};

VRK_TEST_MAIN(TstMathParserFunkcije)
#include "tst_mathparserfunkcije.moc"
