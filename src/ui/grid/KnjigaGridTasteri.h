#pragma once
// The keyboard of the book grids, one scheme for every book: F9 and Ctrl+S
// sum again, F11 chooses and saves the grid's font, Ctrl+F shows the filter
// bar, Ctrl+P previews the grid's print, the keypad plus goes to the
// new-row line (and no "+" is ever typed into a cell), Ctrl with the keypad
// minus deletes the current row.  Esc stays with the form: it first drops
// the row's unsaved changes and only then closes.

#include <QtCore/QString>

#include <functional>

class QObject;

namespace vrk {
class DataGrid;
}

namespace MojModulGrid {

struct KnjigaTasteri
{
    std::function<void()> zbir;      // F9, Ctrl+S
    std::function<void()> filter;    // Ctrl+F
    QString naslovStampe;            // Ctrl+P (no print when empty)
    bool ctrlS = true;               // Ctrl+S sums as well
};

// Connects the scheme to the grid for as long as vlasnik lives.
void PoveziTastereKnjige(vrk::DataGrid* grid, QObject* vlasnik, const KnjigaTasteri& tasteri);

} // namespace MojModulGrid
