/*
 * Puts a logged-in user into the shared run state and takes him out again; the state holds the
 * security and audit objects by plain pointer, so both must outlive their stay there.
 */
#include "core/session/PrijavljeniKorisnik.h"

#include "core/session/AppState.h"
#include "core/session/PravaKorisnika.h"
#include "core/session/clsUser.h"
#include "platform/security/Audit.h"
#include "platform/security/Users.h"

namespace vrk::app {

void postaviPrijavljenog(security::Users& users, security::Audit& audit, const QString& dogadjaj)
{
    auto& s = appState();
    s.cUsers = &users;
    s.cAudit = &audit;
    s.KorisnikId = qint16(users.id());
    s.KorisnikIme = users.Ime();
    s.KorisnikLogin = users.Korisnik();
    audit.WriteLog(dogadjaj, QStringLiteral("OK"));
    napraviCUser(s.KorisnikId);
    postaviPrava(proveraPrava());
}

void ponistiPrijavljenog()
{
    auto& s = appState();
    s.cUsers = nullptr;
    s.cAudit = nullptr;
    // A default-constructed value replaces the whole set of flags at once.
    prava() = PravaKorisnika{};
}

} // namespace vrk::app
