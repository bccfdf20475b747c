#pragma once
// The shared grid tool (cGrid) as the grid utilities and the browse window
// drive it: bound to one grid and its recordset, it toggles the filter bar
// (filter or find mode), deletes rows, prints and exports.  The tool itself
// registers a maker at start; without one the utilities leave cGrid empty.

#include <functional>
#include <memory>

class QString;

namespace vrk {
class DataGrid;
namespace ado {
class Recordset;
}
}

class GridAlat
{
public:
    virtual ~GridAlat() = default;
    // The recordset the tool works on; set before binding to choose it.
    virtual void setRsGrid(vrk::ado::Recordset* rs) = 0;
    // Binds the tool to a grid (nullptr releases it).
    virtual void setGrdTabela(vrk::DataGrid* grid) = 0;
    virtual vrk::DataGrid* grdTabela() const = 0;
    virtual void setBTrazi(bool find) = 0;
    virtual void FilterBar() = 0;
    virtual void Delete() = 0;
    virtual void Stampa(const QString& naslov) = 0;
    virtual void ExportUExcel(const QString& naslov) = 0;
    // The commands of the main window's table menu.
    virtual void MoveFirst() = 0;
    virtual void MoveLast() = 0;
    // smer "ASC" or "DESC": the grid's current column.
    virtual void Sort(const QString& smer) = 0;
    virtual void ExportUooCalc(const QString& naslov) = 0;
    virtual void ExportUHtml() = 0;
    // Lets the user select rows by a condition; True when any were selected.
    virtual bool MultiSelekt() = 0;
    // The selected cells to the clipboard.
    virtual void CopytoClipp() = 0;

    using Maker = std::function<std::unique_ptr<GridAlat>()>;
    // Installed by the grid tool at start (nullptr removes it).
    static void postaviProizvodjaca(Maker maker);
    static std::unique_ptr<GridAlat> napravi();
};

namespace MojModulGrid {
// The shared tool the main window's table menu and toolbar act on.
std::unique_ptr<GridAlat>& cGrid();
}
