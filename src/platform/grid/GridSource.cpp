#include "platform/grid/GridSource.h"
#include "platform/ado/Recordset.h"
#include "platform/ado/RecordsetModel.h"
#include "platform/grid/GridRoles.h"

namespace vrk::gridsource {

static_assert(int(BookmarkRole) == int(ado::RecordsetModel::BookmarkRole),
              "grids read bookmarks with the recordset model's role");

ado::Recordset* recordsetOf(const QAbstractItemModel* model)
{
    const auto* rm = qobject_cast<const ado::RecordsetModel*>(model);
    return rm ? rm->recordset() : nullptr;
}

bool submit(QAbstractItemModel* model)
{
    if (!model)
        return true;
    if (ado::Recordset* rs = recordsetOf(model))
        return rs->editMode() == ado::EditMode::None || rs->update();
    return model->submit();
}

void revert(QAbstractItemModel* model)
{
    if (!model)
        return;
    if (ado::Recordset* rs = recordsetOf(model)) {
        if (rs->editMode() != ado::EditMode::None)
            rs->cancelUpdate();
        return;
    }
    model->revert();
}

int appendRow(QAbstractItemModel* model)
{
    if (!model)
        return -1;
    if (ado::Recordset* rs = recordsetOf(model)) {
        if (!rs->addNew())
            return -1;
        return int(rs->positionOf(rs->bookmark()));
    }
    const int row = model->rowCount();
    return model->insertRows(row, 1) ? row : -1;
}

bool removeRow(QAbstractItemModel* model, int row)
{
    if (!model)
        return false;
    if (ado::Recordset* rs = recordsetOf(model)) {
        if (!rs->setBookmark(rs->bookmarkAt(row)))
            return false;
        return rs->deleteRow();
    }
    return model->removeRows(row, 1);
}

int lastErrorNumber(const QAbstractItemModel* model)
{
    if (const ado::Recordset* rs = recordsetOf(model))
        return rs->lastError().isError() ? rs->lastError().number : -1;
    const QVariant n = model ? model->property("errorNumber") : QVariant();
    return n.isValid() ? n.toInt() : -1;
}

QString lastErrorText(const QAbstractItemModel* model)
{
    if (const ado::Recordset* rs = recordsetOf(model))
        return rs->lastError().description;
    return model ? model->property("errorText").toString() : QString();
}

} // namespace vrk::gridsource
