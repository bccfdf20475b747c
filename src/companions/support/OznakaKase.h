#pragma once
// What the till stand-in writes back once it has "printed" a till document's
// fiscal receipt: the sent mark at the start of the document's TekstPre,
// with the receipt's number and time, so the program locks the document.

#include <QtCore/QDateTime>
#include <QtCore/QString>

namespace vrk::ado {
class Connection;
}

namespace vrk::companions {

enum class IshodOznake { Oznacen, NePostoji, NijeProknjizen, VecPoslat, Greska };
// The log word of an outcome.
QString tekstIshoda(IshodOznake i);

// Marks the till document `broj` when it exists, is posted and carries no
// mark yet: "POSLATO NA KASU " + the receipt number and time, written by
// one bound UPDATE that checks the same again.  *oznaka gets the text.
IshodOznake oznaciPoslatoNaKasu(ado::Connection& c, qint32 broj, const QDateTime& vreme, QString* oznaka,
                                QString* greska);

} // namespace vrk::companions
