/*
 * Keeps a table of QVariant cells and serves it to Qt views, translating between array numbers,
 * which start at the lower bounds, and model rows and columns, which start at 0. The array methods
 * subtract the lower bounds and the Qt overrides work on model positions. Both ways of writing a
 * cell end in setValue, and both ways of changing the row count end in insertRows or removeRows,
 * so attached views are told of the change.
 */
#include "platform/grid/ArrayModel.h"
#include "platform/grid/GridRoles.h"

namespace vrk {

ArrayModel::ArrayModel(QObject* parent) : QAbstractTableModel(parent) {}

void ArrayModel::redim(int rowLower, int rowUpper, int colLower, int colUpper)
{
    beginResetModel();
    m_rowLower = rowLower;
    m_colLower = colLower;
    // The column count is set before the rows are built, as each row takes its width from it.
    // Bounds 1..3 and 0..1 give 3 rows of 2 cells.
    m_cols = std::max(0, colUpper - colLower + 1);
    m_rows.assign(std::max(0, rowUpper - rowLower + 1), std::vector<QVariant>(m_cols));
    endResetModel();
}

void ArrayModel::appendRows(int count)
{
    insertRows(int(m_rows.size()), count);
}

void ArrayModel::insertArrayRows(int before, int count)
{
    // With a lower bound of 1, array row 1 is model row 0. One past the upper bound appends;
    // anything further is refused by insertRows.
    insertRows(before - m_rowLower, count);
}

void ArrayModel::deleteArrayRows(int first, int count)
{
    removeRows(first - m_rowLower, count);
}

int ArrayModel::lowerBound(int dimension) const
{
    return dimension == 1 ? m_rowLower : m_colLower;
}

int ArrayModel::upperBound(int dimension) const
{
    // An empty dimension answers one less than its lower bound, so a loop from lower to upper runs
    // zero times.
    return dimension == 1 ? m_rowLower + int(m_rows.size()) - 1 : m_colLower + m_cols - 1;
}

int ArrayModel::count(int dimension) const
{
    return dimension == 1 ? int(m_rows.size()) : m_cols;
}

QVariant ArrayModel::value(int row, int col) const
{
    const int r = row - m_rowLower, c = col - m_colLower;
    if (r < 0 || r >= int(m_rows.size()) || c < 0 || c >= m_cols)
        return {};
    return m_rows[r][c];
}

bool ArrayModel::setValue(int row, int col, const QVariant& v)
{
    const int r = row - m_rowLower, c = col - m_colLower;
    if (r < 0 || r >= int(m_rows.size()) || c < 0 || c >= m_cols)
        return false;
    m_rows[r][c] = v;
    const QModelIndex i = index(r, c);
    emit dataChanged(i, i);
    return true;
}

void ArrayModel::setColumnNames(const QStringList& names)
{
    m_names = names;
    // Without columns there is no valid section range to announce.
    if (m_cols > 0)
        emit headerDataChanged(Qt::Horizontal, 0, m_cols - 1);
}

int ArrayModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_rows.size());
}

int ArrayModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : m_cols;
}

QVariant ArrayModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= int(m_rows.size()) || index.column() >= m_cols)
        return {};
    if (role == Qt::DisplayRole || role == Qt::EditRole)
        return m_rows[index.row()][index.column()];
    // The bookmark is the array row number, so it shifts when rows above are inserted or deleted.
    if (role == BookmarkRole)
        return index.row() + m_rowLower;
    return {};
}

bool ArrayModel::setData(const QModelIndex& index, const QVariant& v, int role)
{
    if (role != Qt::EditRole || !index.isValid())
        return false;
    // The bounds are added because setValue takes them off again.
    return setValue(index.row() + m_rowLower, index.column() + m_colLower, v);
}

Qt::ItemFlags ArrayModel::flags(const QModelIndex& index) const
{
    return QAbstractTableModel::flags(index) | Qt::ItemIsEditable;
}

QVariant ArrayModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && (role == Qt::DisplayRole || role == FieldNameRole))
        return section < m_names.size() ? m_names.at(section) : QString::number(section + m_colLower);
    return QAbstractTableModel::headerData(section, orientation, role);
}

bool ArrayModel::insertRows(int row, int count, const QModelIndex& parent)
{
    if (parent.isValid() || count <= 0 || row < 0 || row > int(m_rows.size()))
        return false;
    // Views must hear of the change before the rows move, and the last row given is inclusive.
    beginInsertRows({}, row, row + count - 1);
    m_rows.insert(m_rows.begin() + row, size_t(count), std::vector<QVariant>(m_cols));
    endInsertRows();
    return true;
}

bool ArrayModel::removeRows(int row, int count, const QModelIndex& parent)
{
    // A range reaching past the end is refused whole, not shortened.
    if (parent.isValid() || count <= 0 || row < 0 || row + count > int(m_rows.size()))
        return false;
    beginRemoveRows({}, row, row + count - 1);
    m_rows.erase(m_rows.begin() + row, m_rows.begin() + row + count);
    endRemoveRows();
    return true;
}

} // namespace vrk
