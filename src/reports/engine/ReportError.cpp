/*
 * Turns error numbers into the Serbian texts shown to the user. One switch holds all the wording;
 * text() looks up the error's own number there, and message() adds the detail to that result.
 */
#include "reports/engine/ReportError.h"

namespace vrk::reports {

QString ReportError::textOf(int number)
{
    switch (number) {
    case ReportErrorNo::CannotStart: return QStringLiteral("Nemoguće je pokrenuti izveštaj");
    case ReportErrorNo::BadDefinition:
        return QStringLiteral("Definicija izveštaja nije pravilno instalirana");
    case ReportErrorNo::NoSuchReport: return QStringLiteral("Ovaj izveštaj ne postoji u definiciji izveštaja (XML fajlu)");
    case ReportErrorNo::NoDataSupport: return QStringLiteral("Nije pravilno instalirana podrška za baze podataka");
    case ReportErrorNo::BadConnection: return QStringLiteral("Konekcija prema bazi podataka nije ispravno podešena");
    case ReportErrorNo::BadRecordSource:
        return QStringLiteral("Nemogu da otvorim odgovarajući izvor podataka (proveri RecordSource string)");
    case ReportErrorNo::CannotSort: return QStringLiteral("Nemogu da sortiram listu");
    case ReportErrorNo::BadScript: return QStringLiteral("Neispravan skript u izveštaju");
    // Also reached by 0, the number of an error-free object, so isError() has to be asked before a
    // text is shown.
    default: return QStringLiteral("Greška u izveštaju");
    }
}

QString ReportError::text() const
{
    return textOf(number);
}

QString ReportError::message() const
{
    // With number 1013 and detail "Iznos" this gives "Nemogu da sortiram listu: Iznos"; an empty
    // detail leaves no trailing colon.
    return detail.isEmpty() ? text() : text() + QStringLiteral(": ") + detail;
}

} // namespace vrk::reports
