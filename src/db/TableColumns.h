#pragma once
// The columns of a table as the catalog describes them: name, data-type
// code, text length, whether the database fills the column itself (a
// counter) and whether it refuses a null.  Table copies and column lists decide by these.

#include <QtCore/QList>
#include <QtCore/QString>

namespace vrk::ado {
class Connection;
}

namespace vrk::db {

struct TableColumn
{
    QString name;        // as the catalog spells it (PostgreSQL: lower case)
    int type = 202;      // data-type code: 3 integer, 5 double, 6 currency, 7 date, 202 text ...
    int length = 0;      // most characters of a text column; 0 unbounded
    bool autoIncrement = false;
    bool notNull = false;  // a null written into it is refused
};

// In the table's order; empty when the table does not exist or the catalog
// cannot be read.
QList<TableColumn> tableColumns(ado::Connection& connection, const QString& table);

} // namespace vrk::db
