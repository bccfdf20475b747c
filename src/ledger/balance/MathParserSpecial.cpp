/*
 * Computes special functions by series and continued fractions, with an empty result where a
 * formula breaks down or the value does not fit a double. gamma, gammaln and beta rest on
 * splitGamma, which keeps mantissa and power of ten apart so that large arguments do not overflow
 * halfway. erf, digamma and ei pick their method or a shift by the size of x, while zeta uses one
 * series throughout. No state is kept between calls.
 */
#include "ledger/balance/MathParserSpecial.h"

#include "ledger/balance/MathParserFunctions.h"

#include <array>
#include <cmath>

namespace vrk::ledger::mathparser::special {

namespace {

using Maybe = std::optional<double>;

constexpr double kTwoPi = 6.28318530717959;
constexpr double kEuler = 0.577215664901532;

// The Lanczos coefficients for g = 607/128 and fifteen terms.
constexpr double kGammaG = 4.7421875;
constexpr std::array<double, 15> kGammaC = {
    0.999999999999997,     57.1562356658629,      -59.5979603554755,    14.1360979747417,
    -0.49191381609762,     3.39946499848119e-05,  4.65236289270486e-05, -9.83744753048796e-05,
    0.000158088703224912,  -0.000210264441724105, 0.000217439618115213, -0.000164318106536764,
    8.44182239838528e-05,  -2.61908384015814e-05, 3.68991826595316e-06,
};

// The Bernoulli numbers B2, B4, ... B22.
constexpr std::array<double, 11> kBernoulli = {
    1.0 / 6,          -1.0 / 30,        1.0 / 42,           -1.0 / 30,
    5.0 / 66,         -691.0 / 2730,    7.0 / 6,            -3617.0 / 510,
    43867.0 / 798,    -174611.0 / 330,  854513.0 / 138,
};

Maybe finite(double v) { return std::isfinite(v) ? Maybe(v) : Maybe(); }

// Sums (2x²)^n / (3·5···(2n+1)). No term is negative, so nothing cancels as it would in the
// alternating power series.
Maybe erfSeries(double x)
{
    const double y = 2 * x * x;
    double t = 1, s = 1;
    for (int k = 3; k <= 399; k += 2) {
        t = t * y / k;
        s += t;
        if (t < 1e-15)
            break;
    }
    return finite(2 * s * x * std::exp(-x * x) / std::sqrt(Pi));
}

Maybe erfContinuedFraction(double x)
{
    double a2 = 1, a1 = 0;  // A(i - 2), A(i - 1)
    double b2 = 0, b1 = 1;  // B(i - 2), B(i - 1)
    double previous = 0, r = 0;
    for (int i = 1; i <= 400; ++i) {
        const double c = (i % 2 == 1) ? 1 : 2;
        // Steps of the fraction 1/(x + 2/(2x + 3/(x + ...))): i is the numerator, and x and 2x
        // alternate below it.
        const double a = c * x * a1 + i * a2;
        const double b = c * x * b1 + i * b2;
        if (b == 0)
            return std::nullopt;
        r = a / b;
        a2 = a1, a1 = a;
        b2 = b1, b1 = b;
        if (std::fabs(r - previous) < 1e-15)
            break;
        previous = r;
    }
    const double d = (2 * x + r) * std::sqrt(Pi);
    if (d == 0)
        return std::nullopt;
    return finite(1 - 2 * std::exp(-x * x) / d);
}

} // namespace

Maybe erf(double x)
{
    // NaN fails the comparison and comes out of the fraction as an empty result.
    return x <= 2 ? erfSeries(x) : erfContinuedFraction(x);
}

std::optional<SplitGamma> splitGamma(double x)
{
    const double z = x - 1;
    double s = kGammaC[0];
    for (int i = 1; i < int(kGammaC.size()); ++i) {
        // x = 0, -1 and so on down to -13 make z + i zero; these are poles of gamma.
        if (z + i == 0)
            return std::nullopt;
        s += kGammaC[size_t(i)] / (z + i);
    }
    s = s / (std::exp(kGammaG) / std::sqrt(kTwoPi));
    const double base = z + kGammaG + 0.5;
    // base is x + 4.2421875, so x of -4.2421875 or less is refused before the logarithm.
    if (!(base > 0))
        return std::nullopt;
    const double b = std::log(base / std::exp(1.0)) * (z + 0.5) / std::log(10.0);
    const double q = std::floor(b);
    const double f = b - std::floor(b);
    double m = std::pow(10.0, f) * s;
    // Where gamma is negative, as between -1 and 0, the mantissa has no logarithm and the result
    // is empty.
    if (!(m > 0) || !std::isfinite(m))
        return std::nullopt;
    // Brings the mantissa to between 1 and 10. For x = 5, b is about 2.39, so q is 2 and m about
    // 0.24; k = -1 turns that into 2.4 with exponent 1, which is 24.
    const double k = std::floor(std::log(m) / std::log(10.0));
    m = m * std::pow(10.0, -k);
    const SplitGamma r{m, q + k};
    if (!std::isfinite(r.mantissa) || !std::isfinite(r.exponent))
        return std::nullopt;
    return r;
}

Maybe gamma(double x)
{
    const auto g = splitGamma(x);
    if (!g)
        return std::nullopt;
    // gamma(172), about 1.2e309, is past the range of a double and comes out empty, while
    // gammaln(172) still has a value.
    return finite(g->mantissa * std::pow(10.0, g->exponent));
}

Maybe gammaln(double x)
{
    const auto g = splitGamma(x);
    if (!g)
        return std::nullopt;
    return finite(std::log(g->mantissa) + g->exponent * std::log(10.0));
}

Maybe beta(double a, double b)
{
    const Maybe la = gammaln(a), lb = gammaln(b), lab = gammaln(a + b);
    if (!la || !lb || !lab)
        return std::nullopt;
    // Logarithms keep beta(200, 200) in range although gamma(200) alone would overflow.
    return finite(std::exp(*lb + *la - *lab));
}

Maybe digamma(double x)
{
    // The asymptotic series serves above 8; below, ψ(x + 8) is taken and the
    // eight steps of the recurrence down to x removed.
    const double y = x > 8 ? x - 1 : x + 7;
    if (y == 0)
        return std::nullopt;
    double s = 0;
    for (int j = 1; j <= 11; ++j)
        s += kBernoulli[size_t(j - 1)] / j / std::pow(y, 2 * j);
    // y is x + 7 for x up to 8, so an x below -7 ends here.
    if (!(y > 0))
        return std::nullopt;
    double psi = std::log(y) + (1 / y - s) * 0.5;
    if (x <= 8) {
        for (int i = 0; i <= 7; ++i) {
            if (x + i == 0)
                return std::nullopt;
            psi -= 1 / (x + i);
        }
    }
    return finite(psi);
}

Maybe zeta(double x)
{
    // The globally convergent alternating series, stopped at a term below
    // 1e-16 or at n = 1000.
    double sum = 0;
    // At n = 1000 the power 2^(n+1) is near 2e301, still within a double.
    for (int n = 0; n <= 1000; ++n) {
        double c = 1, t = 0;
        for (int k = 0; k <= n; ++k) {
            // c runs through the binomials of row n, for n = 4: 1, 4, 6, 4, 1.
            if (k > 0)
                c = c * (n - k + 1) / k;
            const double term = c / std::pow(k + 1, x);
            t += (k % 2 == 0) ? term : -term;
        }
        const double d = t / std::pow(2.0, n + 1);
        if (!std::isfinite(d))
            return std::nullopt;
        sum += d;
        if (std::fabs(d) < 1e-16)
            break;
    }
    const double den = 1 - std::pow(2.0, 1 - x);
    // den is zero at x = 1, the pole of zeta. At x = 0 the sum is 0.5 and den -1, which gives
    // -0.5.
    if (den == 0)
        return std::nullopt;
    return finite(sum / den);
}

Maybe ei(double x)
{
    if (x <= 0)
        return 0.0;
    // So near zero the series would add about x, which is lost beside a logarithm of -69 or less.
    if (x < 1e-30)
        return finite(std::log(x) + kEuler);
    // The limit is about 34.5; up to it the power series of x^i / (i · i!) is summed.
    if (x <= -std::log(1e-15)) {
        double t = 1, s = 0;
        for (int i = 1; i <= 100; ++i) {
            t = t * x / i;
            s += t / i;
            if (t / i < s * 1e-15)
                break;
        }
        return finite(s + std::log(x) + kEuler);
    }
    // The asymptotic series, cut where its terms begin to grow.
    double h = 1, s = 0;
    for (int i = 1; i <= 100; ++i) {
        const double l = h;
        h = i * l / x;
        if (h < 1e-15)
            break;
        // The terms i!/x^i shrink while i is below x. Near x = 35 they would grow from about i =
        // 35 on, so the last term added is taken back and the sum ends.
        if (h >= l) {
            s -= l;
            break;
        }
        s += h;
    }
    return finite(std::exp(x) * (1 + s) / x);
}

} // namespace vrk::ledger::mathparser::special
