/*
 * Builds the SQL text of a period key in PostgreSQL or SQLite spelling; the integer arithmetic is
 * arranged so that both give equal numbers. Nothing is executed here.
 */
#include "db/KljucPerioda.h"

namespace vrk::db {

// The column text is inserted as given, at each %1, so it must already be valid SQL.
QString kljucPerioda(ado::Dialect dialect, JedinicaPerioda jedinica, const QString& kolona)
{
    const bool pg = dialect == ado::Dialect::Postgres;
    switch (jedinica) {
    case JedinicaPerioda::Bez:
        return {};
    case JedinicaPerioda::Dan:
        return kolona;
    case JedinicaPerioda::Mesec:
        return pg ? QStringLiteral("CAST(EXTRACT(MONTH FROM %1) AS INTEGER)").arg(kolona)
                  : QStringLiteral("CAST(strftime('%m', %1) AS INTEGER)").arg(kolona);
    case JedinicaPerioda::Kvartal:
        // Integer division drops the remainder, hence the added 2: month 3 gives 5 / 3 = 1, month
        // 4 gives 6 / 3 = 2.
        return pg ? QStringLiteral("CAST(EXTRACT(QUARTER FROM %1) AS INTEGER)").arg(kolona)
                  : QStringLiteral("((CAST(strftime('%m', %1) AS INTEGER) + 2) / 3)").arg(kolona);
    // With 1 January on a Wednesday (3), 4 January gives (3 + 3) / 7 + 1 = 1, and Sunday 5 January
    // gives (4 + 3) / 7 + 1 = 2.
    case JedinicaPerioda::Nedelja:
        // Day of the year less one plus the weekday of 1 January (Sunday 0),
        // in whole weeks, counted from 1.
        return pg ? QStringLiteral("((CAST(EXTRACT(DOY FROM %1) AS INTEGER) - 1 "
                                   "+ CAST(EXTRACT(DOW FROM date_trunc('year', %1)) AS INTEGER)) / 7 + 1)")
                        .arg(kolona)
                  : QStringLiteral("((CAST(strftime('%j', %1) AS INTEGER) - 1 "
                                   "+ CAST(strftime('%w', strftime('%Y', %1) || '-01-01') AS INTEGER)) / 7 + 1)")
                        .arg(kolona);
    }
    return {};
}

} // namespace vrk::db
