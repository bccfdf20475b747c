#pragma once
// The regional marks the program shows numbers and dates with: the Serbian
// convention by default ("1.234,56", "05.03.2024").  One process-wide set,
// read by every formatter; the program options may replace it at start.

#include <QtCore/QLocale>
#include <QtCore/QString>

namespace vrk {

struct FormatMarks
{
    QChar decimal = QLatin1Char(',');
    QChar thousands = QLatin1Char('.');
    QChar dateSeparator = QLatin1Char('.');   // what "/" in a date picture shows
    QChar timeSeparator = QLatin1Char(':');   // what ":" in a date picture shows
    QString currencySymbol = QStringLiteral("\u20AC");
    QString shortDate = QStringLiteral("dd/mm/yyyy");   // in picture syntax
    QString longDate = QStringLiteral("d. mmmm yyyy");
    QString longTime = QStringLiteral("hh:nn:ss");
    // Month and weekday names come from this locale.
    QLocale names = QLocale(QLocale::Serbian, QLocale::LatinScript, QLocale::Montenegro);

    // The process-wide marks; setDefaults replaces them for the rest of the run.
    static const FormatMarks& defaults();
    static void setDefaults(const FormatMarks& marks);
};

} // namespace vrk
