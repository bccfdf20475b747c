#include "platform/ado/PgRows.h"
#include "platform/ado/RowStore.h"
#include "platform/core/Money.h"

#include <QtCore/QDate>
#include <QtSql/QSqlQuery>
#include <QtSql/QSqlResult>
#include <libpq-fe.h>

#include <cstdlib>

namespace vrk::ado::detail {

namespace pgrows {

PGresult* wholeResult(QSqlQuery& query)
{
    // A forward-only query of the driver holds one row at a time, whose
    // result is not indexed by the query's position.
    if (query.isForwardOnly() || !query.result()) return nullptr;
    const QVariant h = query.result()->handle();
    if (!h.isValid() || (qstrcmp(h.typeName(), "pg_result*") != 0 && qstrcmp(h.typeName(), "PGresult*") != 0))
        return nullptr;
    return *static_cast<PGresult* const*>(h.constData());
}

bool digits(const char* s, int n)
{
    for (int i = 0; i < n; ++i)
        if (s[i] < '0' || s[i] > '9') return false;
    return n > 0;
}

qint64 number(const char* s, int n)
{
    qint64 v = 0;
    for (int i = 0; i < n; ++i) v = v * 10 + (s[i] - '0');
    return v;
}

// "-123.45" as the server writes a numeric: the amount in units, exactly
// as Money::parse reads it.  False for any other shape (more decimals, an
// exponent, NaN, too many digits), which the general reading then takes.
bool moneyUnits(const char* s, int len, qint64& units)
{
    const bool negative = len > 0 && s[0] == '-';
    const char* p = s + (negative ? 1 : 0);
    const int rest = len - (negative ? 1 : 0);
    int whole = 0;
    while (whole < rest && p[whole] != '.') ++whole;
    const int fraction = whole < rest ? rest - whole - 1 : 0;
    if (!digits(p, whole) || whole > 14 || fraction > 4 || (whole < rest && !digits(p + whole + 1, fraction)))
        return false;
    qint64 frac = number(p + whole + 1, fraction);
    for (int i = fraction; i < 4; ++i) frac *= 10;
    units = number(p, whole) * vrk::Money::Scale + frac;
    if (negative) units = -units;
    return true;
}

// One value in the column's own form; false where the driver's variant
// is needed.
// Amounts only where the driver gives them as text (high precision), not
// as the double the text would otherwise become.
bool appendDirect(Column& column, Oid type, const char* value, int length, bool highPrecision)
{
    switch (column.kind()) {
    case ValueKind::Text:
        if (type != 25 && type != 1043 && type != 1042 && type != 18 && type != 19) return false;
        column.pushText(QString::fromUtf8(value, length));
        return true;
    case ValueKind::Int:
        if (type != 20 && type != 21 && type != 23) return false;
        // Through the variant of a whole number, which also widens the
        // column for a value beyond 32 bits.
        column.appendFromDb(QVariant(qlonglong(std::strtoll(value, nullptr, 10))));
        return true;
    case ValueKind::Money: {
        qint64 units = 0;
        if (type != 1700 || !highPrecision || !moneyUnits(value, length, units)) return false;
        column.pushInt(units);
        return true;
    }
    case ValueKind::Date: {
        if (type != 1082 || length != 10 || value[4] != '-' || value[7] != '-' || !digits(value, 4)
            || !digits(value + 5, 2) || !digits(value + 8, 2))
            return false;
        const QDate d(int(number(value, 4)), int(number(value + 5, 2)), int(number(value + 8, 2)));
        if (!d.isValid()) return false;
        column.pushInt(d.toJulianDay());
        return true;
    }
    default:
        return false;
    }
}

} // namespace pgrows

bool appendPostgresRow(QSqlQuery& query, RowStore& store)
{
    PGresult* res = pgrows::wholeResult(query);
    const int row = query.at();
    const int columns = store.fieldCount();
    if (!res || row < 0 || row >= PQntuples(res) || PQnfields(res) != columns) return false;
    const bool highPrecision = query.numericalPrecisionPolicy() == QSql::HighPrecision;
    for (int c = 0; c < columns; ++c) {
        Column& column = store.columns[size_t(c)];
        if (PQgetisnull(res, row, c)) {
            column.appendNull();
            continue;
        }
        if (!pgrows::appendDirect(column, PQftype(res, c), PQgetvalue(res, row, c), PQgetlength(res, row, c),
                                   highPrecision))
            column.appendFromDb(query.value(c));
    }
    return true;
}

} // namespace vrk::ado::detail
