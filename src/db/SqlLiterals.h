#pragma once
// Literals for SQL text the program builds itself.  Only for internal values
// (dates, amounts, codes the program chose): a value typed by a user or read
// from a file goes in as a bound parameter.

#include "db/Money.h"

#include <QtCore/QString>
#include <QtCore/QVariant>

namespace MojModul {

// A date as the dialect compares it (1 SQLite, 2 ODBC, 3 PostgreSQL; 0 means
// the working database's TipBaze).  Any time of day is dropped; with
// krajDana the literal stands for the last second of that day.
//   1: '2024-03-05 00:00:00'   (SQLite keeps dates as this ISO text)
//   2: {d '2024-03-05'}
//   3: TIMESTAMP '2024-03-05 00:00:00'
// A value that is not a date gives "NULL"; the zero date (a bare time of
// 00:00:00) gives "Null"; an unknown dialect gives empty text.
QString SqlDatum(const QVariant& value, bool krajDana = false, int dialekt = 0);

// An amount: "0" for zero, otherwise four decimals with a point and no
// grouping ("1234.5000", "-0.2500").
QString SqlIznos(vrk::Money amount);
// Any value read as an amount (see NzIznos); "0" when it holds none.
QString SqlIznos(const QVariant& amount);

// A text in apostrophes with every apostrophe doubled.
QString SqlTekst(const QString& text);

// A yes/no value as the SMALLINT columns hold it: "1" or "0".
QString SqlDaNe(bool value);

} // namespace MojModul
