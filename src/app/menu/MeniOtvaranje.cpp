#include "app/menu/MeniOtvaranje.h"

#include "core/launch/ProgramInfo.h"
#include "core/registry/Forme.h"
#include "platform/dialogs/MessageService.h"

namespace vrk::app {

void prijaviNepravilnoOtvaranje(const Ishod& ishod)
{
    // A refusal the form has already said is not said again as an error.
    if (ishod.uspeh || ishod.nijeRegistrovano || ishod.receno)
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
