#include "invoicing/credit/KreditDozvoljen.h"

#include "core/settings/ModulskiPrekidaci.h"
#include "db/RunState.h"
#include "invoicing/credit/clsKreditKontrola.h"
#include "master/partners/Partner.h"
#include "platform/dialogs/MessageService.h"
#include "ui/dialogs/PrikaziPoruku.h"

namespace vrk::invoicing {

bool kreditDozvoljen(const QString& partner, const QDate& datum, bool presale)
{
    const VrstaProvere vrsta = vrstaProvere(app::prekidaci().KreditKontrola, presale);
    if (vrsta == VrstaProvere::Nema)
        return true;
    master::Partner* p = master::cPartner() ? master::cPartner() : master::napraviCPartner();
    QString pitani = partner;
    if (p) {
        if (p->partner() != partner)
            p->setPartner(partner);
        if (const QString centrala = p->Partner2(); !centrala.isEmpty())
            pitani = centrala;
    }
    // The list may still stream on the form's connection: the check reads
    // over the working one.
    clsKreditKontrola k(db::runState().conBaza);
    // A document without a date cannot be asked about: refused with zeros.
    const bool odbij = !datum.isValid() || proveriKredit(k, pitani, datum, presale);
    if (p && p->partner() != partner)
        p->setPartner(partner);
    if (!odbij)
        return true;
    MojModul::PrikaziPoruku(tekstBlokade(k, vrsta), MsgCritical, QStringLiteral("Kupac BLOKIRAN!"));
    return false;
}

} // namespace vrk::invoicing
