#pragma once
// The warehouse a material line issues from is a location of the book: a
// line naming one the location list does not hold is refused in words at
// its write, the cursor on its warehouse, so no requisition is ever made
// for a place that keeps no stock.  A line with no warehouse passes here
// (the order's materials warehouse stands in for it when the norm is
// exploded, or the line's own check asks for it).

#include <QtCore/QString>

namespace vrk {
class DataGrid;
namespace ado {
class Connection;
}
}

namespace vrk::production {

// Whether `sifra` names a location of the book; false for an empty code.
bool postojiMagacin(ado::Connection* con, const QString& sifra);

// g's line is refused at its write while column `kolona` names a
// warehouse no location has.
void odbijNepostojeciMagacinReda(DataGrid* g, int kolona, ado::Connection* con);

} // namespace vrk::production
