/*
 * Derives one figure of a service line from the others and looks up the rate that feeds the
 * calculation. The price conversions in both directions go through the same factor, so a rate is
 * rounded in one place only.
 */
#include "invoicing/service/StavkaUsluge.h"

#include "core/util/StopaPdv.h"
#include "platform/ado/Connection.h"

namespace vrk::invoicing::usluge {

Money faktorPdv(double stopa)
{
    return Money::fromInt(1) + Money::fromDouble(stopa / 100.0);
}

Money cenaSaPdv(Money cena, double stopa, int decimala)
{
    return cena.multipliedBy(faktorPdv(stopa), decimala);
}

Money cenaBezPdv(Money saPdv, double stopa)
{
    // At 21 the factor is 1.21, so 121 gives 100. A rate of -100 makes it zero, and the price is
    // then returned unchanged instead of being divided.
    const double f = faktorPdv(stopa).toDouble();
    if (f == 0.0)
        return saPdv;
    return Money::fromDouble(saPdv.toDouble() / f);
}

Money iznosCelije(double kolicina, Money cena)
{
    return cena.multipliedBy(kolicina);
}

Money iznosReda(double kolicina, Money cena)
{
    return cena.multipliedBy(kolicina, 2);
}

std::optional<double> stopaTarife(ado::Connection& con, const QString& tarifa, const QDate& datum)
{
    const QString t = tarifa.trimmed();
    // Tested before the book is asked, so such a code gives 0 even when Tarife lacks it.
    if (t.startsWith(QLatin1Char('0')))
        return 0.0;
    if (t.isEmpty())
        return std::nullopt;
    const QVariant n = con.scalar(QStringLiteral("SELECT COUNT(*) FROM Tarife WHERE Tarifa = ?"), {t});
    if (!n.isValid() || n.toLongLong() == 0)
        return std::nullopt;
    bool ok = true;
    const Money s = Module1::DajStopuPdv(t, QDateTime(datum, QTime(0, 0)), &ok);
    if (!ok)
        return std::nullopt;
    return s.toDouble();
}

} // namespace vrk::invoicing::usluge
