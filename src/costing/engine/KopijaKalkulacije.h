#pragma once
// The statement that copies the rows of a costing table into new rows of the
// same table, column by column by a rule: the storno and the discharge of a
// transfer both repeat a costing with some columns changed.

#include <QtCore/QString>

#include <functional>

namespace vrk::ado {
class Connection;
}

namespace vrk::costing {

// For each column (its name and its name in upper case) the rule gives the
// expression of the new row: the name itself to copy, another expression,
// or an empty text to leave the column to its default.  Raw-bytes columns
// are always left out.  The statement reads "INSERT INTO t (...) SELECT ...
// FROM t WHERE " followed by uslov; empty when the table cannot be read.
using PraviloKolone = std::function<QString(const QString& ime, const QString& gore)>;
QString naredbaKopije(ado::Connection& con, const QString& tabela, const PraviloKolone& pravilo, const QString& uslov);

} // namespace vrk::costing
