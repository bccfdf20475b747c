#pragma once
// Item-data roles a model may offer to the data grid beyond Qt's own.

#include <QtCore/Qt>

namespace vrk {

enum GridRole : int {
    // Horizontal header data: the field name a column binds to by DataField
    // (models that do not offer it are matched by their header text).
    FieldNameRole = Qt::UserRole + 400,
    // Item data: the bookmark of the row (a value the row's model can move
    // to again); without it the row number serves.  The recordset model
    // answers the same role.
    BookmarkRole = Qt::UserRole + 1,
    // Item data: a value of the type the cell's field holds, standing for
    // its kind of value, so that text typed where the cell has no value of
    // its own (the new-row line, a NULL) converts as the field's text does.
    FieldSampleRole = Qt::UserRole + 401,
};

} // namespace vrk
