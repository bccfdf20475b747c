#pragma once
// The production windows whose lines no record navigator holds (the norm
// and composition editors, the day's orders) keep what is typed in them by
// the rule of every window with lines: the line being typed is written
// before what would leave it (another product or list, a print, a
// calculation, a button that acts on the line, the window's closing).

#include <initializer_list>

namespace vrk {
class DataGrid;
}

namespace vrk::production {

// Writes the line being typed in each grid (a cell in its editor, a changed
// line).  False, with the grid's or the form's reason shown and the keyboard
// in that grid, when one is refused: the line then stays as typed and the
// caller does not go on.
bool upisiOtkucaneStavke(std::initializer_list<DataGrid*> grids);

} // namespace vrk::production
