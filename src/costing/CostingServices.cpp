#include "costing/CostingServices.h"
#include "costing/dialogs/frmKalkMPUvoz.h"
#include "costing/engine/PrikazRekapitulacije.h"
#include "ui/dialogs/frmRekapitulacije.h"

namespace vrk::costing {

void registerServices()
{
    postaviPrikazRekapitulacije([](const QString& naslov, const QList<RedRekapitulacije>& redovi) {
        frmRekapitulacije prozor;
        prozor.setWindowTitle(naslov);
        for (const RedRekapitulacije& r : redovi)
            prozor.DodajVrednosti(r.opis, r.iznos, r.konto);
        prozor.Prikaz();
    });
    frmKalkMPUvoz::registruj();
}

} // namespace vrk::costing
