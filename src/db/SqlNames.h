#pragma once
// Table and column names the program writes into its own statements.  A
// name is accepted only when it is a plain identifier; it is then written
// quoted, so that words one database reserves ("Autoincrement" on SQLite)
// still work.  PostgreSQL keeps the names it was given unquoted in lower
// case, so they are quoted in lower case there.

#include "platform/ado/Dialect.h"

#include <QtCore/QString>

namespace vrk::db {

// Empty when the name is neither a plain identifier nor one of the
// declared names with a blank (isDeclaredName).
QString quoteName(const QString& name, ado::Dialect dialect);

} // namespace vrk::db
