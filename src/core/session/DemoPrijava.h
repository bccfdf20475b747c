#pragma once
// The demo bookkeeping starts logged in: the administration program keeps
// the demo administrator's password in the user's credentials file
// (readable by that user only, like every database password) under the
// system database it belongs to, and the login offers it once before it
// asks.  The password is still checked as any typed one; a real
// installation has no such entry and always asks.

#include <QtCore/QString>
#include <optional>

namespace vrk::app {

struct DemoPrijava
{
    QString login;
    QString password;
};

// Stores the login for the system database of the connection text.
bool zapamtiDemoPrijavu(const QString& sistemskaKonekcija, const QString& login, const QString& lozinka);
// The login stored for that system database, if any.
std::optional<DemoPrijava> demoPrijava(const QString& sistemskaKonekcija, const QString& login);

} // namespace vrk::app
