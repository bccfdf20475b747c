#include "platform/grid/GridProxyModel.h"
#include "platform/grid/DataGrid.h"
#include "platform/grid/DataGridColumn.h"
#include "platform/grid/GridDelegate.h"
#include "platform/grid/GridFormat.h"
#include "platform/grid/GridSource.h"
#include "platform/grid/GridStil.h"
#include "platform/grid/GridRoles.h"
#include "platform/widgets/InputMask.h"

#include <QtWidgets/QTableView>
#include <utility>

namespace vrk {

GridProxyModel::GridProxyModel(DataGrid* grid) : QAbstractTableModel(grid), m_grid(grid) {}

void GridProxyModel::setSourceModel(QAbstractItemModel* source)
{
    beginResetModel();
    if (m_source)
        disconnect(m_source, nullptr, this, nullptr);
    m_source = source;
    if (m_source)
        connectSource();
    remap();
    endResetModel();
}

void GridProxyModel::connectSource()
{
    QAbstractItemModel* s = m_source;
    connect(s, &QAbstractItemModel::dataChanged, this,
            [this](const QModelIndex& tl, const QModelIndex& br, const QList<int>& roles) {
                const int cols = columnCount();
                if (cols > 0)
                    emit dataChanged(index(tl.row(), 0), index(br.row(), cols - 1), roles);
            });
    connect(s, &QAbstractItemModel::headerDataChanged, this,
            [this](Qt::Orientation o, int first, int last) {
                if (o == Qt::Vertical) {
                    emit headerDataChanged(o, first, last);
                    return;
                }
                remap();
                if (columnCount() > 0)
                    emit dataChanged(index(0, 0), index(std::max(0, rowCount() - 1), columnCount() - 1));
            });
    // The row that the first value typed on the new-row line adds takes
    // the line's place: the view's cursor and the cell editor stay where
    // they are, on the row being typed, and a new line follows it.  Shown
    // as an insertion at the line's own place, the line and the editor on
    // it would move down under the cursor, and the value typed next would
    // go into a cell the cursor no longer stands on.
    connect(s, &QAbstractItemModel::rowsAboutToBeInserted, this, [this](const QModelIndex& p, int f, int l) {
        if (p.isValid())
            return;
        // So does a row the form adds itself while the line's first value
        // is being handed over from its editor.
        const bool fromLine = m_appending || m_grid->editingRow() == f;
        m_lineTakenAt = fromLine && m_addNew && f == l && f == sourceRowCount() ? f : -1;
        if (m_lineTakenAt >= 0)
            beginInsertRows({}, f + 1, f + 1);
        else
            beginInsertRows({}, f, l);
    });
    connect(s, &QAbstractItemModel::rowsInserted, this, [this](const QModelIndex& p) {
        if (p.isValid())
            return;
        endInsertRows();
        const int row = std::exchange(m_lineTakenAt, -1);
        if (row >= 0 && columnCount() > 0) {
            emit dataChanged(index(row, 0), index(row, columnCount() - 1));
            emit headerDataChanged(Qt::Vertical, row, row + 1);
        }
    });
    connect(s, &QAbstractItemModel::rowsAboutToBeRemoved, this,
            [this](const QModelIndex& p, int f, int l) { if (!p.isValid()) beginRemoveRows({}, f, l); });
    connect(s, &QAbstractItemModel::rowsRemoved, this,
            [this](const QModelIndex& p) { if (!p.isValid()) endRemoveRows(); });
    connect(s, &QAbstractItemModel::rowsAboutToBeMoved, this,
            [this](const QModelIndex&, int f, int l, const QModelIndex&, int d) { beginMoveRows({}, f, l, {}, d); });
    connect(s, &QAbstractItemModel::rowsMoved, this, [this] { endMoveRows(); });
    // Field changes of the model re-bind the columns.
    auto begin = [this] { beginResetModel(); };
    auto end = [this] { remap(); endResetModel(); };
    connect(s, &QAbstractItemModel::columnsAboutToBeInserted, this, begin);
    connect(s, &QAbstractItemModel::columnsInserted, this, end);
    connect(s, &QAbstractItemModel::columnsAboutToBeRemoved, this, begin);
    connect(s, &QAbstractItemModel::columnsRemoved, this, end);
    connect(s, &QAbstractItemModel::columnsAboutToBeMoved, this, begin);
    connect(s, &QAbstractItemModel::columnsMoved, this, end);
    connect(s, &QAbstractItemModel::modelAboutToBeReset, this, begin);
    connect(s, &QAbstractItemModel::modelReset, this, end);
    connect(s, &QAbstractItemModel::layoutAboutToBeChanged, this, [this] {
        emit layoutAboutToBeChanged();
        m_layoutProxy.clear();
        m_layoutSource.clear();
        const auto list = persistentIndexList();
        for (const QModelIndex& i : list) {
            m_layoutProxy << QPersistentModelIndex(i);
            m_layoutSource << QPersistentModelIndex(m_source->index(i.row(), 0));
        }
    });
    connect(s, &QAbstractItemModel::layoutChanged, this, [this] {
        QModelIndexList from, to;
        for (int k = 0; k < m_layoutProxy.size(); ++k) {
            from << QModelIndex(m_layoutProxy.at(k));
            const QPersistentModelIndex& src = m_layoutSource.at(k);
            to << (src.isValid() ? index(src.row(), m_layoutProxy.at(k).column()) : QModelIndex());
        }
        changePersistentIndexList(from, to);
        m_layoutProxy.clear();
        m_layoutSource.clear();
        emit layoutChanged();
    });
}

int GridProxyModel::sourceRowCount() const
{
    return m_source ? m_source->rowCount() : 0;
}

void GridProxyModel::remap()
{
    m_map.clear();
    const int n = m_grid->columnCount();
    const int srcCols = m_source ? m_source->columnCount() : 0;
    for (int c = 0; c < n; ++c) {
        const QString field = m_grid->column(c)->dataField();
        int found = -1;
        if (field.isEmpty()) {
            // Arrays bind by position; a recordset's columns only by name.
            found = c < srcCols && !gridsource::recordsetOf(m_source) ? c : -1;
        } else {
            for (int s = 0; s < srcCols && found < 0; ++s) {
                QVariant name = m_source->headerData(s, Qt::Horizontal, FieldNameRole);
                if (!name.isValid())
                    name = m_source->headerData(s, Qt::Horizontal, Qt::DisplayRole);
                if (name.toString().compare(field, Qt::CaseInsensitive) == 0)
                    found = s;
            }
        }
        m_map << found;
    }
}

int GridProxyModel::sourceColumn(int c) const
{
    return c >= 0 && c < m_map.size() ? m_map.at(c) : -1;
}

QModelIndex GridProxyModel::sourceIndex(int row, int c) const
{
    const int s = sourceColumn(c);
    if (!m_source || s < 0 || row < 0 || row >= m_source->rowCount())
        return {};
    return m_source->index(row, s);
}

void GridProxyModel::setAddNewLine(bool on)
{
    if (on == m_addNew)
        return;
    const int line = sourceRowCount();
    if (on) {
        beginInsertRows({}, line, line);
        m_addNew = true;
        endInsertRows();
    } else {
        beginRemoveRows({}, line, line);
        m_addNew = false;
        endRemoveRows();
    }
}

void GridProxyModel::columnChanged(int c, bool data, bool header)
{
    if (data && rowCount() > 0)
        emit dataChanged(index(0, c), index(rowCount() - 1, c));
    if (header)
        emit headerDataChanged(Qt::Horizontal, c, c);
}

int GridProxyModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : sourceRowCount() + (m_addNew ? 1 : 0);
}

int GridProxyModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_map.size());
}

QString GridProxyModel::displayText(int c, const QVariant& value) const
{
    const DataGridColumn* col = m_grid->column(c);
    if (col->valueTranslate()) {
        for (const auto& item : col->valueItems())
            if (item.value == value || item.value.toString() == value.toString())
                return item.display;
    }
    if (col->numberFormat().compare(QLatin1String("Edit Mask"), Qt::CaseInsensitive) == 0)
        return InputMask::format(col->editMask(), value.toString());
    return formatGridValue(value, col->numberFormat());
}

QVariant GridProxyModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid())
        return {};
    const int c = index.column();
    if (role == Qt::TextAlignmentRole) {
        const int a = m_grid->column(c)->alignment();
        if (a == DataGridColumn::Left)
            return int(Qt::AlignLeft | Qt::AlignVCenter);
        if (a == DataGridColumn::Right)
            return int(Qt::AlignRight | Qt::AlignVCenter);
        if (a == DataGridColumn::Center)
            return int(Qt::AlignCenter);
        const QModelIndex s = sourceIndex(index.row(), c);
        const QVariant v = s.isValid() ? s.data(Qt::EditRole) : QVariant();
        return int((isGridNumber(v) ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter);
    }
    const DataGridColumn* col = m_grid->column(c);
    // The form's own row and cell styles and tips come first.
    if (role == Qt::BackgroundRole || role == Qt::ForegroundRole || role == Qt::FontRole || role == Qt::ToolTipRole) {
        const QVariant v = gridstil::podatak(m_grid, index.row(), c, role);
        if (v.isValid())
            return v;
    }
    if (role == Qt::FontRole && col->hasOwnFont())
        return col->font();
    if (role == Qt::BackgroundRole && col->backColor().isValid())
        return col->backColor();
    if (role == Qt::ForegroundRole && col->foreColor().isValid())
        return col->foreColor();
    // The field's kind of value, for a cell that has none of its own to
    // show it: the new-row line, a row of a model without that column's row.
    if (role == FieldSampleRole)
        return gridsource::sampleOf(m_source, sourceColumn(c));
    const QModelIndex s = sourceIndex(index.row(), c);
    if (!s.isValid()) {
        if ((role == Qt::DisplayRole || role == Qt::EditRole) && sourceColumn(c) < 0 && index.row() >= 0
            && index.row() < sourceRowCount()) {
            QVariant value;
            emit m_grid->unboundColumnFetch(index.row(), c, &value);
            if (!value.isValid())
                return {};
            return role == Qt::DisplayRole ? QVariant(displayText(c, value)) : value;
        }
        return {};
    }
    if (col->isCheckBox()) {
        if (role == Qt::CheckStateRole) {
            const QVariant v = s.data(Qt::EditRole);
            return int(!v.isNull() && (v.toDouble() != 0 || v.toBool()) ? Qt::Checked : Qt::Unchecked);
        }
        if (role == Qt::DisplayRole)
            return QString();
    }
    if (role == Qt::DisplayRole)
        return displayText(c, s.data(Qt::EditRole));
    if (role == Qt::ToolTipRole) {
        const QVariant t = s.data(role);
        return t.isValid() ? t : gridstil::tipAkoNeStaje(m_grid, c, displayText(c, s.data(Qt::EditRole)));
    }
    return s.data(role);
}

