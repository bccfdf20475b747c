#pragma once
// The payment orders' template group: one row per payment order (Virman),
// in the layout the order window upgrades an older table to; and the
// register of payment authorisations (Ovlascenja).

#include "db/template/WorkingTemplate.h"

namespace vrk::db::templates {

QList<TableDef> bankingTables();
// Virman with the base currency of new orders as the default of Valuta
// (empty: no default).
TableDef virmanTable(const QString& valuta = QStringLiteral("EUR"));

// The twelve text columns whose widths the upgrade of an older Virman sets,
// in the order the upgrade re-makes them.
struct VirmanKolona
{
    const char* ime;
    int sirina;
};
QList<VirmanKolona> virmanPreuredjeneKolone();

// The register of payment authorisations: a debtor lets a creditor collect
// from the debtor's account; the number is unique.
TableDef ovlascenjaTable();

} // namespace vrk::db::templates
