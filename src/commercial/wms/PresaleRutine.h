#pragma once
// The working database's routines the WMS form calls to turn an order of
// the presale database into a document, without widgets:
//
//   "PresaleRacun" @OrderID: the goods invoice (225) of the order, numbered
//     in the series of its warehouse; the order gets status 9 and the
//     invoice's number.
//   "PresaleKalk" @OrderID: for a customer that is one of the firm's own
//     warehouses ("660" and three characters of its location), an unposted
//     internal-transfer costing (127) to that location from the order's
//     warehouse, at the warehouse's stock prices; the order is claimed and
//     finished the same way.
//
// Each answers one row whose first column is the document's number.  A
// location the working database does not list, an order someone changed
// meanwhile or any database error writes nothing and fails with the
// reason in the working connection's errors; the order keeps its status.

#include "commercial/presale/PresaleRutina.h"

#include <QtCore/QString>

namespace vrk::ado {
class Connection;
}

namespace vrk::commercial::wms {

using IshodRutine = commercial::IshodPresale;

IshodRutine napraviRacun(ado::Connection& prs, ado::Connection& baza, qint32 orderId, qint32 operater);
IshodRutine napraviKalkulaciju(ado::Connection& prs, ado::Connection& baza, qint32 orderId, qint32 operater);

// The location of an own-warehouse customer code: its characters 4 to 6.
QString objekatInternogKupca(const QString& partner);

// Registers both routines under their names.
void registrujRutine();

} // namespace vrk::commercial::wms
