#pragma once
// Values as forms and engines read them from recordsets and controls: a
// database null, an empty text or a value of any kind, turned into the type
// the caller works with.  Each reader answers the caller's default for a
// null and for a value it cannot read.

#include "db/Money.h"

#include <QtCore/QDateTime>
#include <QtCore/QString>
#include <QtCore/QVariant>
#include <optional>

namespace MojModul {

// True for a database null, a never-assigned value and empty text.
bool JePrazno(const QVariant& value);

// The amount a value holds: money as it is, doubles rounded half to even to
// four decimals (SQLite keeps amounts as REAL), exact numeric text in either
// decimal mark (PostgreSQL numerics arrive as text).  Nothing for a null, a
// non-numeric value or one beyond the money range.
std::optional<vrk::Money> ProcitajIznos(const QVariant& value);
// A finite number: numbers as they are, text in either decimal mark.
// Nothing for a null, a non-numeric value, a NaN or an infinity, whether it
// comes as a number or as text ("nan", "inf"), so that a value from outside
// never reaches an amount or a quantity as one.
std::optional<double> ProcitajBroj(const QVariant& value);
// A date or date-time: QDate, QDateTime, a time of day (on the zero date
// 30.12.1899), or text as the database or a user writes it ("2024-03-05
// 14:30:00", "05.03.2024", "5.3.24").  Numbers are not dates.
std::optional<QDateTime> ProcitajDatum(const QVariant& value);
// A date as a user types it into a date box: a whole date as ProcitajDatum
// reads it, or day and month alone, separated by a point, a blank or a
// slash ("15.3", "15 3", "15/3."), of the current calendar year.
std::optional<QDate> ProcitajUnetiDatum(const QString& text);

// A value from outside as a column of that data-type code (db::TableColumn)
// takes it, so that the column's own type decides, not the type the file
// or peer declared: money and decimals as Money, whole numbers as whole,
// other numbers as finite doubles, dates as dates; text and other types as
// they came.  A null stays null.  Nothing when the value does not fit.
std::optional<QVariant> VrednostZaKolonu(int adoType, const QVariant& value);
// Whether a whole number fits a column of that integer type (a 32-bit
// column holds up to 2147483647, as every reader of it expects; SQLite
// would store more and a 32-bit read of it would wrap).
bool CeoBrojStaje(int adoType, double value);

vrk::Money NzIznos(const QVariant& value, vrk::Money inCaseOfNull = {});
double NzBroj(const QVariant& value, double inCaseOfNull = 0.0);
// Whole numbers round half to even, as the classic integer conversion did.
int NzCeo(const QVariant& value, int inCaseOfNull = 0);
QString NzTekst(const QVariant& value, const QString& inCaseOfNull = {});
// Yes/no columns are SMALLINT 0/1: any non-zero number is yes; text "True",
// "False", "1", "0" and "-1" read as the settings store them.
bool NzDaNe(const QVariant& value, bool inCaseOfNull = false);
// An invalid date for a null or a value that is not a date.
QDate NzDatum(const QVariant& value);
QDateTime NzDatumVreme(const QVariant& value);

// Money rounded half to even to the given decimals (0 means 2).  A null, an
// empty or non-numeric value, a value beyond the money range and a negative
// number of decimals give 0.
vrk::Money ZaokruziIznos(const QVariant& value, int decimals = 0);
vrk::Money ZaokruziIznos(vrk::Money value, int decimals = 0);

} // namespace MojModul
