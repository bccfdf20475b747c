#pragma once
// Named layouts of a DataGrid's columns kept in one file: a window stores
// the columns it was designed with and puts them back before it binds them
// to other fields.  One file holds many names; storing one leaves the
// others as they were.

#include <QtCore/QString>

namespace vrk {

class DataGrid;

// The columns (caption, data field, width, format, alignment, shown)
// stored under the name; false when the file cannot be written.
bool SacuvajIzgledGrida(const DataGrid& grid, const QString& fajl, const QString& ime);
// The grid's columns become those stored under the name (footers
// cleared); false, with the grid unchanged, when the file or the name is
// not there.
bool VratiIzgledGrida(DataGrid& grid, const QString& fajl, const QString& ime);

} // namespace vrk
