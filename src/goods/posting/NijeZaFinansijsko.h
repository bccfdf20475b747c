#pragma once
// A document whose type the code list keeps out of the general ledger (no
// journal kind, or not marked for the ledger) is posted to no order: the
// posting that ran says so, and where it is set, instead of "posted".

#include <QtCore/QString>

namespace vrk::ado {
class Connection;
}

namespace vrk::goods {

// What the status line says of the ledger for a document of the type:
// why it is not for the ledger, or empty where the type goes there (or
// its row cannot be read, and the posting's own outcome speaks).
QString nijeZaFinansijsko(ado::Connection& con, qint32 promena);

} // namespace vrk::goods
