/*
 * Default that leaves the database file untouched and returns false from Otvori().
 */
#include "platform/components/CompactMdb.h"

namespace vrk::components {

QString CompactMdb::nijeInstalirano() const
{
    return QStringLiteral("Program za kompresiju baze podataka nije ispravno instaliran");
}

bool CompactMdb::Otvori() { return false; }

} // namespace vrk::components
