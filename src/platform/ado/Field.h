#pragma once
// One column of a recordset, seen at the recordset's current row.  A Field is
// a small handle: it stays usable while the recordset moves and always reads
// the row the recordset stands on.

#include "platform/core/Money.h"

#include <QtCore/QDate>
#include <QtCore/QDateTime>
#include <QtCore/QString>
#include <QtCore/QVariant>

namespace vrk::ado {

class Recordset;
namespace detail {
struct FieldInfo;
}

class Field
{
public:
    Field() = default;

    // False for a field looked up by a name the recordset does not have.
    bool isValid() const { return m_rs && m_index >= 0; }
    int index() const { return m_index; }
    QString name() const;
    // Data-type code (DataType): 202 text, 3 integer, 6 currency, 7 date ...
    int type() const;
    int definedSize() const;
    int precision() const;
    int numericScale() const;
    int attributes() const;
    // Table and column the value was read from; empty for computed columns.
    QString baseTableName() const;
    QString baseColumnName() const;

    // Value at the current row: a null QVariant of the field's type for
    // NULL; Money for currency, QDate / QDateTime for dates, bool for yes/no.
    QVariant value() const;
    bool isNull() const;
    // Converts to the field's type; false (and the recordset's lastError())
    // when the value does not fit or the row cannot be changed.
    bool setValue(const QVariant& value);
    // The value as read from the database, before any change not yet written.
    QVariant originalValue() const;

    QString toString() const;
    int toInt() const;
    qint64 toLongLong() const;
    double toDouble() const;
    vrk::Money toMoney() const;
    QDate toDate() const;
    QDateTime toDateTime() const;
    // Yes/no: true when non-zero, also for yes/no kept as a small integer.
    bool toBool() const;

    // Accepted for compatibility with code that asks for a search index;
    // searches here are fast without one.
    void setOptimize(bool) {}

private:
    friend class Recordset;
    const detail::FieldInfo* info() const;
    Field(const Recordset* rs, int index) : m_rs(const_cast<Recordset*>(rs)), m_index(index) {}
    Recordset* m_rs = nullptr;
    int m_index = -1;
};

// The fields of a recordset by index and by name (without regard to case).
class Fields
{
public:
    int count() const;
    Field at(int index) const;
    Field operator[](int index) const { return at(index); }
    Field operator[](const QString& name) const;
    int indexOf(const QString& name) const;
    bool contains(const QString& name) const { return indexOf(name) >= 0; }

private:
    friend class Recordset;
    explicit Fields(const Recordset* rs) : m_rs(rs) {}
    const Recordset* m_rs;
};

} // namespace vrk::ado
