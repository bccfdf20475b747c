// Arithmetic, comparison and logic with the Variant typing rules: whole
// numbers stay whole until they overflow, currency stays exact, a double
// anywhere makes a double, dates move by days.
#include "reports/engine/Evaluator.h"

#include <QtCore/QHash>
#include <QtCore/QRegularExpression>
#include <cmath>

namespace vrk::reports {

namespace {

// 1 whole number, 2 currency, 3 double.
int rankOf(const Value& v)
{
    // A text has to parse as a number and then always ranks as a double, even "5". Null ends in
    // the default branch and raises TypeMismatch, so applyBinary answers Null operands before
    // coming here.
    switch (v.type()) {
    case Value::Type::Empty:
    case Value::Type::Boolean:
    case Value::Type::Long: return 1;
    case Value::Type::Currency: return 2;
    case Value::Type::Double: return 3;
    case Value::Type::String: {
        double d;
        if (!Value::parseNumber(v.toString(), d))
            raise(ErrNo::TypeMismatch, QStringLiteral("\"%1\" nije broj").arg(v.toString()));
        return 3;
    }
    case Value::Type::Date: return 3;
    default: raise(ErrNo::TypeMismatch);
    }
}

// Infinity and NaN never become values: both raise Overflow.
Value checkedDouble(double d)
{
    if (!std::isfinite(d))
        raise(ErrNo::Overflow);
    return Value(d);
}

Value arithmetic(BinaryOp op, const Value& a, const Value& b)
{
    // The higher rank decides the type of the calculation: Long with Currency is worked out as
    // currency, and either of them with Double as double.
    const int rank = std::max(rankOf(a), rankOf(b));
    switch (op) {
    case BinaryOp::Add:
    case BinaryOp::Sub:
    case BinaryOp::Mul: {
        if (rank == 1) {
            const qint64 x = a.toLong(), y = b.toLong();
            qint64 r;
            bool overflow = op == BinaryOp::Add   ? __builtin_add_overflow(x, y, &r)
                            : op == BinaryOp::Sub ? __builtin_sub_overflow(x, y, &r)
                                                  : __builtin_mul_overflow(x, y, &r);
            // On overflow the code leaves the switch-like chain of ranks and repeats the
            // calculation in doubles. So 9223372036854775807 + 1 gives about 9.22E18 instead of
            // wrapping or failing.
            if (!overflow)
                return Value(r);
        } else if (rank == 2) {
            const Money x = a.toMoney(), y = b.toMoney();
            if (op == BinaryOp::Add)
                return Value(x + y);
            if (op == BinaryOp::Sub)
                return Value(x - y);
            return Value(x.multipliedBy(y));
        }
        const double x = a.toDouble(), y = b.toDouble();
        return checkedDouble(op == BinaryOp::Add ? x + y : op == BinaryOp::Sub ? x - y : x * y);
    }
    case BinaryOp::Div: {
        // Only currency has a division of its own. Whole numbers go on to the double division, so
        // 7 / 2 is 3.5.
        if (rank == 2) {
            bool ok = true;
            const Money r = a.toMoney().dividedBy(b.toMoney(), &ok);
            if (!ok)
                raise(ErrNo::DivisionByZero);
            return Value(r);
        }
        const double y = b.toDouble();
        if (y == 0)
            raise(ErrNo::DivisionByZero);
        return checkedDouble(a.toDouble() / y);
    }
    case BinaryOp::IntDiv:
    case BinaryOp::Mod: {
        const qint64 x = a.toLong(), y = b.toLong();
        if (y == 0)
            raise(ErrNo::DivisionByZero);
        return Value(op == BinaryOp::IntDiv ? x / y : x % y);
    }
    case BinaryOp::Pow: return checkedDouble(std::pow(a.toDouble(), b.toDouble()));
    default: break;
    }
    raise(ErrNo::InvalidCall);
}

// Expects a date on at least one side and no Null, which applyBinary ensures. Two dates subtracted
// give a plain number of days; other combinations are added or subtracted as day numbers and
// turned back into a date.
Value dateArithmetic(BinaryOp op, const Value& a, const Value& b)
{
    if (op == BinaryOp::Sub && a.isDate() && b.isDate())
        return Value(a.toDouble() - b.toDouble());
    const double r = op == BinaryOp::Add ? a.toDouble() + b.toDouble() : a.toDouble() - b.toDouble();
    return Value(Value(r).toDate());
}

Value logic(BinaryOp op, const Value& a, const Value& b)
{
    // Decides between truth values and bits. Texts are read as truth values, but a single number
    // on either side makes the operation bitwise.
    const bool boolean = (a.type() == Value::Type::Boolean || a.isNull() || a.isString())
                         && (b.type() == Value::Type::Boolean || b.isNull() || b.isString());
    if (a.isNull() || b.isNull()) {
        // Null is unknown: False And Null is False, True Or Null is True.
        const Value& known = a.isNull() ? b : a;
        // The known side can settle only And and Or. Xor, Eqv and Imp with a Null operand always
        // give Null, as do two Nulls.
        if (!known.isNull()) {
            const bool k = known.toBool();
            if (op == BinaryOp::And && !k)
                return Value(false);
            if (op == BinaryOp::Or && k)
                return Value(true);
        }
        return Value::null();
    }
    if (boolean) {
        const bool x = a.toBool(), y = b.toBool();
        switch (op) {
        case BinaryOp::And: return Value(x && y);
        case BinaryOp::Or: return Value(x || y);
        case BinaryOp::Xor: return Value(x != y);
        case BinaryOp::Eqv: return Value(x == y);
        case BinaryOp::Imp: return Value(!x || y);
        default: break;
        }
    }
    // Works on all 64 bits: 6 And 3 is 2, 6 Eqv 3 is -6 and 6 Imp 3 is -5.
    const qint64 x = a.toLong(), y = b.toLong();
    switch (op) {
    case BinaryOp::And: return Value(x & y);
    case BinaryOp::Or: return Value(x | y);
    case BinaryOp::Xor: return Value(x ^ y);
    case BinaryOp::Eqv: return Value(~(x ^ y));
    case BinaryOp::Imp: return Value(~x | y);
    default: break;
    }
    raise(ErrNo::InvalidCall);
}

} // namespace

// Returns -1, 0 or 1. With a Null on either side it sets isNull and returns 0, which does not mean
// equal, so callers must look at isNull first.
int compareValues(const Value& a, const Value& b, bool& isNull)
{
    isNull = a.isNull() || b.isNull();
    if (isNull)
        return 0;
    auto sign = [](auto x, auto y) { return x < y ? -1 : (y < x ? 1 : 0); };
    const bool aText = a.isString(), bText = b.isString();
    if (aText && bText)
        return sign(QString::compare(a.toString(), b.toString(), Qt::CaseSensitive), 0);
    if (aText || bText) {
        const Value& text = aText ? a : b;
        const Value& other = aText ? b : a;
        if (other.isEmpty())
            return sign(QString::compare(a.toString(), b.toString(), Qt::CaseSensitive), 0);
        // A text that parses as a number goes on to the numeric comparisons below, so "10" is
        // greater than 9 although it would sort before it as text. Against a date, a text that is
        // no number is converted to a date.
        double d;
        if (!Value::parseNumber(text.toString(), d)) {
            if (other.isDate()) {
                const double x = a.toDate().toMSecsSinceEpoch(), y = b.toDate().toMSecsSinceEpoch();
                return sign(x, y);
            }
            // A number sorts before any text that is no number.
            return aText ? 1 : -1;
        }
    }
    // Currency is compared exactly as Money unless the other side is a double.
    if (a.type() == Value::Type::Currency || b.type() == Value::Type::Currency) {
        if (a.type() != Value::Type::Double && b.type() != Value::Type::Double)
            return sign(a.toMoney(), b.toMoney());
    }
    // Whole numbers are not compared as doubles, which can't tell 9007199254740993 from
    // 9007199254740992.
    if (a.type() == Value::Type::Long && b.type() == Value::Type::Long)
        return sign(a.toLong(), b.toLong());
    return sign(a.toDouble(), b.toDouble());
}

// Translates the pattern into a regular expression and keeps it for the next call. Outside
// criteria "A#*" becomes \AA[0-9].*\z; in criteria, where % and _ are wildcards too and case is
// ignored, "Ab_%" becomes \AAb..*\z.
bool likeMatch(const QString& text, const QString& pattern, bool criteria)
{
    static thread_local QHash<QString, QRegularExpression> cache;
    // The prefix keeps the two modes apart, since the same pattern compiles differently in each.
    // The cache belongs to one thread and needs no lock.
    const QString key = (criteria ? QLatin1Char('c') : QLatin1Char('v')) + pattern;
    auto it = cache.find(key);
    if (it == cache.end()) {
        QString rx = QStringLiteral("\\A");
        for (qsizetype i = 0; i < pattern.size(); ++i) {
            const QChar c = pattern[i];
            if (c == QLatin1Char('*') || (criteria && c == QLatin1Char('%'))) {
                rx += QStringLiteral(".*");
            } else if (c == QLatin1Char('?') || (criteria && c == QLatin1Char('_'))) {
                rx += QLatin1Char('.');
            } else if (c == QLatin1Char('#') && !criteria) {
                rx += QStringLiteral("[0-9]");
            } else if (c == QLatin1Char('[')) {
                const qsizetype end = pattern.indexOf(QLatin1Char(']'), i + 1);
                if (end < 0)
                    raise(ErrNo::InvalidCall, QStringLiteral("Neispravan uzorak: %1").arg(pattern));
                QString set = pattern.mid(i + 1, end - i - 1);
                QString cls = QStringLiteral("[");
                if (set.startsWith(QLatin1Char('!'))) {
                    cls += QLatin1Char('^');
                    set.remove(0, 1);
                }
                // The hyphen stays unescaped so that [A-C] remains a range. Other characters are
                // escaped and stand for themselves, and a leading ! has already become the
                // negating ^.
                for (QChar s : set)
                    cls += (s == QLatin1Char('-')) ? QString(s) : QRegularExpression::escape(QString(s));
                rx += cls + QLatin1Char(']');
                i = end;
            } else {
                rx += QRegularExpression::escape(QString(c));
            }
        }
        // Together with \A this makes the pattern cover the whole text. Unlike $, \z does not
        // accept a line end left over at the end.
        rx += QStringLiteral("\\z");
        QRegularExpression re(rx, QRegularExpression::DotMatchesEverythingOption
                                      | (criteria ? QRegularExpression::CaseInsensitiveOption
                                                  : QRegularExpression::NoPatternOption));
        // Keeps the cache from growing without limit. Clearing invalidates iterators, so it must
        // come before the insert that sets the one used below.
        if (cache.size() > 200)
            cache.clear();
        it = cache.insert(key, re);
    }
    return it->match(text).hasMatch();
}

Value applyBinary(BinaryOp op, const Value& a, const Value& b, bool criteria)
{
    switch (op) {
    case BinaryOp::Concat:
        // Null joins as empty text, so Null & "a" is "a"; only two Nulls give Null.
        if (a.isNull() && b.isNull())
            return Value::null();
        return Value((a.isNull() ? QString() : a.toString()) + (b.isNull() ? QString() : b.toString()));
    case BinaryOp::Add:
        // Two texts are joined even if both look like numbers: "1" + "2" is "12". With a number on
        // one side the case falls through and "1" + 2 is 3.
        if (a.isString() && b.isString())
            return Value(a.toString() + b.toString());
        [[fallthrough]];
    case BinaryOp::Sub:
        if (a.isNull() || b.isNull())
            return Value::null();
        // Dates are picked out before arithmetic, where they rank as doubles and the result would
        // lose its date type.
        if (a.isDate() || b.isDate())
            return dateArithmetic(op, a, b);
        return arithmetic(op, a, b);
    case BinaryOp::Mul:
    case BinaryOp::Div:
    case BinaryOp::IntDiv:
    case BinaryOp::Mod:
    case BinaryOp::Pow:
        if (a.isNull() || b.isNull())
            return Value::null();
        return arithmetic(op, a, b);
    case BinaryOp::Eq:
    case BinaryOp::Ne:
    case BinaryOp::Lt:
    case BinaryOp::Le:
    case BinaryOp::Gt:
    case BinaryOp::Ge: {
        bool isNull = false;
        int c;
        // Criteria compare two texts without regard to case. Neither is Null here, so isNull
        // rightly stays false.
        if (criteria && a.isString() && b.isString())
            c = QString::compare(a.toString(), b.toString(), Qt::CaseInsensitive);
        else
            c = compareValues(a, b, isNull);
        // A comparison with Null is Null and not False.
        if (isNull)
            return Value::null();
        switch (op) {
        case BinaryOp::Eq: return Value(c == 0);
        case BinaryOp::Ne: return Value(c != 0);
        case BinaryOp::Lt: return Value(c < 0);
        case BinaryOp::Le: return Value(c <= 0);
        case BinaryOp::Gt: return Value(c > 0);
        default: return Value(c >= 0);
        }
    }
    case BinaryOp::Like:
        if (a.isNull() || b.isNull())
            return Value::null();
        return Value(likeMatch(a.toString(), b.toString(), criteria));
    case BinaryOp::And:
    case BinaryOp::Or:
    case BinaryOp::Xor:
    case BinaryOp::Eqv:
    // Null operands are passed on unfiltered, because logic has its own rules for them.
    case BinaryOp::Imp: return logic(op, a, b);
    case BinaryOp::Is: break;
    }
    raise(ErrNo::InvalidCall);
}

} // namespace vrk::reports
