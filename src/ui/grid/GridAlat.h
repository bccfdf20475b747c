#pragma once
// The grid tool (clsGrid) as the main window's table menu, the grid
// utilities and the list forms drive it: bound to one grid and its
// recordset, it keeps the filter bar (filter or find mode), moves to the
// first and last row, sorts, deletes rows, prints, exports, selects rows by
// criteria and copies cells.  The tool registers its maker at start; without
// one the utilities leave cGrid empty.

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
    // Find mode: the filter bar moves to the first matching row instead of filtering.
    virtual bool bTrazi() const = 0;
    virtual void setBTrazi(bool find) = 0;
    // The recordset the tool works on; set before binding to choose it.
    virtual vrk::ado::Recordset* rsGrid() const = 0;
    virtual void setRsGrid(vrk::ado::Recordset* rs) = 0;
    // The filter bar's condition as a WHERE condition of the working
    // database ("" when no column has one).
    virtual QString FilterStr() = 0;
    // Binds the tool to a grid (nullptr releases it).
    virtual void setGrdTabela(vrk::DataGrid* grid) = 0;
    virtual vrk::DataGrid* grdTabela() const = 0;
    // Applies the filter bar's content.
    virtual void FilterChange() = 0;
    // The commands of the main window's table menu.
    virtual void MoveFirst() = 0;
    virtual void MoveLast() = 0;
    virtual void Delete() = 0;
    virtual void FilterBar() = 0;
    // smer "ASC" or "DESC": the grid's current column.
    virtual void Sort(const QString& smer) = 0;
    virtual void Stampa(const QString& naslov) = 0;
    virtual void ExportUHtml() = 0;
    virtual void ExportUExcel(const QString& naslov) = 0;
    virtual void ExportUExcelNet(const QString& naslov, const QString& netPrg) = 0;
    virtual void ExportUooCalc(const QString& naslov) = 0;
    // orjentacija 1 landscape, 0 portrait.
    virtual void gStampaGrida(vrk::DataGrid* tabela, const QString& naslov, bool ekran, int orjentacija,
                              const QString& opisDokumenta) = 0;
    // Lets the user select rows by a condition; True when the rows were
    // selected or filtered.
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
