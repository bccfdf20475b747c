#pragma once
// The grid's view of its model: the grid's own columns (each bound to a model
// field by name or by position), display text by each column's format, a
// new-row line at the end while adding is allowed, and the edit switches.

#include <QtCore/QAbstractTableModel>
#include <QtCore/QPointer>

namespace vrk {

class DataGrid;

class GridProxyModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    explicit GridProxyModel(DataGrid* grid);

    void setSourceModel(QAbstractItemModel* source);
    QAbstractItemModel* sourceModel() const { return m_source; }
    int sourceRowCount() const;
    // Source column of grid column c, -1 when it binds to none.
    int sourceColumn(int c) const;
    QModelIndex sourceIndex(int row, int c) const;
    // Re-reads the binding of every column (after a data field changed).
    void remap();
    void setAddNewLine(bool on);
    bool hasAddNewLine() const { return m_addNew; }
    void setUpdatable(bool on) { m_updatable = on; }
    bool isNewLine(int row) const { return m_addNew && row == sourceRowCount(); }

    // Column structure of the grid changes.
    void beginColumnInsert(int first, int last) { beginInsertColumns({}, first, last); }
    void endColumnInsert() { remap(); endInsertColumns(); }
    void beginColumnRemove(int first, int last) { beginRemoveColumns({}, first, last); }
    void endColumnRemove() { remap(); endRemoveColumns(); }
    void columnChanged(int c, bool data, bool header);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    bool removeRows(int row, int count, const QModelIndex& parent = {}) override;
    bool submit() override;
    void revert() override;
    // While the view follows a move of its recordset: the view's row change
    // is no leaving of the row, and must not write the row the recordset
    // stands on (a new row it has just added, still empty).
    void setFollowing(bool following) { m_following = following; }

signals:
    // A value the model refused.
    void writeFailed(int row, int column);
    void cellWritten(int row, int column);

private:
    QString displayText(int c, const QVariant& value) const;
    void connectSource();

    DataGrid* m_grid;
    QPointer<QAbstractItemModel> m_source;
    QList<int> m_map;
    bool m_addNew = false;
    bool m_updatable = true;
    // Set while the new-row line adds its row: the view's move onto that
    // row is no leaving of it, and must not write it still empty.
    bool m_appending = false;
    bool m_following = false;
    // The source row being added is the new-row line's own (the line's
    // place, its cursor and its open editor become that row's).
    int m_lineTakenAt = -1;
    QList<QPersistentModelIndex> m_layoutProxy;
    QList<QPersistentModelIndex> m_layoutSource;
};

} // namespace vrk
