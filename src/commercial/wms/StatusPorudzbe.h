#pragma once
// The one way the WMS form and its routines change an order's status: the
// outside warehouse system writes the same rows, so a status is written
// only where the row still holds the status the caller saw.

#include <QtCore/QString>
#include <QtCore/QVariant>

namespace vrk::ado {
class Connection;
}

namespace vrk::commercial::wms {

enum class IshodStatusa {
    Upisan,     // the row held the status shown and now holds the new one
    Promenjen,  // someone changed (or deleted) the row meanwhile; nothing written
    Greska      // the database refused; the reason is in the connection's errors
};

// Sets Status = novi (null when novi is invalid) where OrderID = orderId
// and Status is still prikazan (a null or invalid prikazan: still null).
IshodStatusa upisiStatus(ado::Connection& c, qint32 orderId, const QVariant& prikazan, const QVariant& novi);

// The text shown when the row was changed meanwhile.
QString porukaPromenjene();

} // namespace vrk::commercial::wms
