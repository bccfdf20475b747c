#pragma once
// Opens a connection from a connection text as the settings keep it: the
// password, which the settings never hold, comes from the user's
// credentials file.

#include <QtCore/QString>

namespace vrk::ado {
class Connection;
}

namespace vrk::app {

bool openWithCredentials(ado::Connection& connection, const QString& connectionText);

} // namespace vrk::app
