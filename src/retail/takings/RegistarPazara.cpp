/*
 * Registers a factory that builds the form, runs its Prikaz and returns the form only if that
 * succeeded.
 */
#include "retail/takings/RegistarPazara.h"

#include "core/registry/Forme.h"
#include "retail/takings/frmPazariPDVns.h"

#include <QtCore/QPointer>

namespace vrk::retail {

void registrujPazare()
{
    app::registrujFormu(QStringLiteral("frmPazariPDVns"), [](const QVariantList&, bool) {
        auto* f = new frmPazariPDVns;
        // Becomes null if the form is destroyed while Prikaz runs.
        QPointer<frmPazariPDVns> p(f);
        if (!f->Prikaz() || !p)
            return app::Ishod::ok();
        app::Ishod i;
        i.forma = p.data();
        return i;
    });
}

} // namespace vrk::retail
