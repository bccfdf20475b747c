#pragma once
// A line of a production window's grid that lacks what its table cannot
// store it without (its product, its material, its cost kind) is refused in
// words before the grid writes it, the cursor on the cell to fill in.  The
// grid keeps the typed line with its other cells, so nothing typed is lost
// and no half line reaches the database's own refusal; Esc with no cell in
// its editor gives the line up, so a kept line never holds the window.

#include <initializer_list>

namespace vrk {
class DataGrid;
}

namespace vrk::production {

struct ObaveznaKolona
{
    int kolona;
    const char* poruka;
};

// The grid's line is refused at its write while one of the columns, looked
// at in the order given, is empty; the first such column's message is shown.
void odbijRedBez(DataGrid* g, std::initializer_list<ObaveznaKolona> kolone);

} // namespace vrk::production
