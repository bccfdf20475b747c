#pragma once
// The rows of a recordset, column by column: one typed vector per column and
// a null flag per cell.  Clones share one store; filters and sorts are lists
// of row numbers over it, so no row is ever copied to show it another way.
// Row numbers only grow: a deleted row stays in place, marked gone.

#include "platform/ado/RecordsetTypes.h"

#include <QtCore/QHash>
#include <QtCore/QString>
#include <QtCore/QVariant>
#include <unordered_map>
#include <vector>

namespace vrk::ado {
class Recordset;
}

namespace vrk::ado::detail {

// Dates and times are kept as wall-clock milliseconds: Julian day * MsPerDay
// + milliseconds of the day.
constexpr qint64 MsPerDay = 86400000;

// How a column keeps its values.
enum class ValueKind : quint8 { Int, Double, Money, Bool, Date, DateTime, Text, Bytes, Variant };

ValueKind kindOfType(int adoType);

struct FieldInfo
{
    QString name;
    int type = 0;  // data-type code (DataType)
    ValueKind kind = ValueKind::Variant;
    bool wide = false;  // Int column whose values need 64 bits
    int definedSize = 0;
    int precision = 0;
    int numericScale = 0;
    int attributes = 0;
    QString baseTable;   // table the column was read from, empty when computed
    QString baseColumn;  // its name in that table
};

class Column
{
public:
    Column(ValueKind kind, bool wide) : m_kind(kind), m_wide(wide) {}

    ValueKind kind() const { return m_kind; }
    qint32 size() const { return qint32(m_nulls.size()); }
    bool isNull(qint32 row) const { return m_nulls[size_t(row)] != 0; }
    QVariant value(qint32 row) const;
    QVariant nullValue() const;
    // Converts to the column's kind; false when the value does not fit
    // (the cell is left as it was).
    bool setValue(qint32 row, const QVariant& value);
    void appendNull();
    // Rows read from the database: never fails, an unreadable value is null.
    void appendFromDb(const QVariant& value);
    void reserve(size_t rows);
    void clear();
    // Appends a value already in the column's own form (see the vectors
    // below); for readers that decode the database's values themselves.
    void pushInt(qint64 v)
    {
        m_ints.push_back(v);
        m_nulls.push_back(0);
    }
    void pushReal(double v)
    {
        m_reals.push_back(v);
        m_nulls.push_back(0);
    }
    void pushText(QString&& v)
    {
        m_texts.push_back(std::move(v));
        m_nulls.push_back(0);
    }
    void pushOther(QVariant&& v)
    {
        m_other.push_back(std::move(v));
        m_nulls.push_back(0);
    }
    bool isWide() const { return m_wide; }
    void setWide() { m_wide = true; }

    // Typed access for the criteria evaluator and the sort.
    qint64 intAt(qint32 row) const { return m_ints[size_t(row)]; }
    double realAt(qint32 row) const { return m_reals[size_t(row)]; }
    const QString& textAt(qint32 row) const { return m_texts[size_t(row)]; }
    // Three-way comparison of two cells, nulls first, text without case.
    int compare(qint32 a, qint32 b) const;

private:
    bool store(qint32 row, const QVariant& value);
    // The whole numbers read so far become reals and the column a real one.
    void widenToReal();

    ValueKind m_kind;
    bool m_wide;
    std::vector<qint64> m_ints;    // Int, Money units, Bool, Date (Julian day), DateTime (ms)
    std::vector<double> m_reals;   // Double
    std::vector<QString> m_texts;  // Text
    std::vector<QVariant> m_other; // Bytes, Variant
    std::vector<quint8> m_nulls;
};

// Conversions shared by the store, the criteria and the writer.
namespace convert {
bool toInt(const QVariant& v, qint64& out);
bool toDouble(const QVariant& v, double& out);
bool toMoneyUnits(const QVariant& v, qint64& out);
bool toBool(const QVariant& v, bool& out);
// Julian day of a date, from QDate, QDateTime or text.
bool toJulianDay(const QVariant& v, qint64& out);
// Wall-clock milliseconds: Julian day * 86400000 + milliseconds of the day.
bool toWallMs(const QVariant& v, qint64& out);
QVariant fromWallMs(qint64 ms);
qint64 moneyUnitsFromDouble(double v);
// Dates as the database and people write them: "yyyy-MM-dd[ HH:mm[:ss]]",
// "dd.MM.yyyy[ HH:mm[:ss]]", "MM/dd/yyyy[ HH:mm[:ss]]" (month first, as in
// #...# literals).
bool parseDateText(QStringView text, qint64& wallMs);
QString moneyText(qint64 units);
} // namespace convert

// Per-row state of rows with changes not yet written to the database.
struct PendingRow
{
    std::vector<QVariant> original;  // values as read (empty for a new row)
    std::vector<bool> changed;       // columns assigned since the last write
};

enum RowFlag : quint8 {
    RowNew = 0x1,
    RowModified = 0x2,
    RowDeleted = 0x4,   // deletion not yet written
    RowGone = 0x8,      // deleted and written, or a new row cancelled
    RowConflict = 0x10, // last write found the row changed or vanished
};

class RowStore
{
public:
    std::vector<FieldInfo> fields;
    std::vector<Column> columns;
    std::vector<quint8> flags;
    std::unordered_map<qint32, PendingRow> pending;
    // Bumped when rows appear or disappear, so clones know to rebuild.
    quint64 version = 1;
    QList<Recordset*> members;

    qint32 rowCount() const { return qint32(flags.size()); }
    int fieldCount() const { return int(fields.size()); }
    int indexOf(const QString& name) const;
    void addField(const FieldInfo& info);
    qint32 appendRow();
    void clearRows();
    bool isLive(qint32 row) const { return (flags[size_t(row)] & (RowDeleted | RowGone)) == 0; }
    QVariant value(qint32 row, int column) const { return columns[size_t(column)].value(row); }
    std::vector<QVariant> rowValues(qint32 row) const;
    void restoreRow(qint32 row, const std::vector<QVariant>& values);
    // Remembers the database values of a row before its first change.
    PendingRow& pendingFor(qint32 row);
    void clearPending(qint32 row);

private:
    QHash<QString, int> m_exact;  // name as the database gave it -> column
    QHash<QString, int> m_index;  // folded name -> column
};

} // namespace vrk::ado::detail
