/*
 * Trims a name, checks it with isDeclaredName and quotes it, lowering its case for PostgreSQL
 * only.
 */
#include "db/SqlNames.h"
#include "db/Ddl.h"

namespace vrk::db {

QString quoteName(const QString& name, ado::Dialect dialect)
{
    const QString n = name.trimmed();
    if (!isDeclaredName(n))
        return QString();
    return u'"' + (dialect == ado::Dialect::Postgres ? n.toLower() : n) + u'"';
}

} // namespace vrk::db
