#include "core/session/OpenConnection.h"

#include "core/session/Credentials.h"
#include "platform/ado/Connection.h"
#include "platform/ado/ConnectionSpec.h"

namespace vrk::app {

bool openWithCredentials(ado::Connection& connection, const QString& connectionText)
{
    ado::ConnectionSpec spec = ado::ConnectionSpec::parse(connectionText);
    if (spec.password.isEmpty())
        CredentialStore().applyTo(spec);
    return connection.open(spec);
}

} // namespace vrk::app
