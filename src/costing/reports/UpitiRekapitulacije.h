#pragma once
// The recapitulations of costings over a period: the nine reports (per
// costing, tax per costing and tariff, tax per tariff, per item category,
// per supplier, from another store, per item, item prices, item prices per
// supplier), each a main query and, for the first seven, a one-row totals
// query.  One text serves both databases: money sums are rounded half to
// even to four decimals so that both show the same amounts, and the typed
// location, supplier and the totals row's date are bound values.

#include "platform/core/Money.h"

#include <QtCore/QDate>
#include <QtCore/QString>
#include <QtCore/QVariantList>

#include <memory>

namespace vrk::ado {
class Recordset;
}

namespace vrk::costing {

struct FilterRekapitulacije
{
    QDate od;
    QDate doDatuma;
    QString objekat;    // empty: every location
    QString dobavljac;  // empty: every supplier
};

struct UpitRekapitulacije
{
    QString glavni;
    QVariantList parametri;
    // Empty for the item-price reports (8 and 9).
    QString ukupno;
    QVariantList parametriUkupno;
};

// The WHERE text of the filter (empty, or starting with " where ") with its
// bound values in order.
QString FormirajUslov(const FilterRekapitulacije& filter, QVariantList& parametri);

// The queries of report `izvestaj` (1 to 9; anything else gives 1) over the
// wholesale (Kalk0/Kalk) or retail (KalkMP0/KalkMP) costings.  The totals
// row's date is the to date, or today when there is none.
UpitRekapitulacije UpitiRekapitulacije(int izvestaj, bool vp, const FilterRekapitulacije& filter,
                                       const QDate& danas = QDate::currentDate());

// The item-price table of reports 8 (poDobavljacu false) and 9 from the
// rows of their main query: average invoice price, rebate and dependent-cost
// percentages, purchase price, margin percentage and selling price per item.
// Rows without an item (a costing without lines) or with no quantity or
// invoice value are left out; a percentage whose base is zero is left empty.
std::unique_ptr<ado::Recordset> CeneArtikala(ado::Recordset& rezultat, bool poDobavljacu);

} // namespace vrk::costing
