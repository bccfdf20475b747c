#pragma once
// A two-dimensional array of values with its own lower and upper bounds per
// dimension, shown by a grid as rows (dimension 1) and columns (dimension 2).
// It stands in for the in-memory array object the list windows fill.

#include <QtCore/QAbstractTableModel>
#include <QtCore/QVariant>
#include <vector>

namespace vrk {

class ArrayModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    explicit ArrayModel(QObject* parent = nullptr);

    // Re-dimensions to rows rowLower..rowUpper and columns colLower..colUpper;
    // every cell starts empty.  An upper bound below the lower gives no rows.
    void redim(int rowLower, int rowUpper, int colLower, int colUpper);
    // Appends count rows at the end (after the upper row bound).
    void appendRows(int count = 1);
    // Inserts count empty rows before array row `before`.
    void insertArrayRows(int before, int count = 1);
    void deleteArrayRows(int first, int count = 1);
    // dimension 1 rows, 2 columns.
    int lowerBound(int dimension) const;
    int upperBound(int dimension) const;
    int count(int dimension) const;
    QVariant value(int row, int col) const;
    // false when (row, col) lies outside the bounds.
    bool setValue(int row, int col, const QVariant& value);
    // Column captions (by array column) for the grid's default columns.
    void setColumnNames(const QStringList& names);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    bool insertRows(int row, int count, const QModelIndex& parent = {}) override;
    bool removeRows(int row, int count, const QModelIndex& parent = {}) override;

private:
    int m_rowLower = 0;
    int m_colLower = 0;
    int m_cols = 0;
    std::vector<std::vector<QVariant>> m_rows;
    QStringList m_names;
};

} // namespace vrk
