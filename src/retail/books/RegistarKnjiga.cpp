/*
 * Makes the trader's books openable by name: registers the books' print routines, then one opening
 * function per window with app::registrujFormu. registrujKnjige itself opens no window. Each
 * function hands back in app::Ishod the window that stays open, if there is one.
 */
#include "retail/books/RegistarKnjiga.h"

#include "core/registry/Forme.h"
#include "retail/books/KnjigeTrgovine.h"
#include "retail/books/frmK_Rashod.h"
#include "retail/books/frmK_TK.h"
#include "retail/books/frmK_ZR.h"
#include "retail/books/frmPazar.h"

#include <QtCore/QPointer>

namespace vrk::retail {

void registrujKnjige()
{
    registrujProcedureKnjiga();
    app::registrujFormu(QStringLiteral("frmK_TK"), [](const QVariantList& a, bool) {
        auto* f = new frmK_TK;
        // The window deletes itself on closing, so the guarded pointer gives null and not a
        // dangling address if it is gone when Prikaz returns.
        QPointer<frmK_TK> p(f);
        if (!f->Prikaz(a.isEmpty() ? 3 : a.first().toInt()))
            return app::Ishod::ok();
        app::Ishod i;
        i.forma = p.data();
        return i;
    });
    const auto rucna = [](auto napravi) {
        return [napravi](const QVariantList&, bool) {
            frmKnjigaRucna* f = napravi();
            QPointer<frmKnjigaRucna> p(f);
            if (!f->Prikaz())
                return app::Ishod::ok();
            app::Ishod i;
            i.forma = p.data();
            return i;
        };
    };
    app::registrujFormu(QStringLiteral("frmK_Rashod"), rucna([] { return static_cast<frmKnjigaRucna*>(new frmK_Rashod); }));
    app::registrujFormu(QStringLiteral("frmK_ZR"), rucna([] { return static_cast<frmKnjigaRucna*>(new frmK_ZR); }));
    app::registrujFormu(QStringLiteral("frmPazar"), [](const QVariantList&, bool) {
        // This window lives on the stack and is gone when the function returns, so none is handed
        // back.
        frmPazar f;
        f.Prikaz();
        return app::Ishod::ok();
    });
}

} // namespace vrk::retail
