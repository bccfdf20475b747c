#pragma once
// Whether a till document's day is already in the books through the
// shop's daily takings: a sale they carry among their own amounts reached
// the ledger, the output book and the return with their posting, and a
// posting of that day again is refused, so nothing is added to the day,
// no line of such a sale is changed and no such sale is deleted.  The sale
// is undone or corrected by a return on a later day instead, as any retail
// return.  A day whose state cannot be read is closed for the purpose of
// refusing: a failed read never lets a write go ahead.

#include <QtCore/QDate>
#include <QtCore/QString>

namespace vrk::ado {
class Connection;
}

namespace vrk::retail::kasa {

// What is about to be done to a document of the day.
enum class Radnja { Novi, Izmena, Brisanje };

struct StanjeDana
{
    enum Stanje { Otvoren, Proknjizen, Nepoznat };
    Stanje stanje = Otvoren;
    QString dan;     // "dd.MM.yy obj.02"
    QString greska;  // the database's text when the read failed
    bool zatvoren() const { return stanje != Otvoren; }
};

// The day of a shop: posted when its takings key has lines in an automatic
// order or the general ledger, or a row in the output book.
StanjeDana stanjeDana(ado::Connection& con, const QString& objekat, const QDate& datum);
// The day of an existing document, when the takings count the document
// among their own amounts (a sale the till posts to the ledger itself, or
// a type the takings leave out, is open whatever its day).
StanjeDana stanjeDokumenta(ado::Connection& con, qint32 broj);

// The refusal of the action on a closed day, in the user's words.
QString porukaZatvorenogDana(Radnja radnja, const StanjeDana& s);
// The refusal shown for deleting a document of a posted day.
QString porukaProknjizenogPazara(const QString& dan);

// Shows the refusal and answers false when the day is closed; true when
// the action may go on.
bool danDozvoljava(const StanjeDana& s, Radnja radnja);

} // namespace vrk::retail::kasa
