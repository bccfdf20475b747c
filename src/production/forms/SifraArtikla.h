#pragma once
// An item's code as the production windows take it: the item's id, a whole
// number, of an item the code list holds.  What cannot be one (letters, a
// number no item has) is refused where it is typed: the window's own words
// on the status bar, and a box that names what was typed; the cell or box
// keeps its text to be mended, and nothing is stored or looked up under a
// code of 0.

#include <QtCore/QString>

#include <optional>

namespace vrk {
class DataGrid;
}

namespace vrk::production {

// The id the text names, 0 for an empty text (left to the line's own
// check); nothing after the refusal was told.  `neispravna` is the
// window's own words for a wrong code ("Neispravna šifra materijala"),
// the message's beginning.  The shared item object is left on the item
// found.
// With `uKutiji` false only the status bar tells it.
std::optional<qint32> procitajSifruArtikla(const QString& tekst, const QString& neispravna,
                                           const QString& naslov = QString(), bool uKutiji = true);

// The refusal's words for a text that is no item's code.
QString porukaNeispravneSifre(const QString& neispravna, const QString& tekst);

// Letters typed over a code the grid's column already holds are refused by
// the grid itself (the field takes whole numbers) before any check of the
// window's: in column `kolona` of g that refusal is told in these words
// instead of the grid's general ones.
void recimoNeispravnuSifru(DataGrid* g, int kolona, const QString& neispravna);

// Column `kolona` of g takes an item's code: checked as it is typed
// (procitajSifruArtikla), letters over a stored code told the same way.
void kolonaSifreArtikla(DataGrid* g, int kolona, const QString& neispravna);

} // namespace vrk::production
