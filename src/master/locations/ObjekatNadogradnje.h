#pragma once
// Columns of table Objekat that the location object adds to older
// databases when it first meets them.

#include <QtCore/QString>

namespace vrk::ado {
class Connection;
}

namespace vrk::master {

// Profit centres: the column PrCentar; every location present belongs to
// the head office "000", whose row ("Centrala", profit centre, selling
// prices) is added when missing.
bool ObjekatPrCentar(ado::Connection& con, QString& why);

// The third (15 %) VAT rate: revenue, discount and extra-discount accounts
// RealizacijaSs, RabatSs, RabatExSs where missing; every location with a
// lower-rate account gets the third-rate one made from it by putting "15"
// in place of its last character (60207 gives 602015).
bool ObjekatTrecaStopa(ado::Connection& con, QString& why);

} // namespace vrk::master
