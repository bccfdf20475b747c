#pragma once
// Module patterns of the barcodes reports print: EAN-13, EAN-8, Code 128
// and QR.  A pattern holds one byte per module (1 dark, 0 light) and
// includes the quiet zones the symbology asks for, so a drawing simply
// spreads the modules over the field.

#include <QtCore/QByteArray>
#include <QtCore/QString>

namespace vrk::reports::BarcodeEncoder {

struct Pattern
{
    QByteArray modules;
    int columns = 0;      // modules a row; rows = modules.size() / columns
    QString humanText;    // what is printed under a linear code
    bool isValid() const { return columns > 0; }
};

// 12 digits get their check digit; 13 digits must carry the right one.
Pattern ean13(const QString& text);
// 7 digits get their check digit; 8 must carry the right one.
Pattern ean8(const QString& text);
// Printable ASCII; an even run of digits only is packed two to a symbol.
Pattern code128(const QString& text);
// UTF-8 text, error correction level M.
Pattern qr(const QString& text);

int eanCheckDigit(const QString& digitsWithoutCheck);

// The barcode font of the label prints: each character of a font text is
// one group of bars of an EAN-13 or EAN-8 symbol or of its add-on.  The
// digit sets are the EAN/UPC number sets A (odd parity, left), B (even
// parity, left) and C (right), the leading digit of an EAN-13 (no bars, the
// parity of the left half carries it) and the two sets of the add-on.
enum class FontSet { A, B, C, Leading, AddOnA, AddOnB };
QChar eanFontChar(FontSet set, int digit);
// Further characters: "(" normal guard, "*" centre guard, "+" add-on guard
// (preceded by a space), "!" add-on delineator, a space ends the text.
inline constexpr char kFontGuard = '(';
inline constexpr char kFontCentre = '*';
inline constexpr char kFontAddOn = '+';
inline constexpr char kFontDelineator = '!';
// The modules of a font text, character by character, with the quiet zones;
// invalid when the text holds no digit character.
Pattern eanFont(const QString& fontText);

} // namespace vrk::reports::BarcodeEncoder
