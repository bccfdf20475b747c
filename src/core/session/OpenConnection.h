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

// Opens a book of its own beside the working one (the presale orders, the
// web book of the sales agents) as openWithCredentials does, and readies it
// as the working book is readied at its opening: the SQL functions the
// statements call, and on an older embedded book the decimal columns as
// doubles, so that SQL dividing amounts is exact.  False only when the book
// does not open.  When readying it fails the book stays open, and the reason
// goes to *notReady; without notReady it is logged and shown to the user,
// since figures read from the book may then be wrong.
bool openSideBook(ado::Connection& connection, const QString& connectionText, QString* notReady = nullptr);

} // namespace vrk::app
