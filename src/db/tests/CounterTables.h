#pragma once
// A new working database (counters, document types, goods ledger, items)
// with a document header and line table beside it, for the numbering tests.

#include "db/template/WorkingTemplate.h"
#include "platform/ado/Connection.h"

#include <QtCore/QStringList>

namespace vrk::test {

inline bool createCounterTables(ado::Connection& c)
{
    if (!db::createWorkingDatabase(c))
        return false;
    const QStringList statements = {
        QStringLiteral("CREATE TABLE Racun0 (Broj INTEGER NOT NULL PRIMARY KEY, Promena INTEGER, "
                       "Objekat VARCHAR(3), Dokument VARCHAR(30))"),
        QStringLiteral("CREATE TABLE Racun (Broj INTEGER NOT NULL, RedBroj INTEGER NOT NULL, Sifra INTEGER)"),
    };
    for (const QString& sql : statements)
        if (!c.execute(sql))
            return false;
    return true;
}

} // namespace vrk::test
