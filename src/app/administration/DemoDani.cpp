/*
 * Maps the demo's day offsets to January dates and decides, from the same today, which postings
 * are due.
 */
#include "app/administration/DemoDani.h"

#include <algorithm>

namespace vrk::app {

QDate demoDan(int dan, const QDate& danas)
{
    const QDate prvi(danas.year(), 1, 1);
    const QDate poslednji = std::max(prvi, danas.addDays(-1));
    const QDate pocetak = std::clamp(danas.addDays(-1 - kDemoPoslednjiDan), prvi, QDate(danas.year(), 1, 15));
    // On 5 January day 7 would be the 8th; the cap makes it the 4th.
    return std::min(pocetak.addDays(dan), poslednji);
}

bool demoDanKaseZatvoren(const QDate& danas)
{
    return demoDan(kDemoDanKase, danas) < danas;
}

bool demoPrviMesecAmortizacije(const QDate& danas)
{
    return danas >= QDate(danas.year(), 1, 31);
}

} // namespace vrk::app
