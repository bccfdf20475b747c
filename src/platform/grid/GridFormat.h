#pragma once
// Display text of a value under a column's number format ("#,##0.00",
// "0.000", "dd.mm.yyyy") through the program's one picture formatter.

#include <QtCore/QString>
#include <QtCore/QVariant>

namespace vrk {

QString formatGridValue(const QVariant& value, const QString& format);
// Whether the value is a number (Money included).
bool isGridNumber(const QVariant& value);

} // namespace vrk
