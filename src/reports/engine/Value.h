#pragma once
// A value of the report expression and script language, with the Variant
// rules report writers expect: Empty and Null, whole numbers, doubles,
// currency (exact, four decimals), dates, texts and objects.  Conversions
// that cannot be made throw ScriptError with the runtime error number.

#include "platform/core/Money.h"

#include <QtCore/QDateTime>
#include <QtCore/QString>
#include <QtCore/QVariant>
#include <memory>
#include <variant>

namespace vrk::reports {

class ScriptObject;

// A runtime error of an expression or script: the number Err.Number reads
// and a description.
struct ScriptError
{
    int number = 0;
    QString description;
    int line = 0;  // script line, 0 when not from a script or not yet known
};

// Runtime error numbers the interpreter raises.
namespace ErrNo {
constexpr int InvalidCall = 5;
constexpr int Overflow = 6;
constexpr int DivisionByZero = 11;
constexpr int OutOfStringSpace = 14;
constexpr int TypeMismatch = 13;
constexpr int InvalidUseOfNull = 94;
constexpr int ObjectRequired = 424;
constexpr int CannotCreateObject = 429;
constexpr int NoSuchMember = 438;
constexpr int UnknownName = 500;
} // namespace ErrNo

[[noreturn]] void raise(int number, const QString& description = QString());

class Value
{
public:
    enum class Type { Empty, Null, Boolean, Long, Double, Currency, Date, String, Object };

    Value() = default;
    Value(bool b) : m_v(b) {}
    Value(int i) : m_v(qint64(i)) {}
    Value(qint64 i) : m_v(i) {}
    Value(double d) : m_v(d) {}
    Value(Money m) : m_v(m) {}
    Value(const QDateTime& d) : m_v(d) {}
    Value(const QDate& d);
    Value(const QString& s) : m_v(s) {}
    Value(const char16_t* s) : m_v(QString::fromUtf16(s)) {}
    Value(std::shared_ptr<ScriptObject> o) : m_v(std::move(o)) {}
    static Value null();

    Type type() const { return Type(m_v.index()); }
    bool isEmpty() const { return type() == Type::Empty; }
    bool isNull() const { return type() == Type::Null; }
    bool isString() const { return type() == Type::String; }
    bool isObject() const { return type() == Type::Object; }
    bool isDate() const { return type() == Type::Date; }
    // Boolean, Long, Double and Currency.
    bool isNumber() const;
    // A number, or a text that reads as one.
    bool isNumeric() const;

    // Conversions as CStr, CDbl, CLng, CCur, CBool and CDate do them.
    QString toString() const;
    double toDouble() const;
    qint64 toLong() const;
    Money toMoney() const;
    bool toBool() const;
    QDateTime toDate() const;
    std::shared_ptr<ScriptObject> toObject() const;
    // The object held, nullptr for Nothing and for every other type.
    ScriptObject* objectPointer() const;

    // Values from the database (null becomes Null, Money stays exact).
    static Value fromVariant(const QVariant& v);
    QVariant toVariant() const;

    // Text read as a number: a point or a comma as the decimal mark.
    static bool parseNumber(const QString& text, double& out);

private:
    struct NullTag
    {
        bool operator==(const NullTag&) const { return true; }
    };
    std::variant<std::monostate, NullTag, bool, qint64, double, Money, QDateTime, QString,
                 std::shared_ptr<ScriptObject>>
        m_v;
    template <class T> const T& as() const { return std::get<T>(m_v); }
};

// Text of a number as the workstation shows it: decimal comma, up to 15
// significant digits, no thousands separator.
QString numberText(double d);

} // namespace vrk::reports
