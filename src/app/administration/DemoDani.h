#pragma once
// The days the demo's sample documents are dated: days of the working year
// before today, so that what a new user types today comes after them on
// every card and in every report up to today.  From the 23rd of January on
// they are the 15th to the 22nd; earlier in January they crowd into the
// first days, and on the 1st of January they are today.

#include <QtCore/QDate>

namespace vrk::app {

// The demo's first document is on day 0, its last (the count) on day 7.
inline constexpr int kDemoPoslednjiDan = 7;
// The day of the demo's till sale and its takings.
inline constexpr int kDemoDanKase = 6;

QDate demoDan(int dan, const QDate& danas = QDate::currentDate());

// The demo closes its till day (posts its takings) only once that day is
// over: a till day closed today would leave the new user no day to sell on.
bool demoDanKaseZatvoren(const QDate& danas = QDate::currentDate());

// The demo's fixed asset, bought on the year's first day, gets its first
// month of depreciation (January, dated the month's last day) only once
// that month is over: a depreciation dated after today would stand in
// the future on every card and report up to today.  Before then the asset
// waits in the register for its depreciation at the month's end.
bool demoPrviMesecAmortizacije(const QDate& danas = QDate::currentDate());

} // namespace vrk::app
