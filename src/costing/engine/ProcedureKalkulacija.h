#pragma once
// The working database's costing routines, as the editor calls them by
// name: the lines of a wholesale costing appended to a retail one
// (KalkMPizKalk) and the transfer of a customs-warehouse costing into a
// warehouse (KalkIzCarinskog).  Each runs in one transaction with its values
// bound: a failure leaves every table as it was, the reason in the
// connection's errors.

#include <QtCore/QString>

namespace vrk::ado {
class Connection;
}

namespace vrk::costing {

// Appends the item, quantity and supplier price of every line of wholesale
// costing brojVp to retail costing brojMp after its last line, each at the
// item's retail price, then prices the retail costing through the engine.
bool KalkMPizKalk(ado::Connection& con, qint32 brojMp, qint32 brojVp);

// Copies wholesale costing broj twice: as an unposted storno at its own
// location numbered dokumentSt (quantities and amounts negated), and as an
// unposted input at location objekat numbered dokument.  A number already
// used by a costing of the same type, or a location the firm does not
// have, refuses the run.
bool KalkIzCarinskog(ado::Connection& con, qint32 broj, const QString& dokumentSt, const QString& dokument,
                     const QString& objekat);

// Registers the routines above with the procedure registry.
void registrujProcedureKalkulacija();

} // namespace vrk::costing
