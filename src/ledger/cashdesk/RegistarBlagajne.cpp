/*
 * Enters the cash desk's windows into the registry of forms, unpacking each positional argument
 * list into a Prikaz call.
 */
#include "ledger/cashdesk/RegistarBlagajne.h"

#include "core/registry/Forme.h"
#include "ledger/cashdesk/frmBlagajna.h"
#include "ledger/cashdesk/frmBlagajna1.h"
#include "ledger/cashdesk/frmBlagajnaFin.h"
#include "platform/ado/Recordset.h"

#include <QtCore/QPointer>
#include <QtWidgets/QApplication>

namespace vrk::ledger {

namespace {
// A short list gives an invalid QVariant, which the callers' conversions turn into false, an empty
// string, 0 or a null pointer.
QVariant arg(const QVariantList& a, int i)
{
    return i < a.size() ? a[i] : QVariant();
}
} // namespace

void registrujBlagajnu()
{
    using app::Ishod;
    app::registrujFormu(QStringLiteral("frmBlagajna"), [](const QVariantList&, bool) {
        auto* f = new frmBlagajna;
        // QPointer becomes null if the window is destroyed while Prikaz runs, so i.forma cannot
        // carry a dangling pointer.
        QPointer<frmBlagajna> p(f);
        if (!f->Prikaz())
            return Ishod::ok();
        Ishod i;
        i.forma = p.data();
        return i;
    });
    // Prikaz(Uplatnica, sBlagajna, lDnevnik, FRecordset, Nova).
    app::registrujFormu(QStringLiteral("frmBlagajna1"), [](const QVariantList& a, bool) {
        frmBlagajna1 d(QApplication::activeWindow());
        d.Prikaz(arg(a, 0).toBool(), arg(a, 1).toString(), arg(a, 2).toInt(),
                 static_cast<ado::Recordset*>(arg(a, 3).value<void*>()), arg(a, 4).toBool());
        return Ishod::ok();
    });
    frmBlagajnaFin::registruj();
}

} // namespace vrk::ledger
