#pragma once
// Printing a grid as a plain paged table belongs to the report window,
// which lives in a library above the grids: it installs its printer here at
// start, and the grid tool hands every print over through it.  Without one
// (a test, a program without reports) printing does nothing.

#include <QtCore/QString>

#include <functional>

namespace vrk {
class DataGrid;
}

namespace MojModulGrid {

// tabela: the grid as shown; naslov: the title; ekran: preview on screen
// rather than straight to the printer; orjentacija: 1 landscape, 0
// portrait; opisDokumenta: a line under the title (may be empty).
using StampacTabele = std::function<void(vrk::DataGrid* tabela, const QString& naslov, bool ekran,
                                         int orjentacija, const QString& opisDokumenta)>;

// nullptr removes it.
void postaviStampacTabele(StampacTabele stampac);
bool imaStampacTabele();
// Hands the print over; false when no printer is installed.
bool StampajTabelu(vrk::DataGrid* tabela, const QString& naslov, bool ekran, int orjentacija,
                   const QString& opisDokumenta);

} // namespace MojModulGrid
