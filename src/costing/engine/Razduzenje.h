#pragma once
// The discharge of a transfer: the costing that takes the goods of a
// transfer costing out of the sending location.  It repeats the transfer
// in the sending location with the amount and quantities negated and names
// the transfer's document as its invoice ("PRENOS"), so that printing and
// posting it discharges what the transfer charged.

#include <QtCore/QString>

namespace vrk::ado {
class Connection;
}

namespace vrk::costing {

// Makes or rewrites the discharge of the transfer costing numbered broj
// (header table tabela0 + "0") and recomputes its lines; its number, or 0
// when it could not be written (reported; nothing changed).  A posted
// discharge is kept as it is.  Ends with the message naming its document.
qint32 KreirajRazduzenje(ado::Connection& con, const QString& tabela0, qint32 broj);

// The same for the posting of the transfer, inside its transaction: the
// discharge made or made again from the transfer's lines as they are now,
// a posted one too, so that the sending location's side of a transfer
// posted again is never the old one.  Shows nothing; 0 with the reason
// among the connection's errors when it could not be written.
qint32 ObnoviRazduzenje(ado::Connection& con, const QString& tabela0, qint32 broj);

} // namespace vrk::costing
