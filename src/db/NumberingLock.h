#pragma once
// Numbers and posting keys are handed out under one lock held until the
// caller's transaction ends, so that two workstations never compute the
// same number from the same stored state.  On SQLite the transaction itself
// is the lock (it begins with the write lock, BEGIN IMMEDIATE); on
// PostgreSQL a transaction-scoped lock is taken, which does not depend on
// the counter row existing yet (the first number of a new location).

namespace vrk::ado {
class Connection;
class Transaction;
}

namespace vrk::db {

// Must be called inside a transaction; waits for the lock within the
// connection's command timeout.  False, with the reason in the connection's
// errors, when it could not be taken.
bool lockNumbering(ado::Connection& connection);

// Ends a numbering transaction that found no number: a database error
// undoes it (and, when it joined the caller's, marks that one for
// rollback); otherwise what was stored stays and the caller's transaction
// goes on.
void endWithoutNumber(ado::Transaction& transaction, ado::Connection& connection);

} // namespace vrk::db
