#pragma once
// Small grid services the list and document forms call around their grids:
// the filter bar through a fresh shared grid tool, deleting the active
// grid's row, column widths, per-control fonts, the article-code column and
// the selected rows as recordset bookmarks.

#include <QtCore/QVariant>
#include <functional>

class QFont;
class QWidget;

namespace vrk {
class DataGrid;
class DataGridColumn;
namespace ado {
class Recordset;
}
}

namespace MojModulGrid {

// Replaces cGrid by a new tool bound to the grid (and rs when given), sets
// its find mode and toggles the filter bar.  grid may be any control: one
// that is no DataGrid, without a recordset, leaves the new tool unbound.
void UkljuciFilterGrida(bool bTrazi, QWidget* grid, vrk::ado::Recordset* rs = nullptr);
void UkljuciFilterGridaTrazi(QWidget* grid, vrk::ado::Recordset* rs = nullptr);
// Deletes the current (or selected) rows of the grid that has the focus.
void BrisiRedAktivnogGrida();
// Sizes every column to the values of the rows shown.
void PodesiSirineKolona(vrk::DataGrid* grid);
// Choose: the user picks a font for the control, which is applied and saved
// in the section "Font " + the control's name; else the saved font is
// applied (a control without one keeps its font).
void PostaviFontKontrole(QWidget* control, bool choose);
// The font dialog the choice uses (the platform's by default; tests set one).
using FontChooser = std::function<bool(QFont& font)>;
void postaviIzborFonta(FontChooser chooser);
// The article-code column for the configured code mode.
void PostaviKolonuArtikla(vrk::DataGridColumn* column, bool formatOnly);
// Bookmarks of rs for the grid's selected rows, in the grid's order.
QVariantList DajSelektovaneRedove(vrk::ado::Recordset* rs, vrk::DataGrid* grid);

// Prints the grid as it lays itself out, black on white, titled naslov on
// every page and in the preview, "Strana \p od \P" under each page:
// pregled shows the preview window (the user prints from it), else it
// prints at once; kopije above 0 sets the copies.  The grid's colours and
// fonts come back as they were, also when printing fails.
void StampajGrid(vrk::DataGrid* grid, const QString& naslov, bool pregled, qint16& kopije);

} // namespace MojModulGrid
