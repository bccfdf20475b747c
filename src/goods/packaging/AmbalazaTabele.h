#pragma once
// The packaging tables of an older book: which of them it has, and making
// those it lacks from their one declaration, all or nothing.

#include <QtCore/QString>

namespace vrk::ado {
class Connection;
}

namespace vrk::goods::ambalaza {

bool PostojeTabele(ado::Connection& con);
// Makes Ambal0, Ambal and Ambalaza where missing; tables the book has are
// left as they are.  On failure nothing was made and why says why.
bool KreirajTabele(ado::Connection& con, QString& why);

} // namespace vrk::goods::ambalaza
