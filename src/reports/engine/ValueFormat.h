#pragma once
// Format pictures of report fields and of Format(): "#,##0.00", "0.0%",
// "dd.mm.yyyy", named formats ("Standard", "Short Date" ...), with the
// workstation's Serbian separators (decimal comma, thousands point).

#include "reports/engine/Value.h"

namespace vrk::reports {

// Null and Empty give an empty text (or the fourth section of a numeric
// picture when it has one).
QString formatValue(const Value& value, const QString& picture);

} // namespace vrk::reports
