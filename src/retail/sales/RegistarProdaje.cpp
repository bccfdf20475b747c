/*
 * Ties form names to functions that open the sales windows. Sales windows are created anew on each
 * call, while the two field-visit windows are kept and reused; both ways hand the shown form back
 * in the result.
 */
#include "retail/sales/RegistarProdaje.h"

#include "core/registry/Forme.h"
#include "core/registry/GlavniProzor.h"
#include "retail/field/frmTerenskiIzvestaj.h"
#include "retail/field/frmTerenskiIzvestajSERVIS.h"
#include "retail/sales/frmProdaja.h"
#include "retail/sales/frmProdajaPos.h"
#include "retail/sales/frmVRKReport.h"

#include <QtCore/QPointer>

namespace vrk::retail {

namespace {

// Every opening makes a new window; one that cannot read the books goes.
template <typename Forma>
app::Ishod otvori()
{
    // The guarded pointer turns null if the form is destroyed while loading, so the delete below
    // cannot hit it twice. A failed load returns a result with no form set.
    QPointer<Forma> f = new Forma;
    if (!f->Form_Load()) {
        delete f.data();
        return app::Ishod::ok();
    }
    app::prikaziFormu(f.data());
    app::Ishod i;
    i.forma = f.data();
    return i;
}

// The field-visit windows: one of each, hidden on leaving and shown again
// with what it held.
template <typename Forma>
app::Ishod jedan()
{
    // Each form type gets its own static pointer. It turns null when the window is destroyed, so
    // the next call builds and loads a new one.
    static QPointer<Forma> f;
    if (!f) {
        f = new Forma;
        f->Form_Load();
        app::prikaziFormu(f.data());
    }
    f->Prikaz();
    app::Ishod i;
    i.forma = f.data();
    return i;
}

} // namespace

void registrujProdaju()
{
    app::registrujFormu(QStringLiteral("frmProdaja"), [](const QVariantList&, bool) { return otvori<frmProdaja>(); });
    app::registrujFormu(QStringLiteral("frmProdajaPos"),
                        [](const QVariantList&, bool) { return otvori<frmProdajaPos>(); });
    app::registrujFormu(QStringLiteral("frmTerenskiIzvestaj"),
                        [](const QVariantList&, bool) { return jedan<frmTerenskiIzvestaj>(); });
    app::registrujFormu(QStringLiteral("frmTerenskiIzvestajSERVIS"),
                        [](const QVariantList&, bool) { return jedan<frmTerenskiIzvestajSERVIS>(); });
    app::registrujFormu(QStringLiteral("frmVRKReport"), [](const QVariantList&, bool) { return otvori<frmVRKReport>(); });
}

} // namespace vrk::retail
