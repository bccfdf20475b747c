#pragma once
// The connection's savepoint (see ado::Savepoint) under the name the
// database helpers and the engines use: a part of an open transaction that
// can be undone alone, for a step that may fail on its own.

#include "platform/ado/Connection.h"

namespace vrk::db {

using Savepoint = ado::Savepoint;

} // namespace vrk::db
