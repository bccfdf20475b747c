#pragma once
// The barcode rules of the whole program: EAN check digits, the completion
// of a code to an EAN-13 or EAN-8, the validity test every place applies
// before a barcode is stored, the correction proposed for a code that fails
// it, and the QR bitmap of the invoice print.  Plain functions on text.
// The serial scanner service of the same module is in modBarKodSkener.h.

#include <QtCore/QString>

namespace modBarKod {

// The check digit of a body of digits, weighted 3, 1, 3, ... from the
// right; "0" for an empty body.
QString KontrolnaCifra(const QString& telo);

// The code's digits completed to an EAN-13: 13 digits lose their old check
// digit, a shorter code starting with "0" is read as UPC-A (12 digits lose
// theirs) and zero-filled to 12, any other length stays; then the check
// digit is appended.
QString DodajKontrolnuCifruEAN13(const QString& kod);

// The first seven digits of the code with their check digit; "" when the
// code has fewer than seven.  A code starting with "27", "28" or "29"
// (in-store weight and price codes) comes back trimmed and untouched.
QString DodajKontrolnuCifruEAN8(const QString& kod);

// True for the empty code and for a code that is already its own
// completion (EAN-8 up to 8 characters, else EAN-13; a 12-character UPC-A
// compares with the last 12 of its completion).
bool JeIspravanBarkod(const QString& kod);

// The code proposed for one that fails the test: the EAN-13 completion
// when the trimmed code is longer than 11 characters, else the EAN-8 one.
QString PredlozeniBarkod(const QString& kod);

// Writes the QR code of the text (level M, quiet zone of 3 modules, 5
// pixels a module) as a BMP picture into the file.  Throws
// std::runtime_error when the text cannot be encoded or the file written.
void KreirajQRKod(const QString& tekst, const QString& fajl);

} // namespace modBarKod
