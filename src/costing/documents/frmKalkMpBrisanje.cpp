// Deleting and reversing a costing.
#include "costing/documents/frmKalkMp.h"

#include "platform/navigator/RecordNavigator.h"
#include "ui/dialogs/PrikaziPoruku.h"

namespace vrk::costing {

bool frmKalkMp::BrisiKalkulaciju()
{
    Navigator->cancelAction();
    MojModul::PrikaziPoruku(QStringLiteral("Brisanje kalkulacija trenutno nije dostupno"), 64);
    return false;
}

} // namespace vrk::costing
