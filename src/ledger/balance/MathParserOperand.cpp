/*
 * Turns the text of one operand into a number or a variable reference in an argument slot of the
 * newest table entry. StoreOperand takes off the sign and then tries the readings in turn: a
 * constant ending in "#", a number with a unit, a plain number, an angle, and last a variable
 * name. The readers know nothing of the table and just return what they found; StoreOperand writes
 * the numbers and AddVariable binds the names. The entry has to exist before the call, because the
 * slot is looked up at t.count.
 */
#include "ledger/balance/MathParserOperand.h"

#include "ledger/balance/MathParserFunctions.h"

#include <QtCore/QHash>
#include <QtCore/QRegularExpression>

namespace vrk::ledger::mathparser {

namespace {

// Ten's powers of the unit prefixes; a prefix only counts before a unit.
std::optional<double> prefixFactor(QChar c)
{
    switch (c.unicode()) {
    case 'p': return 1e-12;
    case 'n': return 1e-9;
    case 'u':
    case 0x00B5: return 1e-6;  // micro sign
    case 'm': return 1e-3;
    case 'c': return 1e-2;
    case 'k': return 1e3;
    case 'M': return 1e6;
    case 'G': return 1e9;
    case 'T': return 1e12;
    default: return std::nullopt;
    }
}

// What one of a unit counts; grams are read in kilograms.
std::optional<double> unitCount(const QString& unit)
{
    // Names are compared with regard to case, so s and S are separate units. No unit of two or
    // more letters starts with a prefix letter; one that did, say min, would lose its m in
    // ReadUnitNumber and be looked up as in.
    static const QHash<QString, double> units = {
        {"s", 1}, {"Hz", 1}, {"m", 1}, {"rad", 1}, {"Rad", 1}, {"RAD", 1}, {"S", 1}, {"V", 1},
        {"A", 1}, {"W", 1}, {"F", 1}, {"bar", 1}, {"Pa", 1}, {"Nm", 1}, {"Ohm", 1}, {"ohm", 1},
        {"g", 0.001},
    };
    const auto it = units.constFind(unit);
    if (it == units.constEnd())
        return std::nullopt;
    return *it;
}

double numberValue(const QString& text)
{
    return text.toDouble();  // QString reads the C locale: "." is the point
}

} // namespace

// Empty text is no number. The scanner counts on this when it meets an x with nothing pending: the
// x then starts a name instead of a product.
bool IsNumber(const QString& text)
{
    if (text.isEmpty() || text.contains(QLatin1Char(',')) || text.contains(QLatin1String(".."))
        || text.contains(QLatin1Char('d'), Qt::CaseInsensitive))
        return false;
    static const QRegularExpression form(QStringLiteral("^[+-]?([0-9]+\\.?[0-9]*|\\.[0-9]+)([eE][+-]?[0-9]+)?$"));
    const QString t = text.startsWith(QLatin1Char('.')) ? QLatin1Char('0') + text : text;
    return form.match(t).hasMatch();
}

std::optional<double> ConstantValue(const QString& name)
{
    static const QHash<QString, double> constants = {
        {"pi", Pi},
        {"PI", Pi},
        {"pi2", Pi / 2},
        {"pi3", Pi / 3},
        {"pi4", Pi / 4},
        {"e", 2.71828182845905},
        {"eu", 0.577215664901533},
        {"phi", 1.61803398874989},
        {"g", 9.80665},
        {"G", 1e-11 * 6.672},
        {"R", 8.31451},
        {"eps", 1e-12 * 8.854187817},
        {"mu", 1e-7 * 12.566370614},
        {"c", 1e8 * 2.99792458},
        {"q", 1e-19 * 1.60217733},
        {"me", 1e-31 * 9.1093897},
        {"mp", 1e-27 * 1.6726231},
        {"K", 1e-23 * 1.380658},
        {"h", 1e-34 * 6.6260755},
    };
    const auto it = constants.constFind(name);
    if (it == constants.constEnd())
        return std::nullopt;
    return *it;
}

std::optional<double> ReadUnitNumber(const QString& operand)
{
    qsizetype k = 0;
    for (; k < operand.size(); ++k) {
        const QChar c = operand.at(k);
        if (IsAsciiDigit(c) || c == QLatin1Char('.') || c == QLatin1Char('+') || c == QLatin1Char('-'))
            continue;
        // An E belongs to the number only before a digit or a sign, so 5e3m splits into 5e3 and m;
        // elsewhere it begins the suffix.
        if ((c == QLatin1Char('E') || c == QLatin1Char('e')) && k + 1 < operand.size()) {
            const QChar next = operand.at(k + 1);
            if (IsAsciiDigit(next) || next == QLatin1Char('+') || next == QLatin1Char('-'))
                continue;
        }
        if (c.isLetter() || c == QLatin1Char('_'))
            break;
        // Marks such as ° or ' end the reading here, which leaves the operand to ReadDms.
        return std::nullopt;
    }
    const QString number = operand.left(k);
    const QString suffix = operand.mid(k);
    if (number.isEmpty() || suffix.isEmpty() || !IsNumber(number))
        return std::nullopt;
    double factor = 1;
    QString unit = suffix;
    // A single letter is always the unit itself: 5m is five metres.
    if (suffix.size() >= 2) {
        if (const auto f = prefixFactor(suffix.at(0))) {
            factor = *f;
            unit = suffix.mid(1);
        }
    }
    const auto count = unitCount(unit);
    if (!count)
        return std::nullopt;
    // 1.5kHz gives 1e3 * 1.5 * 1 = 1500, and 5kg gives 1e3 * 5 * 0.001 = 5.
    return factor * numberValue(number) * *count;
}

DmsReading ReadDms(const QString& operand)
{
    qsizetype degrees = operand.indexOf(QChar(0x00B0));
    qsizetype minutes = operand.indexOf(QLatin1Char('\''));
    qsizetype seconds = operand.indexOf(QLatin1Char('"'));
    const bool symbols = degrees >= 0 || minutes >= 0 || seconds >= 0;
    const qsizetype d = operand.indexOf(QLatin1Char('d'));
    const qsizetype m = operand.indexOf(QLatin1Char('m'));
    const qsizetype s = operand.indexOf(QLatin1Char('s'));
    const bool letters = d >= 0 || m >= 0 || s >= 0;
    // An angle uses either the marks or the letters d, m and s. With neither, or with a mix of
    // both, the operand is no angle.
    if (symbols == letters)
        return {};
    if (letters) {
        degrees = d;
        minutes = m;
        seconds = s;
    }
    if (degrees < 0)
        return {};
    if (minutes < 0)
        minutes = degrees;
    const qsizetype last = operand.size() - 1;
    if (seconds >= 0 && seconds != last)
        return {DmsReading::WrongDms, 0};

    const QString degText = operand.left(degrees);
    const QString minText = minutes > degrees ? operand.mid(degrees + 1, minutes - degrees - 1) : QString();
    QString secText = seconds > minutes ? operand.mid(minutes + 1, seconds - minutes - 1) : QString();
    // With the minutes mark as the last character the seconds count as 0: 30d15m is read as 30, 15
    // and 0, which makes 30.25.
    if (secText.isEmpty() && minutes == last)
        secText = QStringLiteral("0");

    // One bad part is taken for a mistyped angle and refused, while two or more mean another kind
    // of operand. 30d20s has no minutes, so just that part fails; in the name delta all three
    // parts are empty, so it goes on to become a variable.
    const int failing = int(!IsNumber(degText)) + int(!IsNumber(minText)) + int(!IsNumber(secText));
    if (failing == 1)
        return {DmsReading::WrongDms, 0};
    if (failing > 1)
        return {};
    const double deg = numberValue(degText), min = numberValue(minText), sec = numberValue(secText);
    if (min > 60 || sec > 60)
        return {DmsReading::WrongDms, 0};
    return {DmsReading::Value, deg + (min + sec / 60) / 60};
}

// Names are kept in lower case, so X and x are one variable. Positions count from 1, which leaves
// 0 free to mean not found. The sign goes into the slot and not into the variable, so x and -x
// share one position.
void AddVariable(Tables& t, const QString& name, int slot, qint16 sign)
{
    const QString lower = name.toLower();
    qint32 position = 0;
    for (qint32 v = 1; v <= t.VarTop; ++v) {
        if (t.Vars[size_t(v)].Name == lower) {
            position = v;
            break;
        }
    }
    if (position == 0) {
        ++t.VarTop;
        t.Vars.resize(size_t(t.VarTop) + 1);
        t.Vars[size_t(t.VarTop)] = Variable{lower, 0};
        t.NameIndex.insert(lower, t.VarTop);
        position = t.VarTop;
    }
    ArgSlot& a = t.entry(t.count).arg(slot);
    a.Idx = position;
    a.Name = lower;
    a.Sign = sign;
}

// A refused operand leaves the slot as it was, since each failure returns before anything is
// written to it.
bool StoreOperand(Tables& t, const QString& operand, int slot)
{
    auto fail = [&t](const QString& message) {
        t.ErrorDescription = message;
        return false;
    };
    if (operand.isEmpty())
        return fail(QStringLiteral("missing argument"));
    QString s = operand;
    qint16 sign = 1;
    if (s.startsWith(QLatin1Char('+')) || s.startsWith(QLatin1Char('-'))) {
        sign = s.startsWith(QLatin1Char('-')) ? -1 : 1;
        s.remove(0, 1);
    }
    if (s.isEmpty())
        return fail(QStringLiteral("missing argument"));
    t.ErrorDescription.clear();

    std::optional<double> value;
    // A bare pi is taken as the constant; a bare e or g is a variable name and needs the "#" to be
    // one.
    if (s.toLower() == QLatin1String("pi"))
        s += QLatin1Char('#');
    if (s.endsWith(QLatin1Char('#'))) {
        const QString name = s.chopped(1);
        value = ConstantValue(name);
        if (!value)
            return fail(QStringLiteral("Constant unknown: ") + name);
    }
    // The unit comes before the angle, since 5rad holds a d that ReadDms would take for the degree
    // mark.
    if (!value)
        value = ReadUnitNumber(s);
    if (!value && IsNumber(s))
        value = numberValue(s);
    if (!value) {
        const DmsReading dms = ReadDms(s);
        if (dms.kind == DmsReading::WrongDms)
            return fail(QStringLiteral("Wrong DMS format"));
        if (dms.kind == DmsReading::Value)
            value = dms.value;
    }
    if (value) {
        // The sign was taken off first so that it covers the whole reading: -30°15' is -(30 + 15 /
        // 60) = -30.25, not -30 + 0.25.
        t.entry(t.count).arg(slot).Value = sign * *value;
        return true;
    }
    if (IsAsciiLetter(s.at(0)) || s.at(0) == QLatin1Char('_')) {
        AddVariable(t, s, slot, sign);
        return true;
    }
    return fail(QStringLiteral("Syntax error: ") + s);
}

} // namespace vrk::ledger::mathparser
