#pragma once
// The one rounding of a computed double (a quantity times a price, a rate of
// an amount): half to even to `decimals` places (fewer than 0 count as 0), on
// the value's 15 significant digits, so that 2.345, held as 2.34499999...,
// rounds as the 2.345 it stands for.  Money::fromDouble reads a double the
// same way, and the SQL function round_he gives the same answers on both
// databases.  NaN and infinities come back as they are.

namespace vrk {

double roundHalfEven(double value, int decimals);

namespace detail {
// The same rounding always done on the printed digits; roundHalfEven takes a
// shorter way far from a tie and must answer exactly as this does.
double roundHalfEvenByDigits(double value, int decimals);
} // namespace detail

} // namespace vrk
