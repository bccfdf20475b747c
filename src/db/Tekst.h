#pragma once
// Small text operations on paths and buffers.

#include <QtCore/QString>

namespace MojModul {

// The text up to its first NUL character.
QString OdseciNaNul(const QString& text);

// True when the text holds a control character (a NUL, a tab, a line
// break, DEL): a code or document number from outside that holds one is
// refused, for the databases keep such a text differently and no box shows it.
bool ImaKontrolniZnak(const QString& text);

// The text with each control character shown as "?", for a message that
// names a refused value.
QString VidljiviZnaci(const QString& text);

// Cuts trailing blanks and makes the folder path end with a separator: a
// path that already ends with "/" or "\" is kept, otherwise "/" is added
// (an empty path becomes "/").
void DodajKosuCrtu(QString& path);

} // namespace MojModul
