#pragma once
// Settings hold text.  Yes/no values are stored as "True"/"False" or "1"/"0"
// and numbers were written with whichever decimal mark the workstation used,
// so reading them must accept both.

#include <QtCore/QString>
#include <optional>

namespace vrk::settings {

// "True"/"False" in any case, or a number (non-zero is yes); nullopt for
// anything else, empty text included.
std::optional<bool> parseYesNo(const QString& text);
QString formatYesNo(bool value);

// A number with "." or "," as decimal mark; when both occur the later one is
// the decimal mark and the other groups thousands, and a mark that occurs
// more than once groups thousands.  nullopt for anything else.
std::optional<double> parseNumber(const QString& text);
// Plain form with a decimal point, no grouping, no needless zeros.
QString formatNumber(double value);

} // namespace vrk::settings
