#pragma once
// What the exports read of a grid: its visible columns in display order,
// and its rows as the grid holds them, cell by visible position.

#include <QtCore/QList>
#include <QtCore/QVariant>

#include <vector>

namespace vrk {
class DataGrid;
}

namespace vrk::grid {

// Indexes of the grid's visible columns, in display order.
QList<int> vidljiveKolone(const DataGrid* grid);

// One row of the grid's view model over the given columns.  A column whose
// kaoTekst entry is set takes the text as the grid shows it; the others
// their value, so numbers and dates stay numbers and dates.
std::vector<QVariant> redGrida(const DataGrid* grid, int red, const QList<int>& kolone,
                               const std::vector<bool>& kaoTekst);

// Every row of the grid, as redGrida reads each.
std::vector<std::vector<QVariant>> redoviGrida(const DataGrid* grid, const QList<int>& kolone,
                                               const std::vector<bool>& kaoTekst);

} // namespace vrk::grid
