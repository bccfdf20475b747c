// The working database of a benchmark that opens a window over its books:
// a SQLite working database filled by the benchmark's own generator and
// made the program's database, and the bare read the window's run stands
// against.
#pragma once

#include "db/RunState.h"
#include "platform/ado/Connection.h"
#include "testsupport/TestDatabase.h"

#include <QtSql/QSqlQuery>

#include <cstdio>
#include <memory>

namespace vrk::bench {

// nullptr, with the reason printed, when the books could not be made.
inline std::unique_ptr<test::TestDatabase> radnaBaza(bool (*knjige)(ado::Connection&))
{
    auto db = test::TestDatabase::createWorking(1);
    if (!db || !knjige(db->connection())) {
        std::fprintf(stderr, "fixture: %s\n", db ? qPrintable(db->connection().lastErrorText()) : "no database");
        return nullptr;
    }
    db::runState().conBaza = &db->connection();
    db::runState().KonekcijaBaze = db->spec();
    db::runState().TipBaze = 1;
    return db;
}

// The rows the statement gives, read to the end; -1, with the error
// printed, when it fails.
inline qint64 procitajSve(ado::Connection& c, const QString& sql, const QVariantList& parametri = {})
{
    QSqlQuery q;
    if (!c.select(q, sql, parametri)) {
        std::fprintf(stderr, "%s\n", qPrintable(c.lastErrorText()));
        return -1;
    }
    qint64 n = 0;
    while (q.next())
        ++n;
    return n;
}

} // namespace vrk::bench
