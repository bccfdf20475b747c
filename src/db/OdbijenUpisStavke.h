#pragma once
// A change of a line the user asked for that the table refused: another
// workstation changed or deleted the line meanwhile, or a key or a check of
// the table refused it.  The user is told so in the refusal's own words,
// the change is dropped and the lines are read again as stored, so that
// what the window shows is what is stored and nothing is lost unsaid.

#include <QtCore/QString>

namespace vrk::ado {
class Recordset;
} // namespace vrk::ado

namespace vrk::db {

// `lines` holds the refused change (its lastError() the refusal); `sta`
// says what was not done ("Količina nije dodata").  Afterwards `lines` has
// no pending change and shows the rows as stored.
void prijaviOdbijenUpisStavke(ado::Recordset& lines, const QString& sta);

} // namespace vrk::db
