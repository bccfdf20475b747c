/*
 * Parses the connection text and opens the connection from it, turning to the credential store
 * only when the text carries no password.
 */
#include "app/core/OpenConnection.h"

#include "app/core/Credentials.h"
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
