/*
 * Connects the costing code to the program's registries. registerServices() gives the engine a
 * callback that shows a recapitulation, lets the dialogs register their forms, and adds two
 * upgrades of the working database, each returning a single step. It has to run before one of
 * these forms is opened by name.
 */
#include "costing/CostingServices.h"
#include "costing/dialogs/frmIzborKalk.h"
#include "costing/dialogs/frmKalk1.h"
#include "costing/dialogs/frmKalkBarkod.h"
#include "costing/dialogs/frmKalkKomad.h"
#include "costing/dialogs/frmKalkMPUvoz.h"
#include "costing/engine/PrikazRekapitulacije.h"
#include "costing/engine/ProcedureKalkulacija.h"
#include "costing/reports/frmIzvMp.h"
#include "costing/engine/SemaZavisnihTroskova.h"
#include "costing/engine/StrukturaKalkulacija.h"
#include "db/SchemaUpgrade.h"
#include "ui/dialogs/frmRekapitulacije.h"

namespace vrk::costing {

void registerServices()
{
    // The engine reaches the window through this callback alone. The window lives on the stack for
    // one call, and its rows are added before it is shown.
    postaviPrikazRekapitulacije([](const QString& naslov, const QList<RedRekapitulacije>& redovi) {
        frmRekapitulacije prozor;
        prozor.setWindowTitle(naslov);
        for (const RedRekapitulacije& r : redovi)
            prozor.DodajVrednosti(r.opis, r.iznos, r.konto);
        prozor.Prikaz();
    });
    frmKalkMPUvoz::registruj();
    frmKalkKomad::registruj();
    frmKalk1::registruj();
    frmIzborKalk::registruj();
    frmKalkBarkod::registruj();
    frmIzvMp::registruj();
    registrujProcedureKalkulacija();
    // Books made before the template of dependent costs get its table.
    db::registerWorkingUpgrade(QStringLiteral("Kalkulacija.Ztr0"),
                               [](const QString&) { return QList<db::UpgradeStep>{semaTroskovaStep()}; });
    // Books made before a storno named the posting it reverses get the column.
    db::registerWorkingUpgrade(QStringLiteral("Kalkulacija.VezaStorna"),
                               [](const QString&) { return QList<db::UpgradeStep>{vezaStornaStep()}; });
}

} // namespace vrk::costing
