/*
 * Finds columns by name for any row source, and presents a shared recordset as one, reading cells
 * on demand.
 */
#include "reports/engine/RowSource.h"
#include "platform/ado/Recordset.h"

namespace vrk::reports {

int RowSource::columnIndex(const QString& name) const
{
    // With duplicate names the leftmost column wins.
    for (int i = 0; i < columnCount(); ++i)
        if (columnName(i).compare(name, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

// The row count is taken once, here. A negative count, ADO's sign for "unknown", becomes 0 rows.
RecordsetRows::RecordsetRows(std::shared_ptr<ado::Recordset> recordset)
    : m_rs(std::move(recordset)), m_rows(int(std::max<qint64>(0, m_rs->recordCount())))
{
}

RecordsetRows::~RecordsetRows() = default;

int RecordsetRows::columnCount() const
{
    return m_rs->fieldCount();
}

QString RecordsetRows::columnName(int column) const
{
    return m_rs->field(column).name();
}

int RecordsetRows::rowCount() const
{
    return m_rows;
}

QVariant RecordsetRows::value(int row, int column) const
{
    return m_rs->valueAt(row, column);
}

} // namespace vrk::reports
