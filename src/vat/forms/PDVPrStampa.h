#pragma once
// The printout of the VAT calculation of a period, shown in the report
// window's preview; both book windows call it with their two date texts.

#include <QtCore/QDate>
#include <QtCore/QString>

#include <functional>

namespace vrk::reports {
class TableDocument;
}

namespace PDVPr {

// Both dates: that range; only the from-date: its month; neither: the
// month before today's.  A from-date that is not a date shows nothing.
void StampaObracuna(const QString& od, const QString& doDatuma);
// The two-rate layout of books from 2006 on.
void StampaObracuna2006(const QString& od, const QString& doDatuma);

// The page into a document the caller started; false when nothing is to be
// shown (a from-date that is not a date, a failed read).
bool StampajObracun(vrk::reports::TableDocument& d, const QString& od, const QString& doDatuma, bool dvaStope);

// Today, for the month before it (tests give their own).
extern std::function<QDate()> danasObracuna;

} // namespace PDVPr