bool GridProxyModel::setData(const QModelIndex& index, const QVariant& v, int role)
{
    if (!index.isValid() || !m_source)
        return false;
    int row = index.row();
    const int c = index.column();
    if (sourceColumn(c) < 0 || m_grid->column(c)->isLocked())
        return false;
    QVariant value = v;
    if (role == Qt::CheckStateRole && m_grid->column(c)->isCheckBox())
        value = v.toInt() == int(Qt::Checked) ? 1 : 0;
    else if (role != Qt::EditRole)
        return false;
    if (m_grid->column(c)->emptyAsNull() && value.typeId() == QMetaType::QString && value.toString().trimmed().isEmpty())
        value = QVariant();
    {
        const QModelIndex s = sourceIndex(row, c);
        const QVariant old = s.isValid() ? s.data(Qt::EditRole) : QVariant();
        bool cancel = false;
        emit m_grid->beforeColUpdate(c, old, value, &cancel);
        if (cancel) {
            m_grid->noteRefusedValue();
            emit dataChanged(index, index);
            return false;
        }
    }
    // What the form's check let pass (or put in the cell itself from what
    // was typed) that its field cannot take, letters or a number too large
    // for a whole-number field among them, is refused here, in words,
    // before the row is touched: it costs only its cell, and no new row is
    // begun for it.
    if (!value.isNull()) {
        const QVariant vrsta = gridsource::sampleOf(m_source, sourceColumn(c));
        const bool tekst = value.typeId() == QMetaType::QString;
        const bool ceo = vrsta.typeId() == QMetaType::Int || vrsta.typeId() == QMetaType::Short;
        const bool broj = value.typeId() == QMetaType::LongLong || value.typeId() == QMetaType::Int
                          || value.typeId() == QMetaType::Double;
        if (vrsta.isValid() && vrsta.typeId() != QMetaType::QString && (tekst || (ceo && broj))) {
            QVariant tipizovana;
            const QString t = tekst ? value.toString() : QString::number(value.toLongLong());
            if (!GridDelegate::convert(t, vrsta, tipizovana)) {
                m_grid->conversionRefused();
                emit dataChanged(index, index);
                return false;
            }
            if (tekst)
                value = tipizovana;
        }
    }
    if (isNewLine(row)) {
        // The first value typed in the new-row line adds the row.
        m_appending = true;
        row = gridsource::appendRow(m_source);
        if (row < 0) {
            m_appending = false;
            emit writeFailed(index.row(), c);
            return false;
        }
        // The added row is the one being typed; its starting values come
        // before the typed one, which they must not overwrite.
        if (m_grid->currentRow() != row)
            m_grid->setCurrentRow(row);
        // The added row pushed the marked new line down; the mark comes back
        // to the cursor, on the row being typed.
        if (QTableView* v = m_grid->view(); v && v->currentIndex().isValid())
            v->setCurrentIndex(v->currentIndex());
        for (int k = 0; k < m_grid->columnCount(); ++k) {
            const QVariant start = m_grid->column(k)->defaultValue();
            if (start.isValid() && k != c && sourceColumn(k) >= 0)
                m_source->setData(sourceIndex(row, k), start, Qt::EditRole);
        }
        emit m_grid->newRowStarted();
        m_appending = false;
    }
    const bool ok = m_source->setData(sourceIndex(row, c), value, Qt::EditRole);
    if (ok)
        emit cellWritten(row, c);
    else
        emit writeFailed(row, c);
    return ok;
}

