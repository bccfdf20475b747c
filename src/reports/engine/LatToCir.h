#pragma once
// Serbian Latin text to Serbian Cyrillic, for reports printed in Cyrillic.
// The result is real Unicode Cyrillic; letters and signs with no Serbian
// Cyrillic counterpart (Q, W, X, Y, digits, punctuation, brackets) pass
// through unchanged.

#include <QtCore/QString>

namespace vrk::reports::LatToCir {

// "lj", "nj" and "dž" are read as one letter wherever they occur ("injekcija"
// gives "ињекција"); a mixed "lJ" is no digraph.
QString UCirilicu(const QString& text);

} // namespace vrk::reports::LatToCir
