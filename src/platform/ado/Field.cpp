// Field and Fields: handles onto a recordset's columns at its current row.
#include "platform/ado/Field.h"
#include "platform/ado/RecordsetPrivate.h"

namespace vrk::ado {

// Column descriptions come from the store once there is one, and from the declared list before
// that. Null stands for an unbound handle, a failed lookup or an index past the end, and the
// property getters turn it into 0 or an empty text.
const detail::FieldInfo* Field::info() const
{
    if (!m_rs || m_index < 0) return nullptr;
    const auto* d = m_rs->d.get();
    if (d->store) return m_index < d->store->fieldCount() ? &d->store->fields[size_t(m_index)] : nullptr;
    return m_index < int(d->declared.size()) ? &d->declared[size_t(m_index)] : nullptr;
}

QString Field::name() const
{
    const auto* f = info();
    return f ? f->name : QString();
}

int Field::type() const
{
    const auto* f = info();
    return f ? f->type : 0;
}

int Field::definedSize() const
{
    const auto* f = info();
    return f ? f->definedSize : 0;
}

int Field::precision() const
{
    const auto* f = info();
    return f ? f->precision : 0;
}

int Field::numericScale() const
{
    const auto* f = info();
    return f ? f->numericScale : 0;
}

int Field::attributes() const
{
    const auto* f = info();
    return f ? f->attributes : 0;
}

QString Field::baseTableName() const
{
    const auto* f = info();
    return f ? f->baseTable : QString();
}

QString Field::baseColumnName() const
{
    const auto* f = info();
    return f ? f->baseColumn : QString();
}

QVariant Field::value() const
{
    return isValid() ? m_rs->value(m_index) : QVariant();
}

// An invalid field also counts as null, because value() gives an invalid QVariant for it.
bool Field::isNull() const
{
    const QVariant v = value();
    return !v.isValid() || v.isNull();
}

// For an invalid field the recordset is not called at all, so the false comes without a new error
// there.
bool Field::setValue(const QVariant& value)
{
    return isValid() && m_rs->setValue(m_index, value);
}

// Looks for the value in three places: the originals kept with a pending change, then the typed
// null of a new row, then the store itself when the row has no kept originals.
QVariant Field::originalValue() const
{
    if (!isValid() || !m_rs->d->store) return QVariant();
    auto* d = m_rs->d.get();
    // The row number is read only after sync(), which is skipped for a forward recordset.
    if (!d->isForward()) d->sync();
    // A forward recordset uses store row 0 for its current row, and -1 means there is no row to
    // read.
    const qint32 row = d->isForward() ? (d->forwardRow ? 0 : -1) : d->currentRow();
    if (row < 0) return QVariant();
    const auto it = d->store->pending.find(row);
    if (it != d->store->pending.end() && !it->second.original.empty()) return it->second.original[size_t(m_index)];
    if (d->store->flags[size_t(row)] & detail::RowNew) return d->store->columns[size_t(m_index)].nullValue();
    return d->store->value(row, m_index);
}

// Money is written by its own toString, called with 4, and other values by QVariant's conversion.
QString Field::toString() const
{
    const QVariant v = value();
    if (v.typeId() == qMetaTypeId<vrk::Money>()) return v.value<vrk::Money>().toString(4);
    return v.toString();
}

// A failed conversion gives 0, the same as a stored zero; isNull() tells a NULL apart.
int Field::toInt() const
{
    qint64 i = 0;
    return detail::convert::toInt(value(), i) ? int(i) : 0;
}

qint64 Field::toLongLong() const
{
    qint64 i = 0;
    return detail::convert::toInt(value(), i) ? i : 0;
}

double Field::toDouble() const
{
    double x = 0;
    return detail::convert::toDouble(value(), x) ? x : 0.0;
}

// Goes through whole money units, not a double, so this step adds no binary rounding.
vrk::Money Field::toMoney() const
{
    qint64 u = 0;
    return detail::convert::toMoneyUnits(value(), u) ? vrk::Money::fromUnits(u) : vrk::Money();
}

// The day travels as a Julian day number; a failed conversion gives an invalid QDate.
QDate Field::toDate() const
{
    qint64 jd = 0;
    return detail::convert::toJulianDay(value(), jd) ? QDate::fromJulianDay(jd) : QDate();
}

QDateTime Field::toDateTime() const
{
    qint64 ms = 0;
    return detail::convert::toWallMs(value(), ms) ? detail::convert::fromWallMs(ms).toDateTime() : QDateTime();
}

// NULL reads as false, and b counts only when the conversion succeeded.
bool Field::toBool() const
{
    const QVariant v = value();
    if (!v.isValid() || v.isNull()) return false;
    bool b = false;
    return detail::convert::toBool(v, b) && b;
}

int Fields::count() const
{
    return m_rs->fieldCount();
}

Field Fields::at(int index) const
{
    return m_rs->field(index);
}

Field Fields::operator[](const QString& name) const
{
    return m_rs->field(name);
}

// Before a store exists the declared columns are searched in order, so the first of two equal
// names wins; -1 means not found.
int Fields::indexOf(const QString& name) const
{
    if (m_rs->d->store) return m_rs->d->store->indexOf(name);
    for (size_t i = 0; i < m_rs->d->declared.size(); ++i)
        if (m_rs->d->declared[i].name.compare(name, Qt::CaseInsensitive) == 0) return int(i);
    return -1;
}

} // namespace vrk::ado
