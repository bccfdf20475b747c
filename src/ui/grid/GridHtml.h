#pragma once
// A grid written as an HTML table: the visible columns with their
// captions, every row as the grid shows it, text escaped, UTF-8.

#include <QtCore/QString>

namespace vrk {
class DataGrid;
}

namespace vrk::grid {

QString htmlTabele(const DataGrid* grid);
// Writes it to the file, replacing it; false when the file was not written.
bool zapisiHtmlTabele(const DataGrid* grid, const QString& putanja);

} // namespace vrk::grid
