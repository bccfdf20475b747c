#pragma once
// EAN check digits: the GS1 modulo-10 digit over a body of digits, and the
// completion of a code to an EAN-13 with it.  Plain arithmetic on text.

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

} // namespace modBarKod
