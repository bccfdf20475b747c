#pragma once
// Packages typed into a costing line: the quantity typed is a number of
// packages and the supplier price typed the amount of the whole line; both
// become a quantity of units and a unit price.

namespace vrk::costing {

class CelijeStavke;
class Kalkulacija;

// pakovanje: the pack size of the article.  False when nothing changed (no
// pack size, no quantity); the engine takes the new quantity and price.
bool PretvoriPakovanje(Kalkulacija& k, CelijeStavke& c, double pakovanje);

} // namespace vrk::costing
