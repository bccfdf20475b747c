/*
 * Merge modes live in a list, indexed by column, in a dynamic property of the grid itself.
 */
#include "platform/grid/GridMerge.h"

#include "platform/grid/DataGrid.h"

#include <QtCore/QVariant>
#include <QtWidgets/QTableView>

namespace vrk {

namespace {
const char* const kSvojstvo = "vrkSpajanje";
}

void postaviSpajanje(DataGrid* grid, int column, int mode)
{
    if (!grid || column < 0)
        return;
    QVariantList modovi = grid->property(kSvojstvo).toList();
    // Setting column 3 on an empty list first pads it to four zeros.
    while (modovi.size() <= column)
        modovi << 0;
    modovi[column] = mode;
    grid->setProperty(kSvojstvo, modovi);
    grid->view()->viewport()->update();
}

int spajanje(const DataGrid* grid, int column)
{
    if (!grid || column < 0)
        return 0;
    // A column past the list's end reads as 0.
    return grid->property(kSvojstvo).toList().value(column).toInt();
}

} // namespace vrk
