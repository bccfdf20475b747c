#pragma once
// The operands of an expression: constants written with "#", numbers (also
// with a unit such as 5kg or 1.5kHz), angles in degrees, minutes and seconds,
// and variables.  StoreOperand puts one operand into an argument slot of the
// newest entry of the table.

#include "ledger/balance/MathParserTable.h"

#include <QtCore/QString>

#include <optional>

namespace vrk::ledger::mathparser {

// The letters that may start a variable's name, and the digits; other
// scripts' letters and digits are ordinary characters of an operand.
inline bool IsAsciiLetter(QChar c)
{
    return (c >= QLatin1Char('A') && c <= QLatin1Char('Z')) || (c >= QLatin1Char('a') && c <= QLatin1Char('z'));
}
inline bool IsAsciiDigit(QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); }

// The decimal number form: digits with at most one decimal point, an
// optional power of ten ("E" or "e", a sign, digits), at most one leading
// sign; never a ",", "..", or a "d" of the old power-of-ten form.
bool IsNumber(const QString& text);

// The value of a constant of the table ("pi", "e", "g" ...), names compared
// with regard to case; nothing for a name not in the table.
std::optional<double> ConstantValue(const QString& name);

// A number followed by a unit, with an optional prefix of ten's powers:
// 5kg is 5, 3mm 0.003, 1.5kHz 1500; nothing when the operand is of another
// kind.
std::optional<double> ReadUnitNumber(const QString& operand);

// An angle in degrees, minutes and seconds (30°15'30" or 30d15m30s), in degrees.
struct DmsReading
{
    enum Kind { NoDms, WrongDms, Value };
    Kind kind = NoDms;
    double value = 0;
};
DmsReading ReadDms(const QString& operand);

// Finds or adds the variable and binds it to slot `slot` of the newest entry.
void AddVariable(Tables& t, const QString& name, int slot, qint16 sign);

// Stores an operand into slot `slot` of the newest entry; false with the
// reason in ErrorDescription when it is none of the kinds above.
bool StoreOperand(Tables& t, const QString& operand, int slot);

} // namespace vrk::ledger::mathparser
