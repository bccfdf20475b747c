// Posting a costing into the goods ledger and to finance.
#include "costing/documents/frmKalkMp.h"

#include "ui/dialogs/PrikaziPoruku.h"

namespace vrk::costing {

void frmKalkMp::cmdUpis_Click()
{
    MojModul::PrikaziPoruku(QStringLiteral("Knjiženje kalkulacija trenutno nije dostupno"), 64);
}

} // namespace vrk::costing
