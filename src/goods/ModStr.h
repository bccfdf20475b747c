#pragma once
// Running numbers of the trade book, shared by the stock posting and the
// retail forms that write trade-book rows of their own.

#include <QtCore/QString>

namespace vrk::ado {
class Connection;
class Recordset;
}

namespace ModStr {

// The trade-book number for a location: 1 for an empty code; with a key
// whose row exists at the location, that row's RedBroj + 1; otherwise the
// location's highest RedBroj + 1 (1 when it has none).  Errors give 1.  Runs
// on the recordset's connection when one is given, else on the working one.
qint32 RedBrTrgKnjige(const QString& objekat, const vrk::ado::Recordset* rs, qint32 protokol);
qint32 RedBrTrgKnjige(const QString& objekat, vrk::ado::Connection& con, qint32 protokol);

// Numbers the location's lines 1, 2, ... by date, then by order of entry,
// in one statement.  False with the reason in the connection's errors.
bool PrenumerTrgKnjige(const QString& objekat, vrk::ado::Connection& con);
// The same on the working connection.
bool PrenumerTrgKnjige(const QString& objekat);

} // namespace ModStr
