#pragma once
// The spreadsheet sheet of a grid: the firm's rows, the title, the visible
// columns in display order with the format each caption and field call for,
// and the rows in grid order.

#include "ui/export/XlsxIzvoz.h"

namespace vrk {
class DataGrid;
namespace ado { class Recordset; }
}

namespace vrk::grid {

// naslov: the title as the caller gave it; an empty one takes the grid's caption.
vrk::izvoz::XlsxList xlsxListGrida(const DataGrid* grid, vrk::ado::Recordset* rs, const QString& naslov);

// "Export<dd_MM_yy_hh_mm_ss>.<nastavak>" for the moment given.
QString imeIzvoza(const QDateTime& kada, const QString& nastavak);

} // namespace vrk::grid
