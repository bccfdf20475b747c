#pragma once
// Format pictures of report fields and of Format(), through the program's
// one formatter (platform/core/VbFormat) with the workstation's marks.

#include "reports/engine/Value.h"

namespace vrk::reports {

// Null and Empty give an empty text (or the fourth section of a numeric
// picture when it has one).  Text pictures ">" and "<" change letter case.
QString formatValue(const Value& value, const QString& picture);

} // namespace vrk::reports
