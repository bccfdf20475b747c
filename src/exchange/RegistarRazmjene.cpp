#include "exchange/RegistarRazmjene.h"

#include "core/registry/Forme.h"
#include "exchange/forms/frmFinKopiNalog.h"
#include "exchange/payroll/UvozNalogaPlata.h"
#include "platform/ado/Connection.h"

#include <QtWidgets/QApplication>

namespace vrk::exchange {

void registrujForme()
{
    app::registrujFormu(QStringLiteral("modFinansijsko.UveziNalogPlata"), [](const QVariantList& a, bool) {
        auto* con = static_cast<ado::Connection*>(a.value(0).value<void*>());
        if (!con)
            return app::Ishod::greska(-1, QStringLiteral("Nema veze sa bazom podataka."));
        app::Ishod i;
        i.tekst = modFinansijsko::UveziNalogPlata(*con, quintptr(a.value(1).toULongLong()), a.value(2).toBool());
        return i;
    });
    app::registrujFormu(QStringLiteral("frmFinKopiNalog"), [](const QVariantList& a, bool) {
        frmFinKopiNalog f(QApplication::activeWindow());
        f.Prikaz(a.value(0).toString(), a.value(1).toString());
        return app::Ishod::ok();
    });
}

} // namespace vrk::exchange
