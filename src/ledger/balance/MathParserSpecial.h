#pragma once
// The special functions of the expression class, each computed by its own
// series with fixed constants and stopping rules, in doubles.  A function
// answers nothing where it fails: a division by zero, a logarithm of a
// number not above 0, a negative mantissa of the gamma function or a result
// beyond the double range on the way.

#include <optional>

namespace vrk::ledger::mathparser::special {

// The error function: a series up to 2, a continued fraction above.
std::optional<double> erf(double x);

// Γ(x) = mantissa × 10^exponent, so that values far beyond the double range
// still have a logarithm.
struct SplitGamma
{
    double mantissa = 0;
    double exponent = 0;
};
std::optional<SplitGamma> splitGamma(double x);

std::optional<double> gamma(double x);
std::optional<double> gammaln(double x);
std::optional<double> beta(double a, double b);
std::optional<double> digamma(double x);
std::optional<double> zeta(double x);
// The exponential integral Ei: 0 for x not above 0.
std::optional<double> ei(double x);

} // namespace vrk::ledger::mathparser::special
