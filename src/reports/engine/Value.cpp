#include "reports/engine/Value.h"
#include "reports/engine/ScriptObject.h"

#include <QtCore/QLocale>
#include <array>
#include <cmath>
#include <limits>

namespace vrk::reports {

namespace {

// Midnight of a day in local time.  Making one asks the C library for the
// zone's offset, and the library looks at the zone file again on every
// call; the rows of a report bring the same few hundred days again and
// again, so each day is made once per thread.
QDateTime localMidnight(const QDate& d)
{
    // An invalid date has no usable day number, so it must not reach the slots.
    if (!d.isValid())
        return QDateTime(d, QTime(0, 0));
    struct Slot
    {
        // No valid day has this number, so an unused slot never matches.
        qint64 day = std::numeric_limits<qint64>::min();
        QDateTime at;
    };
    thread_local std::array<Slot, 512> days;
    const qint64 day = d.toJulianDay();
    // The low nine bits pick the slot: day 2460311 goes to slot 151, and so does day 2460823, 512
    // days later, which replaces it. Days within any run of 512 don't collide.
    Slot& s = days[size_t(day & 511)];
    if (s.day != day) {
        s.at = QDateTime(d, QTime(0, 0));
        s.day = day;
    }
    return s.at;
}

} // namespace

// There is no separate type for a date without a time; midnight stands for it, and toString then
// leaves the time out.
Value::Value(const QDate& d) : m_v(localMidnight(d)) {}

void raise(int number, const QString& description)
{
    QString text = description;
    if (text.isEmpty()) {
        switch (number) {
        case ErrNo::InvalidCall: text = QStringLiteral("Neispravan poziv funkcije"); break;
        case ErrNo::Overflow: text = QStringLiteral("Prekoračenje opsega"); break;
        case ErrNo::DivisionByZero: text = QStringLiteral("Deljenje nulom"); break;
        case ErrNo::TypeMismatch: text = QStringLiteral("Neslaganje tipova"); break;
        case ErrNo::InvalidUseOfNull: text = QStringLiteral("Neispravna upotreba Null vrednosti"); break;
        case ErrNo::ObjectRequired: text = QStringLiteral("Potreban je objekat"); break;
        case ErrNo::CannotCreateObject: text = QStringLiteral("Komponenta ne može da se napravi"); break;
        case ErrNo::NoSuchMember: text = QStringLiteral("Objekat nema tu osobinu ili metod"); break;
        default: text = QStringLiteral("Greška %1").arg(number);
        }
    }
    throw ScriptError{number, text, 0};
}

Value ScriptObject::call(const QString& name, const std::vector<Value>&)
{
    raise(ErrNo::NoSuchMember, QStringLiteral("%1 nema metod %2").arg(typeName(), name));
}

Value ScriptObject::defaultValue()
{
    raise(ErrNo::TypeMismatch, QStringLiteral("%1 nema podrazumevanu vrednost").arg(typeName()));
}

Value Value::null()
{
    Value v;
    v.m_v = NullTag{};
    return v;
}

bool Value::isNumber() const
{
    const Type t = type();
    return t == Type::Boolean || t == Type::Long || t == Type::Double || t == Type::Currency;
}

// Empty counts because it converts to 0. Null, dates and objects don't, and an object is not asked
// for its default value.
bool Value::isNumeric() const
{
    if (isNumber() || isEmpty())
        return true;
    double d;
    return isString() && parseNumber(as<QString>(), d);
}

// Use out only when the result is true: blank text leaves it untouched, while other unreadable
// text overwrites it.
bool Value::parseNumber(const QString& text, double& out)
{
    QString t = text.trimmed();
    if (t.isEmpty())
        return false;
    bool ok = false;
    // The point is tried first as the decimal mark, so "1.234" is 1.234 and not 1234.
    out = QLocale::c().toDouble(t, &ok);
    if (ok)
        return true;
    // A decimal comma with optional point grouping ("1.234,5").
    if (t.count(QLatin1Char(',')) == 1) {
        t.remove(QLatin1Char('.'));
        t.replace(QLatin1Char(','), QLatin1Char('.'));
        out = QLocale::c().toDouble(t, &ok);
        return ok;
    }
    return false;
}

QString numberText(double d)
{
    // Negative zero also compares equal to 0, so it can't print a sign.
    if (d == 0)
        return QStringLiteral("0");
    QString s = QString::number(d, 'g', 15);
    if (s.contains(QLatin1Char('e'))) {
        // Whole numbers up to 15 digits are written in full.
        if (std::fabs(d) < 1e15 && std::floor(d) == d)
            s = QString::number(d, 'f', 0);
    }
    // The marks are changed last, on the finished text: 1.5e+20 becomes 1,5E+20.
    s.replace(QLatin1Char('.'), QLatin1Char(','));
    s.replace(QLatin1Char('e'), QLatin1Char('E'));
    return s;
}

QString Value::toString() const
{
    switch (type()) {
    case Type::Empty: return QString();
    case Type::Null: raise(ErrNo::InvalidUseOfNull);
    case Type::Boolean: return as<bool>() ? QStringLiteral("True") : QStringLiteral("False");
    case Type::Long: return QString::number(as<qint64>());
    case Type::Double: return numberText(as<double>());
    case Type::Currency: {
        // Four decimals are written and the spare ones cut: "12,5000" becomes "12,5". For
        // "100,0000" the loop stops at the comma, which keeps the zeros of the whole part, and the
        // comma goes next.
        QString s = as<Money>().toString(4, QLatin1Char(','));
        while (s.endsWith(QLatin1Char('0')))
            s.chop(1);
        if (s.endsWith(QLatin1Char(',')))
            s.chop(1);
        return s;
    }
    case Type::Date: {
        const QDateTime& d = as<QDateTime>();
        // Midnight is tested before the base day, so 30 December 1899 at midnight prints as a
        // date, not as 00:00:00.
        if (d.time() == QTime(0, 0))
            return d.date().toString(QStringLiteral("dd.MM.yyyy"));
        if (d.date() == QDate(1899, 12, 30))
            return d.time().toString(QStringLiteral("HH:mm:ss"));
        return d.toString(QStringLiteral("dd.MM.yyyy HH:mm:ss"));
    }
    case Type::String: return as<QString>();
    case Type::Object: return as<std::shared_ptr<ScriptObject>>()->defaultValue().toString();
    }
    return QString();
}

double Value::toDouble() const
{
    switch (type()) {
    case Type::Empty: return 0;
    case Type::Null: raise(ErrNo::InvalidUseOfNull);
    case Type::Boolean: return as<bool>() ? -1 : 0;
    case Type::Long: return double(as<qint64>());
    case Type::Double: return as<double>();
    case Type::Currency: return as<Money>().toDouble();
    case Type::Date: {
        // Days since 30 December 1899, the time as the fraction.
        const QDateTime& d = as<QDateTime>();
        const qint64 days = QDate(1899, 12, 30).daysTo(d.date());
        // Noon on 1 January 1900 gives 2.5. The fraction is added for days before the base too:
        // 06:00 on 29 December 1899 gives -1 + 0.25 = -0.75, which toDate turns back into the same
        // moment.
        return double(days) + d.time().msecsSinceStartOfDay() / 86400000.0;
    }
    case Type::String: {
        double d;
        if (parseNumber(as<QString>(), d))
            return d;
        raise(ErrNo::TypeMismatch, QStringLiteral("\"%1\" nije broj").arg(as<QString>()));
    }
    case Type::Object: return as<std::shared_ptr<ScriptObject>>()->defaultValue().toDouble();
    }
    return 0;
}

qint64 Value::toLong() const
{
    if (type() == Type::Long)
        return as<qint64>();
    // Rounded as money, without a detour through double; halves go to the even number, so 2.5
    // gives 2 and 3.5 gives 4. After rounding the division leaves no remainder.
    if (type() == Type::Currency)
        return as<Money>().rounded(0, Rounding::HalfEven).units() / Money::Scale;
    const double d = toDouble();
    // The bound lies just under the 64-bit limit of about 9.223e18, because converting a larger
    // double to qint64 is undefined.
    if (!std::isfinite(d) || std::fabs(d) > 9.2e18)
        raise(ErrNo::Overflow);
    return qint64(std::nearbyint(d)); // the default rounding mode is half to even
}

Money Value::toMoney() const
{
    switch (type()) {
    case Type::Currency: return as<Money>();
    case Type::Long: return Money::fromInt(as<qint64>());
    case Type::String: {
        if (auto m = Money::parse(as<QString>()))
            return *m;
        break;
    }
    default: break;
    }
    const double d = toDouble();
    // With four decimals, 9.2e14 is 9.2e18 units, the same bound as in toLong.
    if (!std::isfinite(d) || std::fabs(d) > 9.2e14)
        raise(ErrNo::Overflow);
    return Money::fromDouble(d);
}

bool Value::toBool() const
{
    switch (type()) {
    case Type::Empty: return false;
    case Type::Null: raise(ErrNo::InvalidUseOfNull);
    case Type::Boolean: return as<bool>();
    // The two words are matched before the number is tried, since they don't read as numbers. "0"
    // is false, "-1" is true, and other words raise a type mismatch.
    case Type::String: {
        const QString s = as<QString>().trimmed();
        if (s.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0)
            return true;
        if (s.compare(QLatin1String("False"), Qt::CaseInsensitive) == 0)
            return false;
        return toDouble() != 0;
    }
    default: return toDouble() != 0;
    }
}

QDateTime Value::toDate() const
{
    switch (type()) {
    case Type::Date: return as<QDateTime>();
    case Type::Null: raise(ErrNo::InvalidUseOfNull);
    case Type::String: {
        const QString s = as<QString>().trimmed();
        // The first format that fits wins. Dotted dates are day first and slashed ones month
        // first: "05.04.2024" is 5 April, "05/04/2024" is 4 May.
        for (const char* f : {"dd.MM.yyyy", "d.M.yyyy", "yyyy-MM-dd", "dd.MM.yyyy HH:mm:ss", "yyyy-MM-dd HH:mm:ss",
                              "yyyy-MM-ddTHH:mm:ss", "d.M.yyyy.", "dd.MM.yyyy.", "MM/dd/yyyy", "M/d/yyyy"}) {
            const QDateTime d = QDateTime::fromString(s, QLatin1String(f));
            if (d.isValid())
                return d;
        }
        const QTime t = QTime::fromString(s, QStringLiteral("HH:mm:ss"));
        // A time alone gets the base day, which toString recognises and leaves out.
        if (t.isValid())
            return QDateTime(QDate(1899, 12, 30), t);
        raise(ErrNo::TypeMismatch, QStringLiteral("\"%1\" nije datum").arg(s));
    }
    default: {
        const double d = toDouble();
        // Rounding down keeps the time part positive: -0.75 becomes day -1 plus 0.25. The
        // milliseconds are rounded because a double rarely holds a time of day exactly.
        const double days = std::floor(d);
        const qint64 ms = qint64(std::llround((d - days) * 86400000.0));
        return QDateTime(QDate(1899, 12, 30).addDays(qint64(days)), QTime(0, 0)).addMSecs(ms);
    }
    }
}

// Nothing, an empty pointer of type Object, raises the same error as a value that is no object.
std::shared_ptr<ScriptObject> Value::toObject() const
{
    if (type() != Type::Object || !as<std::shared_ptr<ScriptObject>>())
        raise(ErrNo::ObjectRequired);
    return as<std::shared_ptr<ScriptObject>>();
}

// The pointer doesn't own the object; it is good only while this value or another owner holds it.
ScriptObject* Value::objectPointer() const
{
    return type() == Type::Object ? as<std::shared_ptr<ScriptObject>>().get() : nullptr;
}

Value Value::fromVariant(const QVariant& v)
{
    if (!v.isValid() || v.isNull())
        return null();
    switch (v.metaType().id()) {
    case QMetaType::Bool: return Value(v.toBool());
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Char:
    case QMetaType::UChar: return Value(v.toLongLong());
    // The upper half of the unsigned range doesn't fit in qint64; as a double, numbers above 2^53
    // may lose their last digits.
    case QMetaType::ULongLong: return Value(double(v.toULongLong()));
    case QMetaType::Double:
    case QMetaType::Float: return Value(v.toDouble());
    case QMetaType::QDate: return Value(v.toDate());
    case QMetaType::QDateTime: return Value(v.toDateTime());
    case QMetaType::QTime: return Value(QDateTime(QDate(1899, 12, 30), v.toTime()));
    case QMetaType::QString: return Value(v.toString());
    case QMetaType::QByteArray: return Value(QString::fromUtf8(v.toByteArray()));
    default: break;
    }
    // Both tests are needed: a type merely convertible to Money must not become currency, and goes
    // on as text below.
    if (v.canConvert<Money>() && v.metaType() == QMetaType::fromType<Money>())
        return Value(v.value<Money>());
    return Value(v.toString());
}

QVariant Value::toVariant() const
{
    switch (type()) {
    case Type::Empty: return QVariant();
    // A typed null is valid but still null, unlike the invalid variant Empty gives; fromVariant
    // turns both into Null.
    case Type::Null: return QVariant(QMetaType(QMetaType::QString));
    case Type::Boolean: return as<bool>();
    case Type::Long: return as<qint64>();
    case Type::Double: return as<double>();
    case Type::Currency: return QVariant::fromValue(as<Money>());
    case Type::Date: return as<QDateTime>();
    case Type::String: return as<QString>();
    case Type::Object: return QVariant();
    }
    return QVariant();
}

} // namespace vrk::reports
