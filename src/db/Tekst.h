#pragma once
// Small text operations on paths and buffers.

#include <QtCore/QString>

namespace MojModul {

// The text up to its first NUL character.
QString OdseciNaNul(const QString& text);

// Cuts trailing blanks and makes the folder path end with a separator: a
// path that already ends with "/" or "\" is kept, otherwise "/" is added
// (an empty path becomes "/").
void DodajKosuCrtu(QString& path);

} // namespace MojModul
