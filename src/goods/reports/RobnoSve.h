#pragma once
// The view RobnoSve: one row per goods-ledger line with its document
// header, item, location, document type and partner, and the input and
// output values of the line.  Most goods recapitulations run on it.  One
// definition serves both databases; a working database that lacks it gets
// it when a report first needs it.

#include <QtCore/QString>

namespace vrk::ado {
class Connection;
}

namespace vrk::goods::RobnoSve {

// "SELECT" with the 41 columns in their order and the FROM clause.
QString definicija();
// The names of the 41 columns, in their order.
QStringList kolone();
// Creates the view (an existing one is replaced); true when it stands.
bool napravi(ado::Connection& con);

} // namespace vrk::goods::RobnoSve
