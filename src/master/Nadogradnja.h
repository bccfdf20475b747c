#pragma once
// The table changes that the location and document-type objects make on
// first use of an older database: each runs whole or not at all, also when
// the caller (a posting) already has a transaction open, and one that
// cannot be made is reported once per database and run, so a read-only
// database does not raise a box on every document line.

#include <QtCore/QString>
#include <functional>

namespace vrk::ado {
class Connection;
}

namespace vrk::master {

// A change: true when made (or found in place); false with the reason.
using Nadogradnja = std::function<bool(ado::Connection& con, QString& why)>;

// Runs the change in its own transaction, or inside a savepoint of the
// caller's open one; on failure nothing of it stays and `why` says why.
bool izvrsiNadogradnju(ado::Connection& con, const Nadogradnja& korak, QString& why);

// Reports a failed change through the error report, the first time for
// this change on this database in the run.
void prijaviNadogradnju(ado::Connection& con, const QString& izvor, const QString& why);

} // namespace vrk::master
