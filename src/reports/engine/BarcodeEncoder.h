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

} // namespace vrk::reports::BarcodeEncoder
