#pragma once
// A new working database (counters, document types, goods ledger, items,
// invoice heads Racun0 and lines Racun) for the numbering tests.

#include "db/template/WorkingTemplate.h"
#include "platform/ado/Connection.h"

namespace vrk::test {

inline bool createCounterTables(ado::Connection& c)
{
    return db::createWorkingDatabase(c);
}

} // namespace vrk::test
