/*
 * Opens the caller's connection on demand and leaves it owned by the caller: the returned pointer
 * is valid only while that unique_ptr keeps the object.
 */
#include "db/WorkingConnection.h"
#include "db/RunState.h"
#include "platform/ado/Connection.h"

namespace vrk::db {

ado::Connection* connectionFor(std::unique_ptr<ado::Connection>& connection)
{
    if (!connection)
        connection = std::make_unique<ado::Connection>();
    if (!connection->ensureOpen() && !connection->open(runState().KonekcijaBaze))
        return nullptr;
    return connection.get();
}

} // namespace vrk::db
