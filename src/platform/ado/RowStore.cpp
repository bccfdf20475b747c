/*
 * Holds a query result in memory column by column and converts between QVariant and the compact
 * form each column keeps. A column's ValueKind, which kindOfType can derive from an ADO type code,
 * decides which vector holds its values, while a parallel vector marks the nulls. Database values
 * enter through appendFromDb and edits through setValue; value hands both back as QVariant.
 * RowStore sets the columns side by side with one flags entry per row, and its methods keep them
 * all equally long. pendingFor has to run before a row's first change, because it copies the
 * current values as the original.
 */
#include "platform/ado/RowStore.h"
#include "platform/ado/DataType.h"
#include "platform/core/Money.h"

#include <QtCore/QDateTime>
#include <cmath>
#include <limits>

namespace vrk::ado::detail {

namespace {
// Gives nullValue the type that a null of this kind carries. The wide argument matters for Int
// alone, and UnknownType stands for a column without a fixed type.
int metaTypeOf(ValueKind kind, bool wide)
{
    switch (kind) {
    case ValueKind::Int: return wide ? QMetaType::LongLong : QMetaType::Int;
    case ValueKind::Double: return QMetaType::Double;
    case ValueKind::Money: return qMetaTypeId<vrk::Money>();
    case ValueKind::Bool: return QMetaType::Bool;
    case ValueKind::Date: return QMetaType::QDate;
    case ValueKind::DateTime: return QMetaType::QDateTime;
    case ValueKind::Text: return QMetaType::QString;
    case ValueKind::Bytes: return QMetaType::QByteArray;
    case ValueKind::Variant: return QMetaType::UnknownType;
    }
    return QMetaType::UnknownType;
}

// Reads up to `count` digits at `pos`; false unless exactly that many.
bool digits(QStringView s, qsizetype& pos, int count, int& out)
{
    out = 0;
    for (int i = 0; i < count; ++i, ++pos) {
        if (pos >= s.size()) return false;
        // Compares code units, so only ASCII digits pass here, whereas isDigit in the other
        // readers takes any Unicode decimal digit.
        const char16_t c = s[pos].unicode();
        if (c < u'0' || c > u'9') return false;
        out = out * 10 + (c - u'0');
    }
    return true;
}

// One or two digits.
bool shortNumber(QStringView s, qsizetype& pos, int& out)
{
    out = 0;
    int n = 0;
    // Stops after two digits and leaves a third unread, so "123:00" fails at the caller's test for
    // the separator.
    while (pos < s.size() && n < 2 && s[pos].isDigit()) {
        out = out * 10 + s[pos].digitValue();
        ++pos;
        ++n;
    }
    return n > 0;
}

// Reads the time that may follow a date, from pos on. "T07:05:09.25" gives 25509 seconds and 250
// ms, so 25509250. Seconds and fraction may be missing, and the result is wall time.
bool parseTime(QStringView s, qsizetype pos, qint64& msOfDay)
{
    msOfDay = 0;
    while (pos < s.size() && (s[pos] == u' ' || s[pos] == u'T')) ++pos;
    // A date with nothing after it is valid and means midnight.
    if (pos >= s.size()) return true;
    int h = 0, m = 0, sec = 0, ms = 0;
    if (!shortNumber(s, pos, h) || pos >= s.size() || s[pos] != u':') return false;
    ++pos;
    if (!shortNumber(s, pos, m)) return false;
    if (pos < s.size() && s[pos] == u':') {
        ++pos;
        if (!shortNumber(s, pos, sec)) return false;
        if (pos < s.size() && s[pos] == u'.') {
            ++pos;
            // The first three fraction digits weigh 100, 10 and 1. After that the scale is 0, so
            // further digits are read but add nothing: ".123999" gives 123 ms.
            int scale = 100;
            while (pos < s.size() && s[pos].isDigit()) {
                ms += s[pos].digitValue() * scale;
                scale /= 10;
                ++pos;
            }
        }
    }
    // A zone suffix from the server ("+00", "Z") is ignored: values are wall time.
    if (pos < s.size() && s[pos] != u'+' && s[pos] != u'-' && s[pos] != u'Z' && s[pos] != u' ') return false;
    // These limits keep the result below one day, so that adding it to a day's start cannot reach
    // the next day; "24:00" is refused.
    if (h > 23 || m > 59 || sec > 59) return false;
    msOfDay = ((h * 60 + m) * 60 + sec) * 1000LL + ms;
    return true;
}

// Two-digit years below 30 belong to the 2000s, the others to the 1900s: 29 gives 2029 and 30
// gives 1930. The count of digits read decides, not the value, so a year written "0024" stays 24.
int expandYear(int year, int digitsRead)
{
    if (digitsRead > 2) return year;
    return year < 30 ? 2000 + year : 1900 + year;
}

} // namespace

// Chooses how values of an ADO type code are stored. Decimal and Numeric are kept as doubles; only
// Currency gets the scaled integers of Money. A code that neither switch knows becomes Variant,
// which stores values unconverted.
ValueKind kindOfType(int adoType)
{
    switch (DataType(adoType)) {
    case DataType::SmallInt:
    case DataType::Integer:
    case DataType::TinyInt:
    case DataType::UnsignedTinyInt:
    case DataType::BigInt:
        return ValueKind::Int;
    case DataType::Single:
    case DataType::Double:
    case DataType::Decimal:
    case DataType::Numeric:
        return ValueKind::Double;
    case DataType::Currency:
        return ValueKind::Money;
    case DataType::Boolean:
        return ValueKind::Bool;
    case DataType::DBDate:
        return ValueKind::Date;
    // A bare time type shares the DateTime storage and so comes back as a QDateTime too.
    case DataType::Date:
    case DataType::DBTime:
    case DataType::DBTimeStamp:
        return ValueKind::DateTime;
    case DataType::Char:
    case DataType::WChar:
    case DataType::VarChar:
    case DataType::LongVarChar:
    case DataType::VarWChar:
    case DataType::LongVarWChar:
        return ValueKind::Text;
    case DataType::Empty:
        break;
    }
    // Codes without a case above are matched by their raw number.
    switch (adoType) {
    case 8:   // BSTR
    case 72:  // GUID
        return ValueKind::Text;
    case 128: // binary
    case 204:
    case 205:
        return ValueKind::Bytes;
    default:
        return ValueKind::Variant;
    }
}

// ---- conversions -------------------------------------------------------------

namespace convert {

// Accepts year-month-day with dashes, day first with dots or dashes, and month first with slashes,
// each with an optional time. "05.03.2024. 14:30" is 5 March plus 52200000 ms, while "03/05/24" is
// 5 March 2024. wallMs is written only on success; it counts milliseconds from Julian day 0
// without any time zone.
bool parseDateText(QStringView s, qint64& wallMs)
{
    s = s.trimmed();
    // The shortest form that can pass is like "1.1.24", six characters.
    if (s.size() < 6) return false;
    qsizetype pos = 0;
    int y = 0, m = 0, d = 0;
    // The length test comes first so that s[4] exists, and it also covers the unchecked s[pos]
    // after the four year digits.
    if (s.size() >= 10 && s[4] == u'-') {
        if (!digits(s, pos, 4, y) || s[pos] != u'-') return false;
        ++pos;
        if (!shortNumber(s, pos, m) || pos >= s.size() || s[pos] != u'-') return false;
        ++pos;
        if (!shortNumber(s, pos, d)) return false;
    } else {
        int a = 0, b = 0;
        if (!shortNumber(s, pos, a) || pos >= s.size()) return false;
        const QChar sep = s[pos];
        if (sep != u'.' && sep != u'/' && sep != u'-') return false;
        ++pos;
        // Both separators must be the same, so "5.3/2024" is refused.
        if (!shortNumber(s, pos, b) || pos >= s.size() || s[pos] != sep) return false;
        ++pos;
        const qsizetype yearStart = pos;
        while (pos < s.size() && s[pos].isDigit() && pos - yearStart < 4) {
            y = y * 10 + s[pos].digitValue();
            ++pos;
        }
        const int yearDigits = int(pos - yearStart);
        // A year of one or three digits is ambiguous and refused.
        if (yearDigits != 2 && yearDigits != 4) return false;
        y = expandYear(y, yearDigits);
        if (sep == u'/') {
            m = a;  // month first, as in #MM/dd/yyyy# literals
            d = b;
        } else {
            d = a;
            m = b;
        }
        if (pos < s.size() && s[pos] == u'.') ++pos;  // "05.03.2024." as written here
    }
    // QDate does the calendar check, so 31 February fails here although each number was read
    // properly.
    const QDate date(y, m, d);
    if (!date.isValid()) return false;
    qint64 msOfDay = 0;
    if (!parseTime(s, pos, msOfDay)) return false;
    wallMs = date.toJulianDay() * MsPerDay + msOfDay;
    return true;
}

qint64 moneyUnitsFromDouble(double v)
{
    // Values stored with at most four decimals (the usual case) are taken
    // straight; anything else goes the exact way through the shortest text.
    if (std::fabs(v) < 1e9) {
        // Scaling a decimal such as 12.34 in binary may miss the whole number by a hair; the
        // tolerance below absorbs that, and a real fifth decimal falls outside it.
        const double scaled = v * double(vrk::Money::Scale);
        const double r = std::nearbyint(scaled);
        if (std::fabs(scaled - r) < 1e-6) return qint64(r);
    }
    return vrk::Money::fromDouble(v).units();
}

QString moneyText(qint64 units)
{
    // Four decimals are requested so that the trimming stops at the point: "100.0000" becomes
    // "100." and then "100", keeping the zeros of the whole part. "12.5000" becomes "12.5".
    QString s = vrk::Money::fromUnits(units).toString(4);
    while (s.endsWith(u'0')) s.chop(1);
    if (s.endsWith(u'.')) s.chop(1);
    return s;
}

// Converts to a whole number, with halves going to the even neighbour: 2.5 gives 2 and 3.5 gives
// 4. On false, out may already have been overwritten, so callers must use it only after true.
bool toInt(const QVariant& v, qint64& out)
{
    switch (v.typeId()) {
    case QMetaType::Int: out = v.toInt(); return true;
    case QMetaType::LongLong: out = v.toLongLong(); return true;
    case QMetaType::UInt:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::Char:
    case QMetaType::SChar:
    case QMetaType::UChar: {
        bool ok = false;
        out = v.toLongLong(&ok);
        return ok;
    }
    case QMetaType::Bool: out = v.toBool() ? 1 : 0; return true;
    case QMetaType::Double:
    case QMetaType::Float: {
        const double d = v.toDouble();
        // The bound lies just under the largest qint64, about 9.22e18, since casting a double
        // beyond the range is undefined.
        if (!std::isfinite(d) || std::fabs(d) > 9.2e18) return false;
        out = qint64(std::nearbyint(d));  // VB rounds to even on assignment
        return true;
    }
    default:
        break;
    }
    // The type id of Money is given out at registration, at run time, so it cannot be a case label
    // in the switch.
    if (v.typeId() == qMetaTypeId<vrk::Money>()) {
        out = vrk::roundedDivide(v.value<vrk::Money>().units(), vrk::Money::Scale, vrk::Rounding::HalfEven);
        return true;
    }
    if (v.typeId() == QMetaType::QString) {
        const QString t = v.toString().trimmed();
        bool ok = false;
        // Whole numbers are tried first because a double holds integers exactly only up to 2^53.
        // Text like "2.5" or "1e3" then goes through the double.
        out = t.toLongLong(&ok);
        if (ok) return true;
        const double d = t.toDouble(&ok);
        if (!ok || !std::isfinite(d) || std::fabs(d) > 9.2e18) return false;
        out = qint64(std::nearbyint(d));
        return true;
    }
    return false;
}

// Text must be a number as a whole, apart from outer spaces, with a point as decimal sign: "12,5"
// fails. Dates are refused, which toBool relies on to refuse them as well.
bool toDouble(const QVariant& v, double& out)
{
    if (v.typeId() == qMetaTypeId<vrk::Money>()) {
        out = v.value<vrk::Money>().toDouble();
        return true;
    }
    if (v.typeId() == QMetaType::QString) {
        bool ok = false;
        out = v.toString().trimmed().toDouble(&ok);
        return ok;
    }
    if (v.typeId() == QMetaType::QDate || v.typeId() == QMetaType::QDateTime) return false;
    bool ok = false;
    out = v.toDouble(&ok);
    return ok;
}

// Converts to the scaled integer that Money columns store. A type not listed gives false, as does
// text that Money::parse cannot read.
bool toMoneyUnits(const QVariant& v, qint64& out)
{
    const int t = v.typeId();
    if (t == qMetaTypeId<vrk::Money>()) {
        out = v.value<vrk::Money>().units();
        return true;
    }
    switch (t) {
    case QMetaType::Double:
    case QMetaType::Float: {
        const double d = v.toDouble();
        // Refuses amounts whose scaled units would not fit a qint64, before anything is
        // multiplied.
        if (!std::isfinite(d) || std::fabs(d) > 9.2e14) return false;
        out = moneyUnitsFromDouble(d);
        return true;
    }
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::Short:
    case QMetaType::UShort: {
        const qint64 i = v.toLongLong();
        // Tested before the multiplication, because signed overflow is undefined and could not be
        // detected afterwards.
        if (i > 900000000000000LL || i < -900000000000000LL) return false;
        out = i * vrk::Money::Scale;
        return true;
    }
    case QMetaType::Bool: out = v.toBool() ? -vrk::Money::Scale : 0; return true;
    case QMetaType::QString:
    case QMetaType::QByteArray: {
        const auto m = vrk::Money::parse(v.toString());
        if (!m) return false;
        out = m->units();
        return true;
    }
    default:
        return false;
    }
}

// Takes the words true, da, false and ne in any letter case, and otherwise any number, where
// nonzero is true, so both 1 and -1 count as true. Empty text is no number and fails.
bool toBool(const QVariant& v, bool& out)
{
    switch (v.typeId()) {
    case QMetaType::Bool: out = v.toBool(); return true;
    case QMetaType::QString: {
        const QString t = v.toString().trimmed();
        if (t.compare(u"true", Qt::CaseInsensitive) == 0 || t.compare(u"da", Qt::CaseInsensitive) == 0) {
            out = true;
            return true;
        }
        if (t.compare(u"false", Qt::CaseInsensitive) == 0 || t.compare(u"ne", Qt::CaseInsensitive) == 0) {
            out = false;
            return true;
        }
        double d = 0;
        bool ok = false;
        d = t.toDouble(&ok);
        out = ok && d != 0;
        return ok;
    }
    default: {
        if (v.typeId() == qMetaTypeId<vrk::Money>()) {
            out = !v.value<vrk::Money>().isZero();
            return true;
        }
        double d = 0;
        if (!toDouble(v, d)) return false;
        out = d != 0;
        return true;
    }
    }
}

// Uses the date and clock time as the QDateTime itself shows them, with no conversion between
// zones. A plain date means its midnight.
bool toWallMs(const QVariant& v, qint64& out)
{
    switch (v.typeId()) {
    case QMetaType::QDate: {
        const QDate d = v.toDate();
        if (!d.isValid()) return false;
        out = d.toJulianDay() * MsPerDay;
        return true;
    }
    case QMetaType::QDateTime: {
        const QDateTime dt = v.toDateTime();
        if (!dt.isValid()) return false;
        out = dt.date().toJulianDay() * MsPerDay + dt.time().msecsSinceStartOfDay();
        return true;
    }
    case QMetaType::QString:
        return parseDateText(v.toString(), out);
    case QMetaType::QByteArray:
        return parseDateText(QString::fromLatin1(v.toByteArray()), out);
    default:
        return false;
    }
}

bool toJulianDay(const QVariant& v, qint64& out)
{
    qint64 ms = 0;
    if (!toWallMs(v, ms)) return false;
    // The division drops the time of day, so a Date column given 5 March 14:30 keeps just 5 March.
    out = ms / MsPerDay;
    return true;
}

// Undoes toWallMs: the quotient is the Julian day and the remainder the time within it, which is
// below one day and so fits an int.
QVariant fromWallMs(qint64 ms)
{
    const QDate date = QDate::fromJulianDay(ms / MsPerDay);
    return QDateTime(date, QTime::fromMSecsSinceStartOfDay(int(ms % MsPerDay)));
}

} // namespace convert

// ---- Column ------------------------------------------------------------------

void Column::reserve(size_t rows)
{
    // Every kind needs the null marks, but only one of the value vectors is in use for a given
    // kind.
    m_nulls.reserve(rows);
    switch (m_kind) {
    case ValueKind::Double: m_reals.reserve(rows); break;
    case ValueKind::Text: m_texts.reserve(rows); break;
    case ValueKind::Bytes:
    case ValueKind::Variant: m_other.reserve(rows); break;
    default: m_ints.reserve(rows); break;
    }
}

// Empties all the vectors but keeps m_kind and m_wide, so a column that has turned real or wide
// stays so for the next rows.
void Column::clear()
{
    m_ints.clear();
    m_reals.clear();
    m_texts.clear();
    m_other.clear();
    m_nulls.clear();
}

// The null carries the column's type, so a caller can still tell an empty date from an empty
// number. Variant columns give a plain invalid QVariant.
QVariant Column::nullValue() const
{
    const int t = metaTypeOf(m_kind, m_wide);
    return t == QMetaType::UnknownType ? QVariant() : QVariant(QMetaType(t));
}

// The row must exist, since the index is not checked.
QVariant Column::value(qint32 row) const
{
    const size_t r = size_t(row);
    // The null mark has to be tested first: a null row's slot holds a filler or an old value that
    // means nothing.
    if (m_nulls[r]) return nullValue();
    switch (m_kind) {
    case ValueKind::Int: {
        const qint64 i = m_ints[r];
        // Once m_wide is set, every row of the column comes back as a 64-bit value, the small ones
        // too, so the type does not vary from row to row.
        if (!m_wide && i >= std::numeric_limits<int>::min() && i <= std::numeric_limits<int>::max())
            return QVariant(int(i));
        return QVariant(qlonglong(i));
    }
    case ValueKind::Double: return QVariant(m_reals[r]);
    case ValueKind::Money: return QVariant::fromValue(vrk::Money::fromUnits(m_ints[r]));
    case ValueKind::Bool: return QVariant(m_ints[r] != 0);
    case ValueKind::Date: return QVariant(QDate::fromJulianDay(m_ints[r]));
    case ValueKind::DateTime: return convert::fromWallMs(m_ints[r]);
    case ValueKind::Text: return QVariant(m_texts[r]);
    case ValueKind::Bytes:
    case ValueKind::Variant: return m_other[r];
    }
    return QVariant();
}

// A null still takes a slot in the value vector, because one row number indexes both that vector
// and m_nulls.
void Column::appendNull()
{
    m_nulls.push_back(1);
    switch (m_kind) {
    case ValueKind::Double: m_reals.push_back(0); break;
    case ValueKind::Text: m_texts.emplace_back(); break;
    case ValueKind::Bytes:
    case ValueKind::Variant: m_other.emplace_back(); break;
    default: m_ints.push_back(0); break;
    }
}

// Converts the value to the column's kind and overwrites the slot of an existing row. Each failing
// conversion returns before anything is written, so on false the row keeps its former value and
// null mark.
bool Column::store(qint32 row, const QVariant& v)
{
    const size_t r = size_t(row);
    switch (m_kind) {
    case ValueKind::Int: {
        qint64 i = 0;
        if (!convert::toInt(v, i)) return false;
        // One large value widens the whole column: 3000000000 is above the int limit of
        // 2147483647. Nothing here narrows it again.
        if (!m_wide && (i < std::numeric_limits<int>::min() || i > std::numeric_limits<int>::max())) m_wide = true;
        m_ints[r] = i;
        break;
    }
    case ValueKind::Double: {
        double d = 0;
        if (!convert::toDouble(v, d)) return false;
        m_reals[r] = d;
        break;
    }
    case ValueKind::Money: {
        qint64 u = 0;
        if (!convert::toMoneyUnits(v, u)) return false;
        m_ints[r] = u;
        break;
    }
    case ValueKind::Bool: {
        bool b = false;
        if (!convert::toBool(v, b)) return false;
        m_ints[r] = b ? 1 : 0;
        break;
    }
    case ValueKind::Date: {
        qint64 jd = 0;
        if (!convert::toJulianDay(v, jd)) return false;
        m_ints[r] = jd;
        break;
    }
    case ValueKind::DateTime: {
        qint64 ms = 0;
        if (!convert::toWallMs(v, ms)) return false;
        m_ints[r] = ms;
        break;
    }
    case ValueKind::Text:
        if (v.typeId() == qMetaTypeId<vrk::Money>())
            m_texts[r] = convert::moneyText(v.value<vrk::Money>().units());
        else if (v.typeId() == QMetaType::QString)
            m_texts[r] = v.toString();
        else if (v.canConvert<QString>())
            m_texts[r] = v.toString();
        else
            return false;
        break;
    case ValueKind::Bytes:
        if (v.typeId() != QMetaType::QByteArray && !v.canConvert<QByteArray>()) return false;
        m_other[r] = QVariant(v.toByteArray());
        break;
    case ValueKind::Variant:
        m_other[r] = v;
        break;
    }
    // Cleared last, once the slot holds a converted value.
    m_nulls[r] = 0;
    return true;
}

// An invalid or null value makes the row null and cannot fail. Number slots keep their old content
// behind the mark, while texts and variants are emptied to release what they hold.
bool Column::setValue(qint32 row, const QVariant& v)
{
    if (!v.isValid() || v.isNull()) {
        const size_t r = size_t(row);
        m_nulls[r] = 1;
        if (m_kind == ValueKind::Text) m_texts[r] = QString();
        else if (m_kind == ValueKind::Bytes || m_kind == ValueKind::Variant) m_other[r] = QVariant();
        return true;
    }
    return store(row, v);
}

// Turns an Int column into a Double one in place. The fillers of null rows are copied too, which
// keeps the row numbers in step with m_nulls; the extra reserved place is for the fraction the
// caller appends next.
void Column::widenToReal()
{
    m_reals.reserve(m_ints.size() + 1);
    for (qint64 i : m_ints)
        m_reals.push_back(double(i));
    // Swapping with an empty temporary gives the memory back, which clear() would not do.
    std::vector<qint64>().swap(m_ints);
    m_kind = ValueKind::Double;
}

// Adds exactly one row for any input, since the columns of a store must stay equally long. The
// shortcuts push value and null mark together; the rest goes through store.
void Column::appendFromDb(const QVariant& v)
{
    // The common cases first, without going through the general setter.
    if (v.isNull()) {
        appendNull();
        return;
    }
    const int t = v.typeId();
    if (m_kind == ValueKind::Text && t == QMetaType::QString) {
        m_texts.push_back(v.toString());
        m_nulls.push_back(0);
        return;
    }
    if (m_kind == ValueKind::Int && (t == QMetaType::LongLong || t == QMetaType::Int)) {
        const qint64 i = v.toLongLong();
        // The shortcut bypasses store, so it has to keep the widening rule itself.
        if (!m_wide && (i < std::numeric_limits<int>::min() || i > std::numeric_limits<int>::max())) m_wide = true;
        m_ints.push_back(i);
        m_nulls.push_back(0);
        return;
    }
    if (m_kind == ValueKind::Double && t == QMetaType::Double) {
        m_reals.push_back(v.toDouble());
        m_nulls.push_back(0);
        return;
    }
    if (m_kind == ValueKind::Money && t == QMetaType::Double) {
        m_ints.push_back(convert::moneyUnitsFromDouble(v.toDouble()));
        m_nulls.push_back(0);
        return;
    }
    // SQLite types a computed column (a sum, an expression) by its first
    // value: a whole first sum must not cut the fractions of the sums after
    // it, so the column turns real at the first fraction.
    if (m_kind == ValueKind::Int && t == QMetaType::Double) {
        const double d = v.toDouble();
        // With 3 stored and 2.5 arriving, the column becomes 3.0 and 2.5. A whole double such as
        // 7.0 does not trigger this and is stored as the integer 7.
        if (std::isfinite(d) && d != std::trunc(d)) {
            widenToReal();
            m_reals.push_back(d);
            m_nulls.push_back(0);
            return;
        }
    }
    // store writes only into an existing slot, so a null row is made first.
    appendNull();
    if (!store(size() - 1, v)) {
        // Text in a number column and the like: shown as empty rather than
        // failing the whole read.
        setValue(size() - 1, QVariant());
    }
}

// Orders two rows for sorting: nulls are equal to each other and come before all values. Text
// ignores letter case.
int Column::compare(qint32 a, qint32 b) const
{
    const bool na = isNull(a), nb = isNull(b);
    if (na || nb) return na == nb ? 0 : (na ? -1 : 1);
    const size_t ra = size_t(a), rb = size_t(b);
    switch (m_kind) {
    case ValueKind::Double: {
        const double x = m_reals[ra], y = m_reals[rb];
        return x < y ? -1 : (y < x ? 1 : 0);
    }
    case ValueKind::Text:
        return m_texts[ra].compare(m_texts[rb], Qt::CaseInsensitive);
    case ValueKind::Bytes:
        return m_other[ra].toByteArray().compare(m_other[rb].toByteArray());
    case ValueKind::Variant: {
        const auto c = QVariant::compare(m_other[ra], m_other[rb]);
        if (c == QPartialOrdering::Less) return -1;
        if (c == QPartialOrdering::Greater) return 1;
        if (c == QPartialOrdering::Equivalent) return 0;
        // Variants that Qt cannot order against each other, such as values of unrelated types, are
        // compared by their text instead.
        return m_other[ra].toString().compare(m_other[rb].toString(), Qt::CaseInsensitive);
    }
    // The kinds kept in m_ints need no decoding: scaled money, Julian days and wall milliseconds
    // sort as plain integers.
    default: {
        const qint64 x = m_ints[ra], y = m_ints[rb];
        return x < y ? -1 : (y < x ? 1 : 0);
    }
    }
}

// ---- RowStore ------------------------------------------------------------------

int RowStore::indexOf(const QString& name) const
{
    // Most lookups spell the name as declared: no folding needed for them.
    const auto exact = m_exact.constFind(name);
    if (exact != m_exact.constEnd()) return exact.value();
    // The second try ignores letter case; -1 means there is no such column.
    const auto it = m_index.constFind(name.toCaseFolded());
    return it == m_index.constEnd() ? -1 : it.value();
}

// Appends a column, also to a store that already has rows. The name maps must be filled before the
// push, while fields.size() is still the new column's index.
void RowStore::addField(const FieldInfo& info)
{
    const QString key = info.name.toCaseFolded();
    // With two columns of one name the first wins, as lookups by name expect.
    if (!m_index.contains(key)) m_index.insert(key, int(fields.size()));
    // An exact spelling is entered only for the column that owns the folded name. After "Id" at 0,
    // an "ID" at 1 is left out, so looking up "ID" misses here, goes through the folded map and
    // gives 0.
    if (!m_exact.contains(info.name) && m_index.value(key) == int(fields.size())) m_exact.insert(info.name, int(fields.size()));
    fields.push_back(info);
    columns.emplace_back(info.kind, info.wide);
    // Rows already present get a null, so that the new column is as long as the others.
    for (qint32 r = 0; r < rowCount(); ++r) columns.back().appendNull();
}

// Adds a row of nulls and returns its index. Its flags start at 0, so unless RowNew is set before
// pendingFor is called, these nulls are recorded as the row's original values.
qint32 RowStore::appendRow()
{
    for (auto& c : columns) c.appendNull();
    flags.push_back(0);
    return rowCount() - 1;
}

void RowStore::clearRows()
{
    for (auto& c : columns) c.clear();
    flags.clear();
    // Pending entries are keyed by row number and would otherwise attach themselves to the next
    // rows read.
    pending.clear();
}

std::vector<QVariant> RowStore::rowValues(qint32 row) const
{
    std::vector<QVariant> values;
    values.reserve(columns.size());
    for (const auto& c : columns) values.push_back(c.value(row));
    return values;
}

// Writes values back column by column; if there are fewer values than columns, the remaining
// columns keep theirs. Flags and the pending entry are untouched. When the values are the original
// held in pending, this must come before clearPending, which destroys them.
void RowStore::restoreRow(qint32 row, const std::vector<QVariant>& values)
{
    for (size_t i = 0; i < columns.size() && i < values.size(); ++i) columns[i].setValue(row, values[i]);
}

// Finds or creates the change record of a row. The first call takes the snapshot from the columns,
// so it must precede the first change; later calls return the same record and leave the snapshot
// alone.
PendingRow& RowStore::pendingFor(qint32 row)
{
    auto it = pending.find(row);
    if (it == pending.end()) {
        PendingRow p;
        // A new row has no earlier state to go back to, so its original stays empty.
        if (!(flags[size_t(row)] & RowNew)) p.original = rowValues(row);
        p.changed.assign(columns.size(), false);
        it = pending.emplace(row, std::move(p)).first;
    }
    return it->second;
}

// Ends the pending state and leaves the column values as they are. Only the three named flags are
// removed, any other bit stays, and a row without a pending entry is fine.
void RowStore::clearPending(qint32 row)
{
    pending.erase(row);
    flags[size_t(row)] &= quint8(~(RowNew | RowModified | RowConflict));
}

} // namespace vrk::ado::detail
