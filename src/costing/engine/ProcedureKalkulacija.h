#pragma once
// The working database's costing routines, as the editor calls them by
// name: the lines of a wholesale costing appended to a retail one
// (KalkMPizKalk), the transfer of a customs-warehouse costing into a
// warehouse (KalkIzCarinskog) and the consumption of an input costing
// (UtrosakPoKalk).  Each runs in one transaction with its values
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

// Books every line of input costing broj as a goods output of type 227
// numbered dokumentUtr at the costing's location, the cost centre
// mestoTroska (a location of the firm) as its other side, and lowers the
// stock; with knjiziFin the output is posted to the ledger through the
// automatic posting as well.  A number already used by a 227 at that
// location, a costing without lines or an item the ledger refuses refuses
// the whole run.
bool UtrosakPoKalk(ado::Connection& con, qint32 broj, const QString& dokumentUtr, const QString& mestoTroska,
                   bool knjiziFin);

// Registers the routines above with the procedure registry.
void registrujProcedureKalkulacija();

} // namespace vrk::costing
