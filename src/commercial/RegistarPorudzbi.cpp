/*
 * Registers the order, offer and picker forms through each class's own registruj, and gives the
 * database layer an upgrade that adds the step for the offer lines' columns.
 */
#include "commercial/RegistarPorudzbi.h"

#include "commercial/offers/PonudeTabele.h"
#include "commercial/offers/frmPonuda.h"
#include "commercial/orders/frmPorudzbaKup.h"
#include "commercial/pickers/frmPonude.h"
#include "commercial/pickers/frmPrenosPon.h"
#include "commercial/presale/frmPorudzbaPrs.h"

namespace vrk::commercial {

void registrujForme()
{
    frmPorudzbaKup::registruj();
    frmPorudzbaPrs::registruj();
    ponude::frmPonuda::registruj();
    frmPonude::registruj();
    frmPrenosPon::registruj();
    // The step is built when the upgrade is asked for, not at registration, and does not depend on
    // the string passed.
    db::registerWorkingUpgrade(QStringLiteral("KoloneStavkiPonuda"),
                               [](const QString&) { return QList<db::UpgradeStep>{ponude::koloneStavkiStep()}; });
}

} // namespace vrk::commercial
