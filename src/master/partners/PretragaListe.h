#pragma once
// The incremental search of the country and place pickers: the first row
// whose column begins with the typed text (letters in any case), else the
// first row.

#include <QtCore/QString>

namespace vrk::ado {
class Recordset;
}

namespace vrk::master {

void traziPocetak(ado::Recordset* rs, const QString& kolona, const QString& tekst);

} // namespace vrk::master
