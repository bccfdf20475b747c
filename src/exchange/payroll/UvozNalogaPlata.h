#pragma once
// The payroll platform's monthly journal order read into the automatic
// orders: the file chosen, checked against the open firm, year and code
// lists, an earlier import of the month replaced when the user may and
// wants to, and the order written in one transaction.  Nothing is written
// unless every check passed.

#include <QtCore/QString>
#include <QtCore/QVariantList>

namespace vrk::ado {
class Connection;
}

namespace modFinansijsko {

// The number of the order written; empty when the user cancelled, a check
// refused the file or the import failed.  mozeBrisati: the user's right to
// delete automatic orders, which decides whether an earlier import of the
// same month may be replaced.
QString UveziNalogPlata(vrk::ado::Connection& con, quintptr vlasnik, bool mozeBrisati);
// The same on a chosen file (the rest of the import after the dialog).
QString UveziNalogPlataIzFajla(vrk::ado::Connection& con, const QString& putanja, bool mozeBrisati);

// The file the user chooses, starting in the folder remembered last (the
// user's Downloads folder when it is gone); empty when cancelled.
QString OdaberiFajlNalogaPlata(quintptr vlasnik);

// The values of a command's "?" marks in order: texts stay texts, anything
// else becomes a 32-bit whole number.
QVariantList NapraviKomandu(const QVariantList& vrijednosti);

} // namespace modFinansijsko
