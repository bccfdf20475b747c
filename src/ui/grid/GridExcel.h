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

// The spreadsheet companion's format code of a column ("n2", "d" or empty):
// the caption rules, then a currency field (tipPolja 6) asks for "n2".
QString kodFormataNet(const QString& naslov, const QString& sopstveniFormat, int tipPolja);

// Writes the companion's data file: the captions, the rows as the grid
// shows them ("|" in a cell becomes "¦"), the title line and the format line,
// in UTF-8 with CR LF.  False with the reason in *greska when it cannot.
bool zapisiVrkcsv(const DataGrid* grid, vrk::ado::Recordset* rs, const QString& naslov, const QString& putanja,
                  QString* greska);

// "Export<dd_MM_yy_hh_mm_ss>.<nastavak>" for the moment given.
QString imeIzvoza(const QDateTime& kada, const QString& nastavak);

} // namespace vrk::grid
