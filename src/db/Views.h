#pragma once
// Views made by the program just before it reads them, and the columns two
// tables share for copying rows with one INSERT ... SELECT.

#include <QtCore/QString>

namespace vrk::ado {
class Connection;
}

namespace ModSQLBuild {

// Creates the view, replacing one of that name (none: the working
// connection).  Nothing is reported: a view whose SELECT fails is simply
// missing afterwards, and the caller's query on it fails there.  The answer
// says whether the view stands.
bool KreirajView(const QString& ime, const QString& selectTekst, vrk::ado::Connection* konekcija = nullptr);

// The columns of the second table, in its order, that the first table has
// under exactly the same name, leaving out counters, binary row stamps and
// "upsize_ts": ' "A", "B"' (a blank before the first).  Empty when none
// qualifies or a table cannot be read.  Both tables are in the working
// database.
QString ZajednickeKolone(const QString& prvaTabela, const QString& drugaTabela);

} // namespace ModSQLBuild
