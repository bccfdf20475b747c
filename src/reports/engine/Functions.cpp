// Built-in functions of the expression language: texts, numbers, dates,
// conversions and tests.
#include "reports/engine/Evaluator.h"
#include "reports/engine/ValueFormat.h"
#include "platform/core/RoundHalfEven.h"

#include <QtCore/QHash>
#include <cmath>
#include <functional>

namespace vrk::reports {

namespace {

using Args = std::vector<Value>;
using Fn = std::function<Value(const Args&)>;

// Both bounds are inclusive. A function calls this before it touches its arguments, because
// indexing the vector does no check of its own.
void arity(const Args& a, size_t min, size_t max, const char* name)
{
    if (a.size() < min || a.size() > max)
        raise(ErrNo::InvalidCall, QStringLiteral("Pogrešan broj argumenata za %1").arg(QLatin1String(name)));
}

qint64 whole(const Value& v)
{
    return v.toLong();
}

// The longest text a function may build from a length it is given.  A
// report field or script never needs more; a length of a thousand million
// would keep the renderer busy for minutes and take gigabytes, so it is a
// script error at once instead.
constexpr qint64 MaxBuiltLength = 65535;

qint64 builtLength(const Value& v, const char* name)
{
    // A negative length counts as 0. The limit itself is still allowed: 65535 passes, 65536
    // raises. Callers build the text after this check, so nothing large is allocated first.
    const qint64 n = std::max<qint64>(0, whole(v));
    if (n > MaxBuiltLength)
        raise(ErrNo::OutOfStringSpace, QStringLiteral("%1: tekst od %2 znakova je predugačak (najviše %3)")
                                           .arg(QLatin1String(name))
                                           .arg(n)
                                           .arg(MaxBuiltLength));
    return n;
}

// Banker's rounding to the given decimals.
Value roundValue(const Value& v, int decimals)
{
    // Currency is rounded as Money and stays Currency, with no detour through double.
    if (v.type() == Value::Type::Currency)
        return Value(v.toMoney().rounded(decimals, Rounding::HalfEven));
    if (v.type() == Value::Type::Long && decimals >= 0)
        return v;
    // The program's one rounding of doubles, so a report's figure agrees with
    // the amount the engines and SQL wrote.
    if (decimals >= 0)
        return Value(roundHalfEven(v.toDouble(), decimals));
    // Negative decimals round to the left of the point: 1250 with -2 gives 12.5, which goes to the
    // even 12 and back to 1200, while 1350 gives 13.5, then 14 and 1400. A Long that comes this
    // way returns as a double.
    const double scale = std::pow(10.0, decimals);
    // The default rounding mode sends ties to the even neighbour.
    const double r = std::nearbyint(v.toDouble() * scale);
    return Value(r / scale);
}

// dateAdd and dateDiff compare with lower-case codes, so "YYYY" and "yyyy" mean the same.
QString intervalOf(const Value& v)
{
    return v.toString().toLower();
}

// "m" is months and "n" minutes. Years, quarters and months go through Qt's calendar steps, which
// pull the day back to the end of a shorter month: 31 January 2024 plus one "m" is 29 February
// 2024. A code that matches nothing raises InvalidCall.
QDateTime dateAdd(const QString& iv, qint64 n, const QDateTime& d)
{
    if (iv == QLatin1String("yyyy")) return d.addYears(int(n));
    if (iv == QLatin1String("q")) return d.addMonths(int(n * 3));
    if (iv == QLatin1String("m")) return d.addMonths(int(n));
    if (iv == QLatin1String("y") || iv == QLatin1String("d") || iv == QLatin1String("w")) return d.addDays(n);
    if (iv == QLatin1String("ww")) return d.addDays(n * 7);
    if (iv == QLatin1String("h")) return d.addSecs(n * 3600);
    if (iv == QLatin1String("n")) return d.addSecs(n * 60);
    if (iv == QLatin1String("s")) return d.addSecs(n);
    raise(ErrNo::InvalidCall, QStringLiteral("Nepoznat interval: %1").arg(iv));
}

qint64 dateDiff(const QString& iv, const QDateTime& a, const QDateTime& b)
{
    if (iv == QLatin1String("yyyy")) return b.date().year() - a.date().year();
    // Years, quarters and months count calendar borders crossed, not elapsed time. From 31
    // December 2023 to 1 January 2024 the quarters are 2024 * 4 + 0 less 2023 * 4 + 3, so 1. The
    // result is negative when b is the earlier date.
    if (iv == QLatin1String("q"))
        return (b.date().year() * 4 + (b.date().month() - 1) / 3) - (a.date().year() * 4 + (a.date().month() - 1) / 3);
    if (iv == QLatin1String("m")) return (b.date().year() * 12 + b.date().month()) - (a.date().year() * 12 + a.date().month());
    // The time of day is left out, so 23:59 to 00:01 on the next date is one day.
    if (iv == QLatin1String("y") || iv == QLatin1String("d")) return a.date().daysTo(b.date());
    if (iv == QLatin1String("w") || iv == QLatin1String("ww")) return a.date().daysTo(b.date()) / 7;
    const qint64 secs = a.secsTo(b);
    if (iv == QLatin1String("h")) return secs / 3600;
    if (iv == QLatin1String("n")) return secs / 60;
    if (iv == QLatin1String("s")) return secs;
    raise(ErrNo::InvalidCall, QStringLiteral("Nepoznat interval: %1").arg(iv));
}

// Val: reads the leading number with a point as the decimal mark.
double val(const QString& s)
{
    QString t;
    bool point = false, exp = false;
    for (QChar c : s) {
        // Blanks are skipped inside the number too, so "1 234" reads as 1234.
        if (c == QLatin1Char(' ') || c == QLatin1Char('\t'))
            continue;
        // A sign counts as the first character or right after the exponent mark; elsewhere it ends
        // the number, so "5-3" reads as 5.
        if (c.isDigit() || ((c == QLatin1Char('-') || c == QLatin1Char('+')) && (t.isEmpty() || t.endsWith(QLatin1Char('E')))))
            t += c;
        else if (c == QLatin1Char('.') && !point && !exp) {
            point = true;
            t += c;
        } else if ((c == QLatin1Char('e') || c == QLatin1Char('E')) && !exp && !t.isEmpty()) {
            exp = true;
            t += QLatin1Char('E');
        } else
            break;
    }
    while (!t.isEmpty() && !t.back().isDigit())
        t.chop(1);
    return t.toDouble();
}

// Built on the first call and then shared by later ones. The functions receive finished values, so
// none of them can leave an argument unevaluated.
const QHash<QString, Fn>& table()
{
    static const QHash<QString, Fn> t = [] {
        QHash<QString, Fn> f;
        // Keys are stored in lower case, and callBuiltin lowers the name it looks up to match. The
        // spelling passed to arity is for error messages.
        auto add = [&f](const char* name, Fn fn) { f.insert(QString::fromLatin1(name).toLower(), std::move(fn)); };
        // Texts.
        add("len", [](const Args& a) { arity(a, 1, 1, "Len"); return a[0].isNull() ? Value::null() : Value(qint64(a[0].toString().size())); });
        // Null text gives Null here and in the neighbouring text functions that test for it. A
        // count beyond the length returns the whole text: Left("abc", 5) is "abc".
        add("left", [](const Args& a) { arity(a, 2, 2, "Left"); return a[0].isNull() ? Value::null() : Value(a[0].toString().left(whole(a[1]))); });
        add("right", [](const Args& a) { arity(a, 2, 2, "Right"); return a[0].isNull() ? Value::null() : Value(a[0].toString().right(whole(a[1]))); });
        add("mid", [](const Args& a) {
            arity(a, 2, 3, "Mid");
            if (a[0].isNull()) return Value::null();
            const qint64 start = whole(a[1]);
            if (start < 1) raise(ErrNo::InvalidCall);
            // Positions count from 1 in the language and from 0 in QString: Mid("report", 2, 3)
            // becomes mid(1, 3), "epo". Without a length, -1 takes the rest, and a start past the
            // end yields empty text.
            return Value(a[0].toString().mid(start - 1, a.size() > 2 ? whole(a[2]) : -1));
        });
        add("trim", [](const Args& a) { arity(a, 1, 1, "Trim"); return a[0].isNull() ? Value::null() : Value(a[0].toString().trimmed()); });
        // Removes spaces alone, as RTrim does at the other end; tabs and line breaks stay.
        add("ltrim", [](const Args& a) {
            arity(a, 1, 1, "LTrim");
            if (a[0].isNull()) return Value::null();
            QString s = a[0].toString();
            qsizetype i = 0;
            while (i < s.size() && s[i] == QLatin1Char(' ')) ++i;
            return Value(s.mid(i));
        });
        add("rtrim", [](const Args& a) {
            arity(a, 1, 1, "RTrim");
            if (a[0].isNull()) return Value::null();
            QString s = a[0].toString();
            while (s.endsWith(QLatin1Char(' '))) s.chop(1);
            return Value(s);
        });
        add("ucase", [](const Args& a) { arity(a, 1, 1, "UCase"); return a[0].isNull() ? Value::null() : Value(a[0].toString().toUpper()); });
        add("lcase", [](const Args& a) { arity(a, 1, 1, "LCase"); return a[0].isNull() ? Value::null() : Value(a[0].toString().toLower()); });
        add("instr", [](const Args& a) {
            arity(a, 2, 3, "InStr");
            // The optional start comes first, so with three arguments both texts move up by one
            // place.
            const bool withStart = a.size() == 3;
            const Value& s1 = a[withStart ? 1 : 0];
            const Value& s2 = a[withStart ? 2 : 1];
            if (s1.isNull() || s2.isNull()) return Value::null();
            const qint64 start = withStart ? whole(a[0]) : 1;
            if (start < 1) raise(ErrNo::InvalidCall);
            const QString h = s1.toString();
            if (start > h.size()) return Value(qint64(0));
            // indexOf returns -1 when nothing is found, which the + 1 turns into 0. InStr(4,
            // "abcabc", "c") searches from index 3, finds 5 and returns 6, so the result counts
            // from the beginning of the text, not from start.
            return Value(qint64(h.indexOf(s2.toString(), start - 1) + 1));
        });
        add("replace", [](const Args& a) {
            arity(a, 3, 3, "Replace");
            if (a[0].isNull()) return Value::null();
            const QString find = a[1].toString();
            // QString::replace with an empty search text would insert the replacement between all
            // the characters, so the text is returned unchanged.
            if (find.isEmpty()) return Value(a[0].toString());
            return Value(a[0].toString().replace(find, a[2].toString()));
        });
        add("space", [](const Args& a) { arity(a, 1, 1, "Space"); return Value(QString(builtLength(a[0], "Space"), QLatin1Char(' '))); });
        add("string", [](const Args& a) {
            arity(a, 2, 2, "String");
            const qint64 n = builtLength(a[0], "String");
            // The second argument is either a text, of which the first character is used, or a
            // character code: String(3, "ab") is "aaa" and String(3, 45) is "---".
            const QString c = a[1].isString() ? a[1].toString().left(1) : QString(QChar(char16_t(whole(a[1]))));
            return Value(c.repeated(n));
        });
        add("chr", [](const Args& a) { arity(a, 1, 1, "Chr"); return Value(QString(QChar(char16_t(whole(a[0]))))); });
        // An alias copies the stored function, so it must come after the original is added;
        // value() on a missing key would store an empty function that throws when called.
        f.insert(QStringLiteral("chrw"), f.value(QStringLiteral("chr")));
        add("asc", [](const Args& a) {
            arity(a, 1, 1, "Asc");
            const QString s = a[0].toString();
            // Empty text has no first character to read, so it is refused before s[0].
            if (s.isEmpty()) raise(ErrNo::InvalidCall);
            return Value(qint64(s[0].unicode()));
        });
        f.insert(QStringLiteral("ascw"), f.value(QStringLiteral("asc")));
        add("strreverse", [](const Args& a) {
            arity(a, 1, 1, "StrReverse");
            QString s = a[0].toString();
            std::reverse(s.begin(), s.end());
            return Value(s);
        });
        // Conversions.
        add("cstr", [](const Args& a) { arity(a, 1, 1, "CStr"); return Value(a[0].toString()); });
        add("str", [](const Args& a) {
            arity(a, 1, 1, "Str");
            if (a[0].isNull()) return Value::null();
            const double d = a[0].toDouble();
            // The decimal mark becomes a point, which is the one Val reads. A number that is not
            // negative gets a space where the minus would stand: Str(12.5) is " 12.5".
            QString s = numberText(d).replace(QLatin1Char(','), QLatin1Char('.'));
            return Value(d >= 0 ? QLatin1Char(' ') + s : s);
        });
        add("val", [](const Args& a) { arity(a, 1, 1, "Val"); return Value(val(a[0].toString())); });
        add("cdbl", [](const Args& a) { arity(a, 1, 1, "CDbl"); return Value(a[0].toDouble()); });
        f.insert(QStringLiteral("csng"), f.value(QStringLiteral("cdbl")));
        add("clng", [](const Args& a) { arity(a, 1, 1, "CLng"); return Value(a[0].toLong()); });
        add("cint", [](const Args& a) {
            arity(a, 1, 1, "CInt");
            const qint64 v = a[0].toLong();
            // Holds the result to the 16-bit range: 32767 passes, 32768 raises Overflow. The value
            // returned is still a Long.
            if (v < -32768 || v > 32767) raise(ErrNo::Overflow);
            return Value(v);
        });
        add("ccur", [](const Args& a) { arity(a, 1, 1, "CCur"); return Value(a[0].toMoney()); });
        add("cdate", [](const Args& a) { arity(a, 1, 1, "CDate"); return Value(a[0].toDate()); });
        f.insert(QStringLiteral("datevalue"), f.value(QStringLiteral("cdate")));
        add("cbool", [](const Args& a) { arity(a, 1, 1, "CBool"); return Value(a[0].toBool()); });
        add("format", [](const Args& a) { arity(a, 1, 2, "Format"); return Value(formatValue(a[0], a.size() > 1 ? a[1].toString() : QString())); });
        add("formatnumber", [](const Args& a) {
            arity(a, 1, 2, "FormatNumber");
            // Two decimals unless told otherwise. The count goes through builtLength because it
            // sets the length of the pattern: 3 gives "#,##0.000", 0 or less gives "#,##0" without
            // a point.
            const qint64 decs = a.size() > 1 ? builtLength(a[1], "FormatNumber") : 2;
            return Value(formatValue(a[0], QStringLiteral("#,##0") + (decs > 0 ? QStringLiteral(".") + QString(decs, QLatin1Char('0')) : QString())));
        });
        // Numbers.
        add("int", [](const Args& a) {
            arity(a, 1, 1, "Int");
            if (a[0].isNull()) return Value::null();
            // A Long is whole already and goes back as it is; through double, numbers beyond 2^53
            // could lose their last digits.
            if (a[0].type() == Value::Type::Long) return a[0];
            // Rounds down, where Fix cuts towards zero: Int(-2.5) is -3, Fix(-2.5) is -2. The
            // result is a double, for Currency as well.
            return Value(std::floor(a[0].toDouble()));
        });
        add("fix", [](const Args& a) {
            arity(a, 1, 1, "Fix");
            if (a[0].isNull()) return Value::null();
            if (a[0].type() == Value::Type::Long) return a[0];
            return Value(std::trunc(a[0].toDouble()));
        });
        add("abs", [](const Args& a) {
            arity(a, 1, 1, "Abs");
            const Value& v = a[0];
            if (v.isNull()) return Value::null();
            // Long and Currency keep their type and so their exact digits; other values are taken
            // as double.
            if (v.type() == Value::Type::Long) return Value(std::llabs(v.toLong()));
            if (v.type() == Value::Type::Currency) return Value(v.toMoney() < Money() ? -v.toMoney() : v.toMoney());
            return Value(std::fabs(v.toDouble()));
        });
        add("sgn", [](const Args& a) { arity(a, 1, 1, "Sgn"); const double d = a[0].toDouble(); return Value(qint64(d > 0 ? 1 : d < 0 ? -1 : 0)); });
        add("sqr", [](const Args& a) {
            arity(a, 1, 1, "Sqr");
            const double d = a[0].toDouble();
            // Refused here because std::sqrt would return NaN for a negative number instead of
            // raising an error.
            if (d < 0) raise(ErrNo::InvalidCall);
            return Value(std::sqrt(d));
        });
        add("round", [](const Args& a) {
            arity(a, 1, 2, "Round");
            if (a[0].isNull()) return Value::null();
            return roundValue(a[0], a.size() > 1 ? int(whole(a[1])) : 0);
        });
        // Dates.
        add("date", [](const Args& a) { arity(a, 0, 0, "Date"); return Value(QDate::currentDate()); });
        // The time is rebuilt from hour, minute and second to drop the milliseconds, so the value
        // holds whole seconds. The clock is read once into n, so date and time belong to the same
        // moment.
        add("now", [](const Args& a) { arity(a, 0, 0, "Now"); const QDateTime n = QDateTime::currentDateTime(); return Value(QDateTime(n.date(), QTime(n.time().hour(), n.time().minute(), n.time().second()))); });
        add("time", [](const Args& a) {
            arity(a, 0, 0, "Time");
            const QTime t = QTime::currentTime();
            // A time alone is a date value on 30 December 1899, day zero of VB dates. TimeSerial
            // starts from the same day, so the two can be compared.
            return Value(QDateTime(QDate(1899, 12, 30), QTime(t.hour(), t.minute(), t.second())));
        });
        // This and the five functions below return Null for Null and otherwise take their part
        // from toDate().
        add("year", [](const Args& a) { arity(a, 1, 1, "Year"); return a[0].isNull() ? Value::null() : Value(qint64(a[0].toDate().date().year())); });
        add("month", [](const Args& a) { arity(a, 1, 1, "Month"); return a[0].isNull() ? Value::null() : Value(qint64(a[0].toDate().date().month())); });
        add("day", [](const Args& a) { arity(a, 1, 1, "Day"); return a[0].isNull() ? Value::null() : Value(qint64(a[0].toDate().date().day())); });
        add("hour", [](const Args& a) { arity(a, 1, 1, "Hour"); return a[0].isNull() ? Value::null() : Value(qint64(a[0].toDate().time().hour())); });
        add("minute", [](const Args& a) { arity(a, 1, 1, "Minute"); return a[0].isNull() ? Value::null() : Value(qint64(a[0].toDate().time().minute())); });
        add("second", [](const Args& a) { arity(a, 1, 1, "Second"); return a[0].isNull() ? Value::null() : Value(qint64(a[0].toDate().time().second())); });
        add("weekday", [](const Args& a) {
            arity(a, 1, 2, "Weekday");
            if (a[0].isNull()) return Value::null();
            const int first = a.size() > 1 ? int(whole(a[1])) : 1;  // 1 Sunday ... 7 Saturday
            // Qt counts Monday as 1 to Sunday as 7; the remainder turns this into Sunday 1, Monday
            // 2 and so on to Saturday 7.
            const int sundayBased = a[0].toDate().date().dayOfWeek() % 7 + 1;
            // Shifts the count so that first becomes day 1. With first = 2, Monday gives (2 - 2 +
            // 7) % 7 + 1 = 1 and Sunday (1 - 2 + 7) % 7 + 1 = 7. The + 7 keeps the remainder from
            // going negative.
            return Value(qint64((sundayBased - first + 7) % 7 + 1));
        });
        add("dateserial", [](const Args& a) {
            arity(a, 3, 3, "DateSerial");
            // Months and days are added to 1 January, so values out of range roll over:
            // DateSerial(2024, 3, 0) goes to 1 March and back one day to 29 February. Adding
            // months while on the first keeps the day from being cut in a short month.
            const QDate d = QDate(int(whole(a[0])), 1, 1).addMonths(int(whole(a[1]) - 1)).addDays(whole(a[2]) - 1);
            if (!d.isValid()) raise(ErrNo::InvalidCall);
            return Value(d);
        });
        add("timeserial", [](const Args& a) {
            arity(a, 3, 3, "TimeSerial");
            // The parts are summed as seconds, so they may exceed their usual range: TimeSerial(1,
            // 90, 0) is 3600 + 5400 seconds, 02:30. A sum below zero or beyond a day moves the
            // date.
            const qint64 secs = whole(a[0]) * 3600 + whole(a[1]) * 60 + whole(a[2]);
            return Value(QDateTime(QDate(1899, 12, 30), QTime(0, 0)).addSecs(secs));
        });
        add("dateadd", [](const Args& a) {
            arity(a, 3, 3, "DateAdd");
            // A Null date gives Null before the interval is looked at, so a bad code goes
            // unreported in that case.
            if (a[2].isNull()) return Value::null();
            return Value(dateAdd(intervalOf(a[0]), whole(a[1]), a[2].toDate()));
        });
        add("datediff", [](const Args& a) {
            arity(a, 3, 5, "DateDiff");
            if (a[1].isNull() || a[2].isNull()) return Value::null();
            return Value(dateDiff(intervalOf(a[0]), a[1].toDate(), a[2].toDate()));
        });
        // Tests.
        add("isnull", [](const Args& a) { arity(a, 1, 1, "IsNull"); return Value(a[0].isNull()); });
        add("isempty", [](const Args& a) { arity(a, 1, 1, "IsEmpty"); return Value(a[0].isEmpty()); });
        // Null and dates are ruled out first, so they give False whatever isNumeric() would
        // answer.
        add("isnumeric", [](const Args& a) { arity(a, 1, 1, "IsNumeric"); return Value(!a[0].isNull() && !a[0].isDate() && a[0].isNumeric()); });
        add("isdate", [](const Args& a) {
            arity(a, 1, 1, "IsDate");
            if (a[0].isDate()) return Value(true);
            if (!a[0].isString()) return Value(false);
            // Text counts as a date when toDate() can convert it; the ScriptError it raises
            // otherwise is the answer False. Other types, numbers included, were turned down
            // above.
            try { a[0].toDate(); return Value(true); } catch (const ScriptError&) { return Value(false); }
        });
        add("isobject", [](const Args& a) { arity(a, 1, 1, "IsObject"); return Value(a[0].isObject()); });
        add("nz", [](const Args& a) {
            arity(a, 1, 2, "Nz");
            if (!a[0].isNull()) return a[0];
            // Without a substitute the result is a default Value, the same as the literal Empty in
            // the parser.
            return a.size() > 1 ? a[1] : Value();
        });
        // Constants.
        add("vbcrlf", [](const Args& a) { arity(a, 0, 0, "vbCrLf"); return Value(QStringLiteral("\r\n")); });
        f.insert(QStringLiteral("vbnewline"), f.value(QStringLiteral("vbcrlf")));
        // Constants are functions without arguments, so arity refuses vbCr(1).
        add("vbcr", [](const Args& a) { arity(a, 0, 0, "vbCr"); return Value(QStringLiteral("\r")); });
        add("vblf", [](const Args& a) { arity(a, 0, 0, "vbLf"); return Value(QStringLiteral("\n")); });
        add("vbtab", [](const Args& a) { arity(a, 0, 0, "vbTab"); return Value(QStringLiteral("\t")); });
        add("vbnullstring", [](const Args& a) { arity(a, 0, 0, "vbNullString"); return Value(QString()); });
        return f;
    }();
    return t;
}

} // namespace

bool callBuiltin(const QString& name, const std::vector<Value>& args, Value& out)
{
    const auto& t = table();
    const auto it = t.constFind(name.toLower());
    if (it == t.constEnd())
        return false;
    // out is written after the function has returned, so it keeps its old value when the name is
    // unknown or the function raises. Errors pass through to the caller; false means just that the
    // name is not in the table.
    out = (*it)(args);
    return true;
}

} // namespace vrk::reports
