#pragma once
// A date typed into an administration form, read the way the program reads
// dates; nothing for an empty box or any other text.

#include <QtCore/QDate>
#include <QtCore/QString>
#include <optional>

namespace vrk::app {

std::optional<QDate> uneseniDatum(const QString& tekst);

} // namespace vrk::app
