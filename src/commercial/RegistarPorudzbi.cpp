#include "commercial/RegistarPorudzbi.h"

#include "commercial/offers/PonudeTabele.h"
#include "commercial/offers/frmPonuda.h"
#include "commercial/orders/frmPorudzbaKup.h"

namespace vrk::commercial {

void registrujForme()
{
    frmPorudzbaKup::registruj();
    ponude::frmPonuda::registruj();
    db::registerWorkingUpgrade(QStringLiteral("KoloneStavkiPonuda"),
                               [](const QString&) { return QList<db::UpgradeStep>{ponude::koloneStavkiStep()}; });
}

} // namespace vrk::commercial
