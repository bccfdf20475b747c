/*
 * Keeps a column's settings and passes each change made here to the owning grid, with one flag for
 * cell data and one for the heading. The column stores neither its position nor its cell values:
 * both are looked up on request, the values in the grid's view model at the current row.
 */
#include "platform/grid/DataGridColumn.h"
#include "platform/grid/DataGrid.h"

#include <QtCore/QAbstractItemModel>

namespace vrk {

// Compares pointers on each call, so the answer stays right after columns are inserted or removed;
// -1 when the grid does not list this column.
int DataGridColumn::index() const
{
    for (int i = 0; i < m_grid->columnCount(); ++i)
        if (m_grid->column(i) == this)
            return i;
    return -1;
}

void DataGridColumn::changed(bool data, bool header)
{
    m_grid->columnChanged(this, data, header);
}

void DataGridColumn::setCaption(const QString& caption)
{
    m_caption = caption;
    changed(false, true);
}

void DataGridColumn::setDataField(const QString& field)
{
    // A column without a name of its own answers to its data field, so this also changes what
    // name() returns.
    m_dataField = field;
    changed(true, true);
}

void DataGridColumn::setWidth(int twips)
{
    // Negative widths become 0: setWidth(-20) stores 0.
    m_width = std::max(0, twips);
    changed(false);
}

void DataGridColumn::autoSize()
{
    m_grid->autoSizeColumn(index());
}

void DataGridColumn::setNumberFormat(const QString& format)
{
    m_numberFormat = format;
    changed(true);
}

void DataGridColumn::setEditMask(const QString& mask)
{
    m_editMask = mask;
    changed(true);
}

void DataGridColumn::setAlignment(int alignment)
{
    m_alignment = alignment;
    changed(true);
}

void DataGridColumn::setVisible(bool visible)
{
    m_visible = visible;
    changed(false);
}

void DataGridColumn::setLocked(bool locked)
{
    m_locked = locked;
    changed(true);
}

void DataGridColumn::setFooterText(const QString& text)
{
    m_footerText = text;
    changed(false);
}

void DataGridColumn::setFooterBackColor(const QColor& color)
{
    m_footerBackColor = color;
    changed(false);
}

void DataGridColumn::setFilterText(const QString& text)
{
    m_filterText = text;
    changed(false);
}

void DataGridColumn::setValueItems(const QList<ValueItem>& items, bool translate)
{
    // Both are set before the single notification, so the grid never sees the new items with the
    // old translate flag.
    m_valueItems = items;
    m_translate = translate;
    changed(true);
}

void DataGridColumn::setCheckBox(bool on)
{
    m_checkBox = on;
    changed(true);
}

void DataGridColumn::setButton(bool on)
{
    m_button = on;
    changed(false);
}

QFont DataGridColumn::font() const
{
    // Until setFont is called the grid's font is read anew each time, so a later change of it is
    // followed.
    return m_font ? *m_font : m_grid->font();
}

void DataGridColumn::setFont(const QFont& font)
{
    m_font = font;
    changed(true, true);
}

void DataGridColumn::setBackColor(const QColor& color)
{
    m_backColor = color;
    changed(true);
}

void DataGridColumn::setForeColor(const QColor& color)
{
    m_foreColor = color;
    changed(true);
}

void DataGridColumn::setHeadBackColor(const QColor& color)
{
    m_headBackColor = color;
    changed(false, true);
}

void DataGridColumn::setHeadForeColor(const QColor& color)
{
    m_headForeColor = color;
    changed(false, true);
}

QVariant DataGridColumn::value() const
{
    const int i = index();
    const QAbstractItemModel* m = m_grid->viewModel();
    return m->index(m_grid->currentRow(), i).data(Qt::EditRole);
}

bool DataGridColumn::setValue(const QVariant& value)
{
    QAbstractItemModel* m = m_grid->viewModel();
    // False when the model did not take the value.
    return m->setData(m->index(m_grid->currentRow(), index()), value, Qt::EditRole);
}

QString DataGridColumn::text() const
{
    const QAbstractItemModel* m = m_grid->viewModel();
    return m->index(m_grid->currentRow(), index()).data(Qt::DisplayRole).toString();
}

} // namespace vrk
