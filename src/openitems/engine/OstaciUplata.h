#pragma once
// Payment rests stored by earlier versions: a payment matched while its
// order was typed left its rest ("xxxxx " and the document) as a record
// with status 3 on the payment's own line, so no open-items list took it
// and the creation of records from the ledger added the rest's line a
// second time.  The upgrade makes each such rest what a rest is now: an
// open record (status 0) of the ledger line that carries its amount.

#include <QtCore/QString>

namespace vrk::ado {
class Connection;
}

namespace vrk::openitems {

// Both payment tables, in the caller's transaction; true when nothing is
// left to convert (also when there never was anything).
bool otvoriRanijeOstatke(ado::Connection& con, QString& why);

} // namespace vrk::openitems
