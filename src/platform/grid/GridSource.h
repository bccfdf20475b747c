#pragma once
// What the grid asks of the model it shows beyond Qt's item-model calls:
// writing and dropping a row's changes, adding and deleting rows, the last
// error.  A recordset's model is served through its recordset; any other
// model through submit(), revert(), insertRows() and removeRows().

#include <QtCore/QString>
#include <QtCore/QVariant>

class QAbstractItemModel;

namespace vrk::ado {
class Recordset;
}

namespace vrk::gridsource {

// The recordset behind a model, nullptr for other models.
ado::Recordset* recordsetOf(const QAbstractItemModel* model);
// A value of the field type (ado::DataType) standing for its kind of
// value and its width: a short 0, 0, a long 0, 0.0, an empty amount, a
// date, an empty text.
QVariant sampleOfType(int type);
// That value for a column of the model: the recordset field's; invalid for
// other models, whose cells carry their own types.
QVariant sampleOf(const QAbstractItemModel* model, int column);
bool submit(QAbstractItemModel* model);
void revert(QAbstractItemModel* model);
// Appends an empty row; its row number, -1 when the model refused.
int appendRow(QAbstractItemModel* model);
bool removeRow(QAbstractItemModel* model, int row);
// The model's last error: a recordset's, or the properties "errorNumber"
// and "errorText" of other models; -1 and empty text when none is known.
int lastErrorNumber(const QAbstractItemModel* model);
QString lastErrorText(const QAbstractItemModel* model);
// The field the database refused a row without (a column that must hold
// a value), as the database names it; empty for any other error.
QString missingRequiredField(const QAbstractItemModel* model);
// The SQL state the database reported with it ("23000" a duplicate key),
// or the property "sqlState" of other models; empty when none is known.
QString lastErrorState(const QAbstractItemModel* model);

} // namespace vrk::gridsource
