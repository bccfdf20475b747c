/*
 * Turns typed text into a date; blank, unreadable or invalid input gives nullopt, and only the
 * date part is kept.
 */
#include "app/administration/UneseniDatum.h"
#include "db/Vrednosti.h"

namespace vrk::app {

std::optional<QDate> uneseniDatum(const QString& tekst)
{
    if (tekst.trimmed().isEmpty())
        return std::nullopt;
    const auto d = MojModul::ProcitajDatum(tekst.trimmed());
    if (!d || !d->date().isValid())
        return std::nullopt;
    return d->date();
}

} // namespace vrk::app
