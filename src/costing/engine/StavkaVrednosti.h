#pragma once
// Cell values of a costing line read as the engine's types, and the engine's
// values written back as cells take them.  A cell that holds no number reads
// as nothing, so the member it would drive stays unchanged.

#include "platform/core/Money.h"

#include <QtCore/QVariant>
#include <optional>

namespace vrk::costing::celija {

// A number typed or stored in a cell, in either decimal mark.
std::optional<double> broj(const QVariant& v);
std::optional<Money> iznos(const QVariant& v);
// A cell without a value counts as 0.
double brojIliNula(const QVariant& v);
// Empty text, or nothing at all.
bool prazna(const QVariant& v);

// Single-precision values of the engine go into cells as the decimal the
// user would write (a margin of 20.1 stays 20.1, not 20.1000003).
QVariant jednostruki(float v);
QVariant novac(Money v);

} // namespace vrk::costing::celija
