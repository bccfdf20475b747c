#pragma once
// The barcode-font text of a label: an item barcode turned into the
// characters of the label reports' barcode font (an EAN-13 with its leading
// digit, guards and an optional 2- or 5-digit add-on, or an EAN-8), each
// character one group of bars.  The check digit is always computed anew.

#include <QtCore/QString>

namespace vrk::master::BarkodFont {

// The font text of an EAN-13 symbol: non-digits dropped; of 13 digits the
// 13th is taken for a check digit and dropped, of 15 and 18 digits too (the
// rest is the add-on); 14 digits after that carry a 2-digit add-on, 17 a
// 5-digit one.  A short code is encoded as far as its digits go; a text
// without digits gives "".
QString KodEAN13(const QString& barkod);

// The font text of an EAN-8 symbol from the first 7 characters of the
// trimmed code and their check digit; "" when they are not 7 digits (the
// caller tells the user, see KodEAN8Poruka).
QString KodEAN8(const QString& barkod);
extern const char* const KodEAN8Poruka;

// The font text the label list stores for a barcode: 8 characters take the
// EAN-8 way, anything else EAN-13, a code of fewer than 13 characters
// zero-filled with at most three zeros in front.  *ean8Odbijen is set when
// an 8-character code could not be encoded.
QString KodZaEtiketu(const QString& barkod, bool* ean8Odbijen = nullptr);

} // namespace vrk::master::BarkodFont
