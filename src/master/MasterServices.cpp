/*
 * Puts lambdas behind the partner and item hooks and under command names, to be run later by
 * whoever calls the hook or opens the command. The shared objects come from napraviCPartner and
 * napraviCArtikal, and a null from either means that opening failed. The partner commands pass
 * that failure back as an error with its number and text, while the item command answers ok.
 */
#include "master/MasterServices.h"

#include "core/registry/DeljeniObjekti.h"
#include "core/registry/Forme.h"
#include "db/SchemaUpgrade.h"
#include "master/items/ArtikalNadogradnje.h"
#include "master/items/clsArtikal.h"
#include "master/partners/Partner.h"
#include "master/partners/PartnerForme.h"
#include "master/partners/PartnerNadogradnje.h"
#include "master/partners/frmPartneriSpisak.h"

#include <QtWidgets/QApplication>

namespace vrk::master {

void registerServices()
{
    app::DeljeniObjekat& veza = app::cPartnerVeza();
    veza.napravi = [] { napraviCPartner(); };
    veza.oslobodi = [] { oslobodiCPartner(); };
    // Asking for the status does not create the object: a null cPartner() gives false before
    // StatusRs is reached.
    veza.StatusRs = [] { return cPartner() && cPartner()->StatusRs(); };

    app::DeljeniObjekat& artikli = app::cArtikalVeza();
    artikli.napravi = [] { napraviCArtikal(); };
    artikli.oslobodi = [] { oslobodiCArtikal(); };
    artikli.StatusRs = [] { return cArtikal() && cArtikal()->StatusRs; };
    db::registerWorkingUpgrade(QStringLiteral("Artikli"), [](const QString&) { return artikalUpgradeSteps(); });

    db::registerWorkingUpgrade(QStringLiteral("Partneri"), [](const QString&) { return partnerUpgradeSteps(); });

    // The main window's partner search: the browser over the shared list.
    app::registrujFormu(QStringLiteral("Partner.Trazi"), [](const QVariantList& args, bool) {
        Partner* p = napraviCPartner();
        if (!p)
            return app::Ishod::greska(int(Partner::GreskaOtvaranja), Partner::tekstGreskeOtvaranja());
        // With an empty argument list value(0) is an invalid QVariant, so the search starts with
        // an empty text instead of reading past the list.
        p->Trazi(args.value(0).toString());
        return app::Ishod::ok();
    });
    // The code-list menu's entry forms, through the shared objects.
    app::registrujFormu(QStringLiteral("Partner.Prikaz"), [](const QVariantList& args, bool) {
        Partner* p = napraviCPartner();
        if (!p)
            return app::Ishod::greska(int(Partner::GreskaOtvaranja), Partner::tekstGreskeOtvaranja());
        p->Prikaz(args.value(0).toString());
        return app::Ishod::ok();
    });
    app::registrujFormu(QStringLiteral("clsArtikal.Prikaz"), [](const QVariantList& args, bool) {
        // A list that does not open has already been reported.
        clsArtikal* a = napraviCArtikal();
        if (!a)
            return app::Ishod::ok();
        // A missing second argument, or one that holds no QObject, arrives here as a null pointer.
        a->Prikaz(args.value(0).toString(), args.value(1).value<QObject*>());
        return app::Ishod::ok();
    });
    // The partner list print, always modal; it keeps no state between openings.
    app::registrujFormu(QStringLiteral("frmPartneriSpisak"), [](const QVariantList&, bool) {
        frmPartneriSpisak d(QApplication::activeWindow());
        d.exec();
        return app::Ishod::ok();
    });
    registrujFormePartnera();
}

} // namespace vrk::master
