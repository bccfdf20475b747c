#pragma once
// The key of a report period in SQL, the same number on every database:
// the date itself, the month, the quarter, or the week of the year counted
// with 1 January in week 1 and each new week beginning on a Sunday.  The
// keys carry no year: a range over a year's end puts the same number of
// both years into one row.

#include "platform/ado/Dialect.h"

#include <QtCore/QString>

namespace vrk::db {

enum class JedinicaPerioda { Bez = 0, Dan = 1, Nedelja = 2, Mesec = 3, Kvartal = 4 };

// The expression over the date column `kolona`; empty for Bez.
QString kljucPerioda(ado::Dialect dialect, JedinicaPerioda jedinica, const QString& kolona);

} // namespace vrk::db
