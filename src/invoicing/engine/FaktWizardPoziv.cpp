// The invoice wizard opened from the invoice form's menu.  The wizard is a
// form of this library's wizard folder; the engine reaches it by name.
#include "invoicing/engine/Faktura.h"

#include "core/registry/Forme.h"

namespace vrk::invoicing {

void Faktura::otvoriWizard(int tip)
{
    // A failure inside only releases the wizard, without a message.
    app::pokusajFormu(QStringLiteral("frmFaktWizard"), {tip, QVariant::fromValue(static_cast<QObject*>(this))}, true);
}

void Faktura::FPovrat()
{
    otvoriWizard(0);
}

void Faktura::FAsort()
{
    otvoriWizard(2);
}

} // namespace vrk::invoicing
