#pragma once
// Display text of a value under a column's number format ("#,##0.00",
// "0.000", "dd.mm.yyyy").  The program installs its full number formatter;
// the built-in one knows the plain numeric pictures and date pictures.

#include <QtCore/QString>
#include <QtCore/QVariant>
#include <functional>

namespace vrk {

using GridValueFormatter = std::function<QString(const QVariant& value, const QString& format)>;

// Installs the formatter every grid uses; an empty function restores the built-in one.
void setGridValueFormatter(GridValueFormatter formatter);
QString formatGridValue(const QVariant& value, const QString& format);
// The built-in formatter.
QString simpleGridFormat(const QVariant& value, const QString& format);
// Whether the value is a number (Money included).
bool isGridNumber(const QVariant& value);
double gridNumber(const QVariant& value, bool* ok = nullptr);

} // namespace vrk
