#pragma once
// A byte kept as eight check boxes (the item's sales channels): the text of
// its bits, the most significant first.

#include <QtCore/QString>

namespace ModSQLBuild {

// "101" → 5: seven zeros are put in front and the last eight characters
// count.  A character that is not a digit, or digits that make more than
// 255, are no byte: *ok becomes false and the answer is 0.
quint8 BinarniUBroj(const QString& bitovi, bool* ok = nullptr);
// 5 → "00000101".
QString BrojUBinarni(quint8 broj);

} // namespace ModSQLBuild
