#pragma once
// The XML statement (an account statement under "stmtrs" or a payment
// notification under "pmtnotification") read into a ProcitaniIzvod.
// Elements are found by their chain of names, case-sensitively, the first
// in document order; transactions are the element children of the first
// "trnlist", else of the first "stmtlist".  A file that does not parse, or
// lacks a required element, is refused with its XML line named.

#include "banking/readers/ProcitaniIzvod.h"

#include <functional>
#include <optional>

namespace vrk::banking {

// Asked for the statement number when the statement has none; the answer
// is taken as it is, empty included.
using PitajBrojIzvoda = std::function<QString()>;

ProcitaniIzvod CitajXmlIzvod(const QByteArray& sadrzaj, const QString& fajl, const PitajBrojIzvoda& pitajBroj);

// The number at the start of the text, point as the decimal mark, rounded
// half to even to so many decimals; reading ends at the first character
// that is no part of it.  nullopt when the text begins with no number.
std::optional<Money> BrojSPocetka(const QString& tekst, int decimale);

// A field that holds a number and nothing else: blanks around it allowed,
// at most `sirina` characters without them, else nullopt with *zasto.
std::optional<Money> IznosPolja(const QString& tekst, int sirina, int decimale, QString* zasto);

// The statement number held as exactly three characters.
QString TriZnaka(const QString& broj);

} // namespace vrk::banking
