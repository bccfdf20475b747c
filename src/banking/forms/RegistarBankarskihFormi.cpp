#include "banking/forms/RegistarBankarskihFormi.h"

#include "banking/forms/frmEBanka.h"
#include "banking/forms/frmEBankaVrsta.h"
#include "banking/forms/frmOvlascenja.h"
#include "banking/forms/frmVirman.h"
#include "banking/forms/frmZiro.h"
#include "core/registry/Forme.h"

#include <QtCore/QPointer>
#include <QtWidgets/QApplication>

namespace vrk::banking {

void registrujForme()
{
    using app::Ishod;
    app::registrujFormu(QStringLiteral("frmVirman"), [](const QVariantList&, bool) {
        if (frmVirman* postojeci = frmVirman::instanca()) {
            postojeci->show();
            postojeci->raise();
            postojeci->activateWindow();
            Ishod i;
            i.forma = postojeci;
            return i;
        }
        auto* f = new frmVirman;
        QPointer<frmVirman> p(f);
        if (!f->Prikaz())
            return Ishod::ok();
        Ishod i;
        i.forma = p.data();
        return i;
    });
    // A new register window for every call; it stays open on its own.
    app::registrujFormu(QStringLiteral("frmOvlascenja"), [](const QVariantList&, bool) {
        auto* f = new frmOvlascenja;
        QPointer<frmOvlascenja> p(f);
        if (!f->Prikaz())
            return Ishod::ok();
        Ishod i;
        i.forma = p.data();
        return i;
    });
    // Prikaz(sPartner, con, bPrikaz).  In choose mode the caller reads the
    // account from the form it gets and lets go of it; otherwise the form
    // goes when it is hidden.
    app::registrujFormu(QStringLiteral("frmZiro"), [](const QVariantList& a, bool) {
        const bool izbor = a.value(2).toBool();
        auto* f = new frmZiro(QApplication::activeWindow());
        f->Prikaz(a.value(0).toString(), a.value(1), izbor);
        if (!izbor) {
            delete f;
            return Ishod::ok();
        }
        f->setProperty("ZiroRacun", f->ZiroRacun);
        Ishod i;
        i.forma = f;
        return i;
    });
    frmEBankaVrsta::registruj();
    frmEBanka::registruj();
}

} // namespace vrk::banking
