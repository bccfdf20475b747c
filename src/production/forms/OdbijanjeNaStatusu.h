#pragma once
// The words a production window's checks put on the status bar when they
// refuse a cell or a box ("Neispravna šifra materijala", "Količina se mora
// uneti", "Unesite poručenu količinu", ...) hold only while the refusal
// does.  Once the cell or box is left holding a value it takes (mended,
// typed back as it stood, undone with Esc) or the window shows another
// record, they go; other words there (an item's or a location's name, a
// posting's report) stay.

#include <QtCore/QStringList>

namespace vrk {
class DataGrid;
}

namespace vrk::production {

// The words a product without a usable norm is told in, its code after them.
inline constexpr char kBezNorme[] = "Neispravna definicija normativa za artikal";

// Clears the status bar when it shows one of the production windows'
// refusals, or one of `dodatne` (words a window refuses with in one place
// and says otherwise elsewhere).
void skiniOdbijanje(const QStringList& dodatne = {});

// A move of g's cursor, a cell undone or a value taken clears a refusal
// said of g's cells.  Connected once per grid whatever the number of calls.
void skidajOdbijanjaGrida(DataGrid* g, const QStringList& dodatne = {});

} // namespace vrk::production
