#pragma once
// What the check, the approval and the cancelling of a terminal document
// write, free of widgets: the merging of its lines of one item, the
// purchase prices filled from the location's stock with the findings, the
// supplier test and the header's status.

#include <QtCore/QString>
#include <functional>
#include <optional>

namespace vrk::ado {
class Connection;
}

namespace vrk::commercial::overa {

// The document's header status set; false with the error in the
// connection's list.
bool postaviStatus(ado::Connection& con, qint32 prijemId, int status);

// The document's lines of one item (item id above 0, more than one line)
// become one line: the smallest line number, the summed quantity, the
// largest price, discount, barcode and supplier code; a value every line
// leaves empty is written as 0 (empty for the texts).  All groups in one
// transaction: a failure leaves the lines as they were.  `posleBrisanja`
// runs after a group's lines are deleted (tests force a failure there).
bool SpojiDupleStavke(ado::Connection& con, qint32 prijemId, const std::function<bool()>& posleBrisanja = {});

// The price check from the document's first line on: a line without a
// price whose item has a stock row at the location gets the row's invoice
// price (its purchase price when that is 0), to 4 places; a line whose
// item the master does not name is listed.  The findings, one per line
// ending in a line break; nullopt when the lines could not be read or a
// price not written.
std::optional<QString> proveriCene(ado::Connection& con, qint32 prijemId, const QString& objekat);

// The supplier code names a partner of the master.
bool poznatPartner(ado::Connection& con, const QString& partner);

} // namespace vrk::commercial::overa
