#pragma once
// What the day overviews of the presale and receiving windows share: the
// layout and totals of a day view in grid2, and the table of differences
// their reconciliation with the web database fills.

#include <QtCore/QString>
#include <memory>

namespace vrk {
class DataGrid;
namespace ado {
class Recordset;
}
}

namespace vrk::commercial {

// The day view's layout in the grid it is bound to: the widths of
// positions 0 and 3 to 8, amounts from 6 on as "0.00", the totals of
// Iznos and IznosBez under 6 and 7 (with `iznosi`), and the row count
// under 0.  The totals are read on a clone, so the grid's row stays.
void rasporediPregledDana(DataGrid& grid, ado::Recordset& rs, bool iznosi = true);

// The reconciliation's result, open and empty: Ok, the key (`kljuc`, text
// of 20), Partner, NazivFirme, Iznos, IznosPr, Razlika, Status.
std::unique_ptr<ado::Recordset> tabelaRazlika(const QString& kljuc);

} // namespace vrk::commercial
