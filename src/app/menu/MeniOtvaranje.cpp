#include "app/menu/MeniOtvaranje.h"

#include "core/launch/ProgramInfo.h"
#include "core/registry/Forme.h"
#include "platform/dialogs/MessageService.h"

namespace vrk::app {

void prijaviNepravilnoOtvaranje(const Ishod& ishod)
{
    if (ishod.uspeh || ishod.nijeRegistrovano)
        return;
    showMessage(QStringLiteral("Nepravilno otvaranje stavke menija ") + QString::number(ishod.broj) + u' '
                    + ishod.tekst,
                MsgOkOnly, programTitle());
}

Ishod otvoriIzMenija(const QString& ime, const QVariantList& argumenti, bool modalno)
{
    const Ishod i = otvoriFormu(ime, argumenti, modalno);
    prijaviNepravilnoOtvaranje(i);
    return i;
}

} // namespace vrk::app
