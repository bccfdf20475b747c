#include "db/NumberingLock.h"
#include "platform/ado/Connection.h"

namespace vrk::db {

namespace {
// One key for every counter: a caller may take a document number and a
// posting key in either order without two workstations deadlocking.
constexpr qint64 kNumberingLockKey = 0x56524B4E554D;  // "VRKNUM"
}

bool lockNumbering(ado::Connection& connection)
{
    if (!connection.inTransaction()) {
        connection.clearErrors();
        connection.addError(ado::AdoError::make(ado::ErrorKind::Other,
                                                QStringLiteral("Brojač se zaključava samo unutar transakcije.")));
        return false;
    }
    if (connection.dialect() != ado::Dialect::Postgres)
        return true;
    return connection.execute(QStringLiteral("SELECT pg_advisory_xact_lock(?)"), {kNumberingLockKey});
}

void endWithoutNumber(ado::Transaction& transaction, ado::Connection& connection)
{
    if (connection.errors().isEmpty())
        (void)transaction.commit();  // no number taken: nothing of it to keep or lose
    else
        transaction.rollback();
}

} // namespace vrk::db
