#pragma once
// The open-item structure of a working database: the payment-record tables
// and the columns the open items keep on the ledger and document tables,
// added where a database made before them lacks them.  Nothing is dropped
// and no value is changed: the ledger's lines get their Dnevnik numbers in
// order of (Nalog, RedBroj), paid amounts 0 and closed flags 0.

#include "db/SchemaUpgrade.h"

#include <QtCore/QList>

namespace vrk::ado {
class Connection;
}

namespace vrk::openitems {

// Everything above, in the caller's transaction (or its own); false with
// the reason in why.
bool dodajStrukturuIos(ado::Connection& con, QString& why);
// Only the ledger's paid amount Uplata (0 on every line when added).
bool dodajUplatu(ado::Connection& con, QString& why);

QList<db::UpgradeStep> openItemsUpgradeSteps();

} // namespace vrk::openitems
