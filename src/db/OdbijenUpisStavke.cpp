#include "db/OdbijenUpisStavke.h"

#include "platform/ado/Recordset.h"
#include "platform/dialogs/MessageService.h"

namespace vrk::db {

void prijaviOdbijenUpisStavke(ado::Recordset& lines, const QString& sta)
{
    // The refusal's text goes with the cancel, so it is taken first.
    QString razlog = lines.lastError().description.trimmed();
    if (razlog.isEmpty())
        razlog = QStringLiteral("Baza je odbila upis.");
    if (lines.isOpen()) {
        if (lines.editMode() != ado::EditMode::None)
            lines.cancelUpdate();
        // Whatever another workstation stored is shown, not the values read
        // before it.
        if (!lines.requery())
            lines.resync(ado::Affect::All);
    }
    showMessage(sta + QStringLiteral(": ") + razlog, MsgCritical | MsgOkOnly);
}

} // namespace vrk::db
