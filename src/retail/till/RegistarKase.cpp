/*
 * Registers two form openers by name: the first creates the till window and hands it back as still
 * open, the second shows its form and is finished when that returns.
 */
#include "retail/till/RegistarKase.h"

#include "core/registry/Forme.h"
#include "retail/till/frmKasa.h"
#include "retail/till/frmKasaKraj.h"

#include <QtCore/QPointer>

namespace vrk::retail {

void registrujKasu()
{
    using app::Ishod;
    app::registrujFormu(QStringLiteral("frmKasa"), [](const QVariantList& a, bool) {
        auto* f = new frmKasa;
        // The window deletes itself when closed; the guarded pointer then becomes null.
        QPointer<frmKasa> p(f);
        if (!f->Prikaz(a.isEmpty() ? 0 : a.first().toInt()))
            return Ishod::ok();
        Ishod i;
        i.forma = p.data();
        return i;
    });
    app::registrujFormu(QStringLiteral("frmKasaKraj"), [](const QVariantList&, bool) {
        frmKasaKraj f;
        f.Prikaz();
        return Ishod::ok();
    });
}

} // namespace vrk::retail
