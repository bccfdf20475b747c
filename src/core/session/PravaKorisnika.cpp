/*
 * Answers rights questions through a replaceable check and keeps flags computed from one. An
 * installed check takes precedence over the security component; imaPravo looks the check up at
 * each call. The flags are a snapshot: installing another check leaves them unchanged until
 * postaviPrava runs with it.
 */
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
    // Captures the pointer, so a copy kept after cUsers changes still asks the earlier object.
    return [u](const QString& k, int n) { return u->CheckRights(k, n); };
}

bool imaPravo(const QString& kljuc, int nivo)
{
    const ProveraPrava p = proveraPrava();
    return p && p(kljuc, nivo);
}

void postaviPrava(const ProveraPrava& provera)
{
    // Filled from defaults and assigned whole at the end, so no right of the previous user carries
    // over.
    PravaKorisnika p;
    if (provera) {
        auto pravo = [&provera](const char* kljuc, int nivo = 1) { return provera(QString::fromUtf8(kljuc), nivo); };
        p.PravoZabranaMinusVP = pravo("VP ZabranaMinus", 4);
        p.PravoCeneMP = pravo("CeneMP");
        p.PravoCeneVP = pravo("CeneVP");
        p.PravoPromenaNabCeneVP = pravo("CenePromenaNabCeneVP");
        p.PravoPromenaNabCeneMP = pravo("CenePromenaNabCeneMP");
        p.PravoCeneRobno = pravo("CeneRobno");
        p.PravoSefProdavnice = pravo("SefProdavnice");
        p.PravoSuperuser = pravo("SUPERUSER", 4);
        // A superuser sees and changes purchase prices whatever his keys say.
        p.PravoNabavneCene = p.PravoSuperuser || pravo("Nabavne cene");
        if (p.PravoSuperuser) {
            p.PravoPromenaNabCeneVP = true;
            p.PravoPromenaNabCeneMP = true;
        }
    }
    prava() = p;
}

} // namespace vrk::app
