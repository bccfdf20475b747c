#pragma once
// Rows a report reads: named columns and a value per row and column.  The
// engine reads its record source into a RowTable; a caller may hand in any
// other row source (a recordset it already holds).

#include <QtCore/QStringList>
#include <QtCore/QVariant>
#include <memory>
#include <vector>

namespace vrk::ado {
class Recordset;
}

namespace vrk::reports {

class RowSource
{
public:
    virtual ~RowSource() = default;
    virtual int columnCount() const = 0;
    virtual QString columnName(int column) const = 0;
    virtual int rowCount() const = 0;
    virtual QVariant value(int row, int column) const = 0;
    // -1 when there is no such column; names match without regard to case.
    int columnIndex(const QString& name) const;
};

class RowTable : public RowSource
{
public:
    explicit RowTable(QStringList columns = {}) : m_columns(std::move(columns)) {}
    int columnCount() const override { return int(m_columns.size()); }
    QString columnName(int column) const override { return m_columns.value(column); }
    int rowCount() const override { return int(m_rows.size()); }
    QVariant value(int row, int column) const override { return m_rows[size_t(row)].value(column); }
    void addRow(QVariantList row) { m_rows.push_back(std::move(row)); }

private:
    QStringList m_columns;
    std::vector<QVariantList> m_rows;
};

// The rows of a recordset as its filter and sort show them.  The recordset
// is shared: the report reads a clone of a caller's recordset, so the
// caller's position and filter stay as they were.
class RecordsetRows : public RowSource
{
public:
    explicit RecordsetRows(std::shared_ptr<ado::Recordset> recordset);
    ~RecordsetRows() override;
    int columnCount() const override;
    QString columnName(int column) const override;
    int rowCount() const override;
    QVariant value(int row, int column) const override;
    ado::Recordset& recordset() const { return *m_rs; }

private:
    std::shared_ptr<ado::Recordset> m_rs;
    int m_rows;
};

} // namespace vrk::reports
