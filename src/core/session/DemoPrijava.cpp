/*
 * Keeps a program login in the same file as the database passwords, under a marker in place of the
 * host and a key made from the system connection. Saving and looking up build that key through the
 * same helper, so a login is found again only with a connection text that names the same server
 * and database.
 */
#include "core/session/DemoPrijava.h"

#include "core/session/Credentials.h"
#include "platform/ado/ConnectionSpec.h"

namespace vrk::app {

namespace {

// Not a server: the entry's first field marks what the password opens.
const QString kOznaka = QStringLiteral("vrk-prijava");
// Must not be empty: the store would turn an empty port into "5432".
const QString kPort = QStringLiteral("0");

// With a server the key is "SRV/VRKSys", without one the database name alone, so equal names on
// two servers stay apart. Changing this form would orphan the entries already saved.
QString kljuc(const QString& sistemskaKonekcija)
{
    const ado::ConnectionSpec s = ado::ConnectionSpec::parse(sistemskaKonekcija);
    return s.host.isEmpty() ? s.database : s.host + u'/' + s.database;
}

} // namespace

bool zapamtiDemoPrijavu(const QString& sistemskaKonekcija, const QString& login, const QString& lozinka)
{
    return CredentialStore().store(kOznaka, kPort, kljuc(sistemskaKonekcija), login, lozinka);
}

std::optional<DemoPrijava> demoPrijava(const QString& sistemskaKonekcija, const QString& login)
{
    const auto pw = CredentialStore().password(kOznaka, kPort, kljuc(sistemskaKonekcija), login);
    if (!pw)
        return std::nullopt;
    return DemoPrijava{login, *pw};
}

} // namespace vrk::app
