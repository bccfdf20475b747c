/*
 * Runs the table menu's commands and the toolbar button on the grid that has the focus, mostly
 * through one tool held in MojModulGrid::cGrid(). The button replaces or releases that tool, while
 * a menu command reuses it, makes it when missing and rebinds it if needed.
 */
#include "app/menu/MeniTabela.h"

#include "core/registry/GlavniProzor.h"
#include "platform/grid/DataGrid.h"
#include "ui/grid/GridAlat.h"
#include "ui/grid/MojModulGrid.h"

#include <QtWidgets/QApplication>

namespace vrk::app {

DataGrid* aktivniGrid()
{
    QWidget* forma = aktivnaForma();
    if (!forma)
        forma = QApplication::activeWindow();
    if (!forma)
        return nullptr;
    // Qt's focusWidget() remembers the form's last focused child, so the grid is still found while
    // the form itself is not active.
    return DataGrid::fromWidget(forma->focusWidget());
}

void DugmeTabelaKlik()
{
    auto& alat = MojModulGrid::cGrid();
    // The button requires an active child form; the fallback to the active window serves the menu
    // only.
    DataGrid* grid = aktivnaForma() ? aktivniGrid() : nullptr;
    if (!grid) {
        alat.reset();
        return;
    }
    alat = GridAlat::napravi();
    if (alat)
        alat->setGrdTabela(grid);
}

void TabelaKomanda(int indeks)
{
    DataGrid* grid = aktivniGrid();
    if (!grid)
        return;
    // Index 4 passes true and 3 false. Filtering is settled before any tool is created.
    if (indeks == 3 || indeks == 4) {
        MojModulGrid::UkljuciFilterGrida(indeks == 4, grid);
        return;
    }
    auto& alat = MojModulGrid::cGrid();
    if (!alat)
        alat = GridAlat::napravi();
    if (!alat) {
        // No grid tool in this program: the grid moves by itself.
        if (indeks == 0)
            grid->moveFirst();
        else if (indeks == 1)
            grid->moveLast();
        else if (indeks == 2)
            MojModulGrid::BrisiRedAktivnogGrida();
        return;
    }
    // A tool left bound to a grid of a form the user has left acts on the
    // grid in front of him instead.
    if (alat->grdTabela() != grid)
        alat->setGrdTabela(grid);
    switch (indeks) {
    case 0: alat->MoveFirst(); break;
    case 1: alat->MoveLast(); break;
    case 2: alat->Delete(); break;
    case 6: alat->Sort(QStringLiteral("ASC")); break;
    case 7: alat->Sort(QStringLiteral("DESC")); break;
    case 9: alat->Stampa(QString()); break;
    case 10: alat->ExportUExcel(QString()); break;
    case 11: alat->ExportUooCalc(QString()); break;
    case 12: alat->ExportUHtml(); break;
    case 13: alat->MultiSelekt(); break;
    case 14: alat->CopytoClipp(); break;
    // An index without a case, such as 5, runs no command, though the tool is already bound.
    default: break;
    }
}

} // namespace vrk::app
