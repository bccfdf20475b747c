/*
 * Holds the names and the arithmetic of the expression language. A word is classified by the Is
 * functions and turned into a number by FunctionCode; ComputeOperation then makes a result from
 * that number and two arguments. compute and its helpers refuse bad arguments with an empty
 * optional, and ComputeOperation reports that and a result that is not finite with the same
 * status. The angle factor k, radians per unit, comes in with each call.
 */
#include "ledger/balance/MathParserFunctions.h"

#include "ledger/balance/MathParserSpecial.h"
#include "platform/core/RoundHalfEven.h"

#include <QtCore/QHash>
#include <QtCore/QRandomGenerator>

#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>

namespace vrk::ledger::mathparser {

namespace {

const QString kOneArgFunctions = QStringLiteral(
    " Abs Atn Atan Cos Exp Fix Int Ln Log Rnd Sgn Sin Sqr Cbr Tan Acos Asin Cosh Sinh Tanh Acosh Asinh"
    " Atanh Fact Not Erf Gamma Gammaln Digamma Zeta Ei csc sec cot acsc asec acot csch sech coth acsch"
    " asech acoth Dec Rad Deg Grad Neg ");
const QString kTwoArgFunctions = QStringLiteral(
    " Comb Max Min Mcm Mcd Lcm Gcd Mod And Or Xor Beta Root Round Nand Nor NXor Perm LogN ");
// The doubled blanks at the ends would match an empty word, which is why IsRelational tests for
// one first.
const QString kRelational = QStringLiteral("  > < = <= >= <> =< =>  ");

// A whole word of a blank-separated list, without regard to case.
bool inList(const QString& list, const QString& word)
{
    return list.contains(QLatin1Char(' ') + word + QLatin1Char(' '), Qt::CaseInsensitive);
}

// Numbered from 1 without gaps. knownCode tests only the range Add to Beta, so a new operation
// belongs between them; without a case in compute it would be reported as failed, not as missing.
enum Op : qint32 {
    Add = 1, Sub, Mul, Div, IntDiv, Pow, Percent, Fact,
    Gt, Ge, Lt, Le, Eq, Ne,
    Not, And, Or, Xor, Nand, Nor, Nxor,
    Abs, Neg, Sgn, Int, Fix, Dec, Exp, Ln, Log, Sqr, Cbr, Rnd,
    Sin, Cos, Tan, Csc, Sec, Cot, Atan, Asin, Acos, Acsc, Asec, Acot,
    Sinh, Cosh, Tanh, Csch, Sech, Coth, Asinh, Acosh, Atanh, Acsch, Asech, Acoth,
    Rad, Deg, Grad,
    Erf, Gamma, Gammaln, Digamma, Zeta, Ei,
    Max, Min, Mod, Round, Root, Logn, Comb, Perm, Gcd, Lcm, Beta
};

// Keys are in lower case because FunctionCode lowers the name first. Several spellings share a
// code, such as mcd and gcd. A name added to the lists above needs an entry here too, or its code
// is -1.
const QHash<QString, qint32>& codes()
{
    static const QHash<QString, qint32> table = {
        {"+", Add}, {"-", Sub}, {"*", Mul}, {"/", Div}, {"\\", IntDiv}, {"^", Pow},
        {"%", Percent}, {"!", Fact}, {"fact", Fact},
        {">", Gt}, {">=", Ge}, {"=>", Ge}, {"<", Lt}, {"<=", Le}, {"=<", Le}, {"=", Eq}, {"<>", Ne},
        {"not", Not}, {"and", And}, {"or", Or}, {"xor", Xor}, {"nand", Nand}, {"nor", Nor},
        {"nxor", Nxor},
        {"abs", Abs}, {"neg", Neg}, {"sgn", Sgn}, {"int", Int}, {"fix", Fix}, {"dec", Dec},
        {"exp", Exp}, {"ln", Ln}, {"log", Log}, {"sqr", Sqr}, {"cbr", Cbr}, {"rnd", Rnd},
        {"sin", Sin}, {"cos", Cos}, {"tan", Tan}, {"csc", Csc}, {"sec", Sec}, {"cot", Cot},
        {"atn", Atan}, {"atan", Atan}, {"asin", Asin}, {"acos", Acos}, {"acsc", Acsc},
        {"asec", Asec}, {"acot", Acot},
        {"sinh", Sinh}, {"cosh", Cosh}, {"tanh", Tanh}, {"csch", Csch}, {"sech", Sech},
        {"coth", Coth}, {"asinh", Asinh}, {"acosh", Acosh}, {"atanh", Atanh}, {"acsch", Acsch},
        {"asech", Asech}, {"acoth", Acoth},
        {"rad", Rad}, {"deg", Deg}, {"grad", Grad},
        {"erf", Erf}, {"gamma", Gamma}, {"gammaln", Gammaln}, {"digamma", Digamma},
        {"zeta", Zeta}, {"ei", Ei},
        {"max", Max}, {"min", Min}, {"mod", Mod}, {"round", Round}, {"root", Root},
        {"logn", Logn}, {"comb", Comb}, {"perm", Perm}, {"gcd", Gcd}, {"mcd", Gcd},
        {"lcm", Lcm}, {"mcm", Lcm}, {"beta", Beta},
    };
    return table;
}

using Maybe = std::optional<double>;

double sgn(double a) { return a > 0 ? 1.0 : (a < 0 ? -1.0 : 0.0); }

// Rounded to a whole number, halves to the even one.
double roundWhole(double a) { return std::nearbyint(a); }

// A value rounded half to even into a 32-bit integer; nothing outside that range.
std::optional<qint64> toInt32(double a)
{
    const double r = roundWhole(a);
    // Written as a negation so that NaN, which fails both comparisons, is refused as well.
    if (!(r >= double(std::numeric_limits<qint32>::min()) && r <= double(std::numeric_limits<qint32>::max())))
        return std::nullopt;
    return qint64(r);
}

// The argument of an integer function: whole (within 5e-14 of its rounded
// value) and not negative.
std::optional<qint64> wholeArgument(double a)
{
    const double r = roundWhole(a);
    // The tolerance admits the noise of earlier steps: 3.00000000000001 passes as 3, while 3.1 is
    // refused.
    if (!(std::fabs(a - r) <= 5e-14) || r < 0)
        return std::nullopt;
    return toInt32(r);
}

// A function of two integer arguments, refused unless both are whole and
// not negative.
template <typename F>
Maybe onWholeArguments(double a, double b, F f)
{
    const auto x = wholeArgument(a), y = wholeArgument(b);
    if (!x || !y)
        return std::nullopt;
    return f(*x, *y);
}

Maybe factorial(double a)
{
    const auto n = wholeArgument(a);
    // From 171! on the product leaves the double range.
    if (!n || *n > 170)
        return std::nullopt;
    double r = 1;
    for (qint64 i = 2; i <= *n; ++i)
        r *= double(i);
    return r;
}

// Both sides are rounded first and the quotient is cut toward 0: 7.5 and 2 give 8 / 2 = 4, -7 and
// 2 give -3. In 64 bits the lowest 32-bit number divided by -1 still fits.
Maybe integerDivision(double a, double b)
{
    const auto x = toInt32(a), y = toInt32(b);
    if (!x || !y || *y == 0)
        return std::nullopt;
    return double(*x / *y);
}

Maybe power(double a, double b)
{
    // std::pow gives 1 for 0 to the power 0, so the final check for finite results would let it
    // through.
    if (a == 0 && b == 0)
        return std::nullopt;
    // A negative base needs a whole exponent: -2 to the power 3 is -8, but to the power 0.5 it is
    // refused.
    if (a < 0 && b != std::floor(b))
        return std::nullopt;
    return std::pow(a, b);
}

// The fractional part, cut to the digits a double carries.
Maybe fraction(double a)
{
    if (a == 0)
        return std::nullopt;
    const double f = a - std::trunc(a);
    // n is the count of digits before the point: 123.456 has 3, so its fraction is rounded to 12
    // decimals, which gives 0.456 without the noise of the subtraction.
    const int n = int(std::floor(std::log10(std::fabs(a)))) + 1;
    const int decimals = 15 - n;
    // Rounding to tens or coarser leaves nothing of a fraction.
    if (decimals < 0)
        return 0.0;
    return vrk::roundHalfEven(f, decimals);
}

Maybe arcSine(double a)
{
    if (std::fabs(a) > 1)
        return std::nullopt;
    // At 1 and -1 the root below is 0, so the value is given without the division. For 0.5 the
    // quotient is 0.57735 and its arc tangent pi / 6.
    if (std::fabs(a) == 1)
        return sgn(a) * Pi / 2;
    return std::atan(a / std::sqrt(1 - a * a));
}

Maybe arcCosine(double a)
{
    if (std::fabs(a) > 1)
        return std::nullopt;
    if (a == 1)
        return 0.0;
    if (a == -1)
        return Pi;
    return std::atan(-a / std::sqrt(1 - a * a)) + 2 * std::atan(1.0);
}

Maybe areaSine(double a) { return std::log(a + std::sqrt(a * a + 1)); }

Maybe areaCosine(double a)
{
    if (!(a >= 1))
        return std::nullopt;
    return std::log(a + std::sqrt(a * a - 1));
}

Maybe areaTangent(double a)
{
    // Both ends are excluded: at 1 the divisor is 0, at -1 the logarithm would be of 0.
    if (!(std::fabs(a) < 1))
        return std::nullopt;
    return std::log((1 + a) / (1 - a)) / 2;
}

Maybe divided(Maybe x, double k)
{
    if (!x)
        return std::nullopt;
    return *x / k;
}

Maybe reciprocal(double a)
{
    if (a == 0)
        return std::nullopt;
    return 1 / a;
}

// a rounded to b decimals, an exact half going down.
Maybe roundTo(double a, double b)
{
    // b may be negative: 1234 with b = -2 gives y = 12.34, r = 12 and the result 1200. For 2.75
    // and 1, y - r is exactly 0.5, so the result is 2.7; -2.5 and 0 give -3.
    const double d = roundWhole(b);
    if (!(d >= -32768 && d <= 32767))
        return std::nullopt;
    const double p = std::pow(10.0, d);
    const double y = a * p;
    double r = std::floor(y);
    if (y - r > 0.5)
        r += 1;
    return r / p;
}

Maybe nthRoot(double a, double b)
{
    // b is cut down to a whole number. An odd root of a negative number is taken from its absolute
    // value, as std::pow gives NaN for a negative base with a fractional exponent: the third root
    // of -8 comes out as -2.
    const double n = std::floor(b);
    if (n == 0)
        return std::nullopt;
    if (std::fmod(n, 2.0) == 0) {
        if (a < 0)
            return std::nullopt;
        return std::pow(a, 1 / n);
    }
    return std::pow(std::fabs(a), 1 / n) * sgn(a);
}

Maybe combinations(qint64 N, qint64 K)
{
    if (K < 1 || K > N)
        return 0.0;
    if (K == N)
        return 1.0;
    // N over K equals N over N - K, so the shorter product is used: for 5 over 3, m is 2 and r
    // goes from 5 to 5 * 4 / 2 = 10.
    const qint64 m = N / 2 >= K ? K : N - K;
    double r = double(N);
    for (qint64 i = 2; i <= m; ++i)
        r = r * double(N - i + 1) / double(i);
    return r;
}

Maybe permutations(qint64 N, qint64 K)
{
    if (K < 1 || K > N)
        return 0.0;
    double r = 1;
    // Stops once the product overflows, since K can be near two thousand million; ComputeOperation
    // refuses the infinity. 5 and 2 give 5 * 4 = 20.
    for (qint64 i = 0; i < K && std::isfinite(r); ++i)
        r *= double(N - i);
    return r;
}

qint64 euclid(qint64 a, qint64 b)
{
    while (b != 0) {
        const qint64 t = a % b;
        a = b;
        b = t;
    }
    return a;
}

Maybe greatestCommonDivisor(qint64 x, qint64 y)
{
    return double(euclid(x, y));
}

Maybe leastCommonMultiple(qint64 x, qint64 y)
{
    // Both arguments are below 2^31, so the product fits in 64 bits. The limit applies to the
    // product, not to the quotient: 4 and 6 give 24 / 2 = 12.
    const qint64 product = x * y;
    if (product > std::numeric_limits<qint32>::max())
        return std::nullopt;
    const qint64 g = euclid(y, x);
    if (g == 0)
        return std::nullopt;
    return double(product / g);
}

bool truth(double a) { return a != 0; }

Maybe compute(qint32 code, double a, double b, double k)
{
    // One-argument operations ignore b. Some cases leave bad arguments to the check in
    // ComputeOperation: Logn of a negative number or with base 1 gives NaN or an infinity, which
    // fails there.
    switch (code) {
    case Add: return a + b;
    case Sub: return a - b;
    case Mul: return a * b;
    case Div: return b == 0 ? Maybe() : Maybe(a / b);
    case IntDiv: return integerDivision(a, b);
    case Pow: return power(a, b);
    case Percent: return a / 100;
    case Fact: return factorial(a);
    case Gt: return a > b ? 1.0 : 0.0;
    case Ge: return a >= b ? 1.0 : 0.0;
    case Lt: return a < b ? 1.0 : 0.0;
    case Le: return a <= b ? 1.0 : 0.0;
    case Eq: return a == b ? 1.0 : 0.0;
    case Ne: return a != b ? 1.0 : 0.0;
    case Not: return truth(a) ? 0.0 : 1.0;
    case And: return truth(a) && truth(b) ? 1.0 : 0.0;
    case Or: return truth(a) || truth(b) ? 1.0 : 0.0;
    case Xor: return truth(a) != truth(b) ? 1.0 : 0.0;
    case Nand: return truth(a) && truth(b) ? 0.0 : 1.0;
    case Nor: return truth(a) || truth(b) ? 0.0 : 1.0;
    case Nxor: return truth(a) == truth(b) ? 1.0 : 0.0;
    case Abs: return std::fabs(a);
    case Neg: return -a;
    case Sgn: return sgn(a);
    case Int: return std::floor(a);
    case Fix: return std::trunc(a);
    case Dec: return fraction(a);
    case Exp: return std::exp(a);
    case Ln: return a <= 0 ? Maybe() : Maybe(std::log(a));
    case Log: return a <= 0 ? Maybe() : Maybe(std::log(a) / std::log(10.0));
    case Sqr: return a < 0 ? Maybe() : Maybe(std::sqrt(a));
    case Cbr: return std::pow(std::fabs(a), 1.0 / 3) * sgn(a);
    case Rnd: return a * QRandomGenerator::global()->generateDouble();
    // The argument is in angle units, so with k = pi / 180 the sine of 30 is 0.5; the inverse
    // functions divide by k to return to that unit.
    case Sin: return std::sin(a * k);
    case Cos: return std::cos(a * k);
    case Tan: return std::tan(a * k);
    case Csc: return reciprocal(std::sin(a * k));
    case Sec: return reciprocal(std::cos(a * k));
    case Cot: return reciprocal(std::tan(a * k));
    case Atan: return std::atan(a) / k;
    case Asin: return divided(arcSine(a), k);
    case Acos: return divided(arcCosine(a), k);
    case Acsc: return a == 0 ? Maybe() : divided(arcSine(1 / a), k);
    case Asec: return a == 0 ? Maybe() : divided(arcCosine(1 / a), k);
    case Acot: return (1.570796326794895 - std::atan(a)) / k;
    case Sinh: return (std::exp(a) - std::exp(-a)) / 2;
    case Cosh: return (std::exp(a) + std::exp(-a)) / 2;
    case Tanh: return (std::exp(a) - std::exp(-a)) / (std::exp(a) + std::exp(-a));
    case Csch: return reciprocal((std::exp(a) - std::exp(-a)) / 2);
    case Sech: return reciprocal((std::exp(a) + std::exp(-a)) / 2);
    case Coth: return reciprocal((std::exp(a) - std::exp(-a)) / (std::exp(a) + std::exp(-a)));
    case Asinh: return areaSine(a);
    case Acosh: return areaCosine(a);
    case Atanh: return areaTangent(a);
    case Acsch: return a == 0 ? Maybe() : areaSine(1 / a);
    case Asech: return a == 0 ? Maybe() : areaCosine(1 / a);
    case Acoth: return a == 0 ? Maybe() : areaTangent(1 / a);
    // These three bring an angle from the named unit to the current one: with k = pi / 180, Rad of
    // pi is 180, Deg of 90 is 90 and Grad of 100 is 90.
    case Rad: return a / k;
    case Deg: return a / k * Pi / 180;
    case Grad: return a / k * Pi / 200;
    case Erf: return special::erf(a);
    case Gamma: return special::gamma(a);
    case Gammaln: return special::gammaln(a);
    case Digamma: return special::digamma(a);
    case Zeta: return special::zeta(a);
    case Ei: return special::ei(a);
    case Max: return a > b ? a : b;
    case Min: return a >= b ? b : a;
    // The sign follows a: -7 and 3 give -7 - 3 * -2 = -1.
    case Mod: return b == 0 ? Maybe() : Maybe(roundWhole(a - b * std::trunc(a / b)));
    case Round: return roundTo(a, b);
    case Root: return nthRoot(a, b);
    case Logn: return std::log(a) / std::log(b);
    case Comb: return onWholeArguments(a, b, combinations);
    case Perm: return onWholeArguments(a, b, permutations);
    case Gcd: return onWholeArguments(a, b, greatestCommonDivisor);
    case Lcm: return onWholeArguments(a, b, leastCommonMultiple);
    case Beta: return special::beta(a, b);
    default: break;
    }
    return std::nullopt;
}

bool knownCode(qint32 code) { return code >= Add && code <= Beta; }

} // namespace

bool IsOneArgFunction(const QString& name) { return inList(kOneArgFunctions, name); }

bool IsTwoArgFunction(const QString& name) { return inList(kTwoArgFunctions, name); }

bool IsRelational(const QString& fun) { return !fun.isEmpty() && inList(kRelational, fun); }

qint32 FunctionCode(const QString& name) { return codes().value(name.toLower(), -1); }

// Missing stands for a number outside the range of Op, Failed for a known operation without a
// usable result; the value is 0 in both.
OperationResult ComputeOperation(qint32 code, double a, double b, double k)
{
    if (!knownCode(code))
        return {OperationResult::Missing, 0};
    const Maybe r = compute(code, a, b, k);
    // Every result is checked: an invalid value or an overflow fails the
    // operation, an underflow to 0 does not.
    if (!r || !std::isfinite(*r))
        return {OperationResult::Failed, 0};
    return {OperationResult::Ok, *r};
}

} // namespace vrk::ledger::mathparser