Qt::ItemFlags GridProxyModel::flags(const QModelIndex& index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    Qt::ItemFlags f = Qt::ItemIsSelectable | Qt::ItemIsEnabled;
    const int c = index.column();
    if (sourceColumn(c) < 0 || m_grid->column(c)->isLocked())
        return f;
    // A check box is ticked, never typed into.
    const Qt::ItemFlags edit = m_grid->column(c)->isCheckBox() ? Qt::ItemIsUserCheckable : Qt::ItemIsEditable;
    if (isNewLine(index.row()))
        return f | edit;
    if (m_updatable) {
        const QModelIndex s = sourceIndex(index.row(), c);
        if (s.isValid() && (m_source->flags(s) & Qt::ItemIsEditable))
            f |= edit;
    }
    return f;
}

QVariant GridProxyModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal) {
        if (section < 0 || section >= columnCount())
            return {};
        if (role == Qt::DisplayRole)
            return m_grid->column(section)->caption();
        if (role == FieldNameRole)
            return m_grid->column(section)->dataField();
        const DataGridColumn* col = m_grid->column(section);
        if (role == Qt::BackgroundRole && col->headBackColor().isValid())
            return col->headBackColor();
        if (role == Qt::ForegroundRole && col->headForeColor().isValid())
            return col->headForeColor();
        return {};
    }
    if (role == Qt::DisplayRole)
        return isNewLine(section) ? QStringLiteral("*") : QString();
    return {};
}

bool GridProxyModel::removeRows(int row, int count, const QModelIndex& parent)
{
    if (parent.isValid() || !m_source || row < 0 || row + count > sourceRowCount())
        return false;
    bool ok = true;
    for (int r = row + count - 1; r >= row; --r)
        ok = gridsource::removeRow(m_source, r) && ok;
    return ok;
}

bool GridProxyModel::submit()
{
    if (m_appending || m_following)
        return true;
    // The view submits the row it leaves; a row under the form's checks
    // is written by the grid's own write or not at all.
    if (m_grid && m_grid->rowWriteUnderway())
        return true;
    return gridsource::submit(m_source);
}

void GridProxyModel::revert()
{
    // Esc in a cell editor reverts the row here too, not only the grid's
    // own cancel.  The row is no longer changed before it is dropped: a
    // dropped new row moves the current row, which must not write it again
    // (the write would start an edit of a row the recordset no longer has,
    // and every later row would wait behind it).
    m_grid->forgetRowChange();
    gridsource::revert(m_source);
}

} // namespace vrk
