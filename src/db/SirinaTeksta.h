#pragma once
// The declared width of a text column, read from the catalog, so that a
// text is measured against its column before it is written: the embedded
// database would store a longer text whole while the server refuses it, and
// both must give the user the same outcome.

#include <QtCore/QString>

namespace vrk::ado {
class Connection;
}

namespace vrk::db {

// Characters the column holds; 0 when it has no declared width (memo,
// TEXT) or the column is not found.
int sirinaTeksta(ado::Connection& con, const QString& tabela, const QString& kolona);

// The message for a text that does not fit its column.
QString porukaPreduglogTeksta(const QString& kolona, int sirina);

} // namespace vrk::db
