#pragma once
// Domestic bank accounts: bank code (3), account number (13 digits, padded
// with zeros on the left) and two control digits, the ISO 7064 MOD 97-10
// check of bank code and account number.  Dashes may stand anywhere in the
// input and are ignored.

#include <QtCore/QString>

namespace MojModul {

// Two check digits of digits and letters (A = 10 ... Z = 35, either case);
// "-1" when the text holds any other character; "98" for empty text.
QString IzracunajMod97(const QString& text);

// Yes when the control digits are right; yes for empty text.  Input too
// short to hold a bank code and control digits is never valid.
bool JeIspravanZiroRacun(const QString& account);

// Full form "bbb-nnnnnnnnnnnnn-kk"; empty for empty input.  Input too short
// to split is returned as it came.
QString FormatirajZiroRacun(const QString& account);

// Short form of the 18-digit compact account ("bbb-n-kk", the account
// without its leading zeros); shorter text is returned unchanged.
QString SkratiZiroRacun(const QString& account);

// The two control digits for bank code and account number (no control digits
// in the input); empty for empty input and for fewer than three characters.
QString IzracunajKontrolniBroj(const QString& account);

} // namespace MojModul
