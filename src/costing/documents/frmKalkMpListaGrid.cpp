// The costing list's own reactions: a double-click switches changing and
// deleting rows in the list (never beyond the user's rights), a changed row
// is written only when the user confirms it, and deleting a row is the
// editor's delete request.
#include "costing/documents/frmKalkMp.h"

#include "platform/dialogs/MessageService.h"
#include "platform/grid/DataGrid.h"
#include "ui/dialogs/PrikaziPoruku.h"

namespace vrk::costing {

void frmKalkMp::poveziListu()
{
    if (m_listaPovezana || !grid)
        return;
    m_listaPovezana = true;
    connect(grid, &DataGrid::doubleClicked, this, [this] {
        grid->setAllowUpdate(!grid->allowUpdate() && bNivo2);
        grid->setAllowDelete(!grid->allowDelete() && bNivo4);
    });
    connect(grid, &DataGrid::beforeUpdate, this, [](bool* odustani) {
        if (MojModul::PrikaziPoruku(QStringLiteral("Upis izmena"), MsgYesNo | MsgQuestion) == MsgNo)
            *odustani = true;
    });
    connect(grid, &DataGrid::beforeDelete, this, [this](bool* odustani) {
        // The request removes the costing with its lines and books, or
        // keeps it; the list row itself is never removed on its own.
        *odustani = true;
        BrisiKalkulaciju();
    });
}

} // namespace vrk::costing
