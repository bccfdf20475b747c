#pragma once
// A table model over a Recordset for grids: rows as the recordset's filter
// and sort show them, columns as its fields.  It reads the recordset's rows
// in place (no copy) and follows every change of filter, sort, rows and
// values through the recordset's signals, without reading the database again.
//
// EditRole gives the typed value (Money, QDate, bool ...); DisplayRole a
// plain text form (money with at least two decimals, dates dd.MM.yyyy);
// BookmarkRole the row's bookmark.

#include <QtCore/QAbstractTableModel>
#include <QtCore/QPointer>

namespace vrk::ado {

class Recordset;

class RecordsetModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    enum Roles { BookmarkRole = Qt::UserRole + 1 };

    explicit RecordsetModel(QObject* parent = nullptr);
    explicit RecordsetModel(Recordset* recordset, QObject* parent = nullptr);
    ~RecordsetModel() override;

    void setRecordset(Recordset* recordset);
    Recordset* recordset() const;

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;

    // The text DisplayRole shows for a value.
    static QString displayText(const QVariant& value);

private:
    void connectRecordset();
    QPointer<Recordset> m_rs;
};

} // namespace vrk::ado
