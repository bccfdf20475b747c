#pragma once
// Merging of equal cells: a column in merge mode 1 shows a run of adjacent
// rows with the same text as one cell (the text on the run's first row
// only, no lines between).  Mode 0 shows every cell.

namespace vrk {

class DataGrid;

void postaviSpajanje(DataGrid* grid, int column, int mode);
int spajanje(const DataGrid* grid, int column);

} // namespace vrk
