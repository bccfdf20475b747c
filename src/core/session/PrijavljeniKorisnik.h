#pragma once
// The one step every login ends with, before anything is shown to the new
// user: he becomes the run's user (his id, name and login, the security and
// audit objects every window asks, the current-user object the journal and
// the documents stamp) and his right flags are worked out from his own
// rights.  So the first window he sees after the login (the chooser of
// firms, the main window's menus) is already his.

#include <QtCore/QString>

namespace vrk::security {
class Audit;
class Users;
}

namespace vrk::app {

// `users` has logged him in; `dogadjaj` is the audit line of the login
// ("Prijava" at the start, "Ponovna Prijava" for a new login).
void postaviPrijavljenog(security::Users& users, security::Audit& audit, const QString& dogadjaj);
// Nobody is logged in any more: no user, no rights.
void ponistiPrijavljenog();

} // namespace vrk::app
