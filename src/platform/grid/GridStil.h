#pragma once
// Styles a form gives a grid's rows and cells while they are drawn, and the
// tips of its cells.  The grid asks for every cell it shows, with the row's
// bookmark and the cell's state; a row style colours the whole row, a cell
// style (asked per column) goes over it.  Without a tip of the form's own a
// cell too narrow for its text shows the whole text as its tip.

#include <QtCore/QVariant>
#include <QtGui/QColor>

#include <functional>

namespace vrk {

class DataGrid;

struct StilCelije
{
    QColor pozadina;   // invalid: the grid's own
    QColor tekst;      // invalid: the grid's own
    bool podebljano = false;
};

enum class StanjeCelije {
    Obicno,      // any other row
    Tekuci,      // the current row
    Izmijenjen,  // the current row, changed and not yet written
};

// Answer true and fill the style to give the row or cell a style of its own.
using StilRedaFn = std::function<bool(const QVariant& bookmark, StanjeCelije stanje, StilCelije& stil)>;
using StilCelijeFn =
    std::function<bool(const QVariant& bookmark, int kolona, StanjeCelije stanje, StilCelije& stil)>;
// The tip of a cell; empty: the cell's whole text when it does not fit.
using OpisCelijeFn = std::function<QString(const QVariant& bookmark, int kolona)>;

// An empty function takes the style (or tip) off again.
void postaviStilReda(DataGrid* grid, StilRedaFn fn);
void postaviStilCelije(DataGrid* grid, StilCelijeFn fn);
void postaviOpisCelije(DataGrid* grid, OpisCelijeFn fn);

namespace gridstil {
// What the grid's model answers for a style or tip role; invalid when the
// form gives nothing of its own.
QVariant podatak(const DataGrid* grid, int red, int kolona, int role);
// The cell's whole text when the column is too narrow for it.
QVariant tipAkoNeStaje(const DataGrid* grid, int kolona, const QString& tekst);
} // namespace gridstil

} // namespace vrk
