/*
 * Turns dates and numbers into display text by passing a picture to VbFormat, and reads from a
 * picture how many decimals it asks for. The only shared state used is the default date picture,
 * read from runState when the caller gives none.
 */
#include "db/Formatiranje.h"

#include "db/RunState.h"
#include "db/Vrednosti.h"
#include "platform/core/VbFormat.h"

namespace MojModul {

QString FormatDatum(const QVariant& value, const QString& format)
{
    const auto dt = ProcitajDatum(value);
    if (!dt)
        return {};
    const QString text = value.toString().trimmed();
    // The zero date is what an unset date control holds: show nothing.
    if (text == QLatin1String("12:00:00 AM")
        || (dt->date() == QDate(1899, 12, 30) && dt->time() == QTime(0, 0)))
        return {};
    const QString picture = format.isEmpty() ? vrk::db::runState().FormatDatuma : format;
    return vrk::VbFormat::date(dt->date(), picture);
}

QString PoravnajBroj(double number, const QString& format, int width)
{
    return vrk::VbFormat::number(number, format).rightJustified(width, QLatin1Char(' '));
}

int DajBrojDecimala(const QString& format)
{
    const int length = int(format.size());
    // Walks left from the last character but one until something other than '0' turns up. In
    // "#,##0.00" (length 8) position 7 is '0' and position 6 is the point, so the result is 2.
    for (int i = 1; i <= 4; ++i) {
        const int position = length - i;  // counted from 1
        // A short picture of zeros runs out here: "000" reaches position 0 at i = 3.
        if (position < 1)
            return 0;
        if (format.at(position - 1) != QLatin1Char('0'))
            return i;
    }
    return 5;
}

} // namespace MojModul
