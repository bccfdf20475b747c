#pragma once
// Whether the lines a window shows are its document's lines as stored.
// Another workstation may store a line into the same document, or change
// one, while its lines are open here: the window's totals are read from
// the document as stored, so the lines it shows are read again when they
// differ, and the grid adds up to the totals under it.

#include <QtCore/QString>

namespace vrk::ado {
class Connection;
class Recordset;
} // namespace vrk::ado

namespace vrk::db {

// The same number of lines, the same quantities and the same amounts as
// the table `table` (a name checked against the catalog) holds for the
// document `broj`.  True when the stored lines cannot be read: nothing is
// read again on a guess.
bool stavkeKaoSacuvane(ado::Connection& connection, const ado::Recordset& lines, const QString& table, qint32 broj);

} // namespace vrk::db
