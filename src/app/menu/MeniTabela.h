#pragma once
// The table menu ("Tabela", also every grid's context menu) and the
// toolbar button "tabela": the shared grid tool acts on the grid that has
// the focus in the active form.

class QWidget;

namespace vrk {
class DataGrid;
}

namespace vrk::app {

// The command of mnuTabelaA by index.
void TabelaKomanda(int indeks);
// The toolbar button "tabela": binds a new tool to the active form's grid,
// or releases the tool when no grid has the focus there.
void DugmeTabelaKlik();
// The grid with the focus in the active child form (else in the active
// window); nullptr when the focus is not in a grid.
DataGrid* aktivniGrid();

} // namespace vrk::app
