#pragma once
// Renumbering of the trade book: the lines of a location numbered 1, 2, ...
// by date and, on one date, by their order of entry (Id).  One statement,
// shared by the book's window and the book's layout check.

#include <QtCore/QString>

namespace vrk::ado {
class Connection;
}

namespace vrk::db {

// Numbers the lines of the location; an empty code numbers every
// location's lines, each from 1.  Lines without a date come first.  False
// with the reason in the connection's errors.
bool prenumerTrgKnjige(ado::Connection& con, const QString& objekat);

} // namespace vrk::db
