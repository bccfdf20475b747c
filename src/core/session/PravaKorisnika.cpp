#include "core/session/PravaKorisnika.h"

#include "core/session/AppState.h"
#include "platform/security/Users.h"

namespace vrk::app {

PravaKorisnika& prava()
{
    static PravaKorisnika p;
    return p;
}

namespace {
ProveraPrava& postavljena()
{
    static ProveraPrava p;
    return p;
}
} // namespace

void postaviProveruPrava(ProveraPrava provera)
{
    postavljena() = std::move(provera);
}

ProveraPrava proveraPrava()
{
    if (postavljena())
        return postavljena();
    security::Users* u = appState().cUsers;
    if (!u)
        return {};
    return [u](const QString& k, int n) { return u->CheckRights(k, n); };
}

bool imaPravo(const QString& kljuc, int nivo)
{
    const ProveraPrava p = proveraPrava();
    return p && p(kljuc, nivo);
}

} // namespace vrk::app
