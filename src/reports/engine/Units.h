#pragma once
// Lengths of report definitions.  Everything inside the engine is in twips
// (1/1440 inch); definitions may write a bare number of twips or a number
// with a unit: "12.5mm", "2cm", "1.5in", "10pt", "300tw".

#include <QtCore/QSizeF>
#include <QtCore/QString>
#include <optional>

namespace vrk::reports {

constexpr double TwipsPerInch = 1440.0;
constexpr double TwipsPerPoint = 20.0;
constexpr double TwipsPerMm = 1440.0 / 25.4;

std::optional<double> parseLength(const QString& text);

// Paper by name ("A4", "A3", "A5", "Letter", "Legal") or by the printer
// paper number (9 A4, 8 A3, 11 A5, 1 Letter, 5 Legal), portrait, in twips.
std::optional<QSizeF> paperSize(const QString& nameOrNumber);
std::optional<QSizeF> paperSize(int number);

} // namespace vrk::reports
