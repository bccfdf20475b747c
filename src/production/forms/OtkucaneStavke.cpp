#include "production/forms/OtkucaneStavke.h"

#include "platform/grid/DataGrid.h"

namespace vrk::production {

bool upisiOtkucaneStavke(std::initializer_list<DataGrid*> grids)
{
    // A new line the grid started with nothing typed in it holds nothing
    // to keep, and is not written.
    for (DataGrid* g : grids)
        if (g && g->model() && (g->isEditing() || g->isRowChanged()) && !g->commitPendingEdit())
            return false;
    return true;
}

} // namespace vrk::production
