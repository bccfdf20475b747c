#pragma once
// The connection argument of the numbering operations: when the caller
// holds no connection yet, one is opened on the working database's
// connection text (KonekcijaBaze) and handed back, so that the caller reuses
// it on its next call.

#include <memory>

namespace vrk::ado {
class Connection;
}

namespace vrk::db {

// The caller's connection, opened when it was empty or closed; nullptr when
// it cannot be opened (the reason is in its errors).
ado::Connection* connectionFor(std::unique_ptr<ado::Connection>& connection);

} // namespace vrk::db
