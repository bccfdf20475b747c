#include "master/MasterServices.h"

#include "core/registry/DeljeniObjekti.h"
#include "core/registry/Forme.h"
#include "db/SchemaUpgrade.h"
#include "master/partners/Partner.h"
#include "master/partners/PartnerForme.h"
#include "master/partners/PartnerNadogradnje.h"

namespace vrk::master {

void registerServices()
{
    app::DeljeniObjekat& veza = app::cPartnerVeza();
    veza.napravi = [] { napraviCPartner(); };
    veza.oslobodi = [] { oslobodiCPartner(); };
    veza.StatusRs = [] { return cPartner() && cPartner()->StatusRs(); };

    db::registerWorkingUpgrade(QStringLiteral("Partneri"), [](const QString&) { return partnerUpgradeSteps(); });

    // The main window's partner search: the browser over the shared list.
    app::registrujFormu(QStringLiteral("Partner.Trazi"), [](const QVariantList& args, bool) {
        Partner* p = napraviCPartner();
        if (!p)
            return app::Ishod::greska(int(Partner::GreskaOtvaranja), Partner::tekstGreskeOtvaranja());
        p->Trazi(args.value(0).toString());
        return app::Ishod::ok();
    });
    registrujFormePartnera();
}

} // namespace vrk::master
