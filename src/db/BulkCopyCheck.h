#pragma once
// The check of a received bulk-copy file before anything is emptied or
// loaded from it.  The server takes a binary copy that ends between two
// rows as complete, so a file cut short on its way would replace a table
// by part of it; and it stores NaN and infinities in numeric columns that
// no amount or quantity may hold.

#include "db/TableColumns.h"

#include <QtCore/QString>

namespace vrk::db {

// Reads the whole file against the columns of the table it is loaded into
// and answers what is wrong with it, or an empty text when it is whole:
// the header, every row with one field per column, the end marker and
// nothing after it; no NaN or infinity in a numeric column; a value in
// keyColumn (when given), which also names the row in the answer.
QString checkBulkCopyFile(const QString& path, const QList<TableColumn>& columns, const QString& keyColumn = {});

} // namespace vrk::db
