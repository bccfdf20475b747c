#pragma once
// The demo's sample books: one costing, one invoice and one till sale of
// the sample items, posted through the stock and ledger engines, and their
// automatic orders posted into the general ledger, so a new user sees the
// books at work.

#include <QtCore/QString>

namespace vrk::ado {
class Connection;
}

namespace vrk::app {

// On the demo's working connection, with the program's services registered
// and its configuration loaded.  Books that already hold a document are
// left as they are.  False with *why when a posting failed.
bool demoDokumenti(ado::Connection& c, QString* why = nullptr);

// The same for the administration program: opens firm 01's year as the
// program opens it (schema upgrades, configuration, accounts), with the
// domain services registered and a message service that prints instead of
// asking, posts the sample books and closes it again.
bool demoKnjige(const QString& sistemskaKonekcija, const QString& godina, QString* why);

} // namespace vrk::app
