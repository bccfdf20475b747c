// Printing costings and their receipt records.
#include "costing/documents/frmKalkMp.h"

#include "ui/dialogs/PrikaziPoruku.h"

namespace vrk::costing {

void frmKalkMp::StampaKalkulacije()
{
    MojModul::PrikaziPoruku(QStringLiteral("Štampa kalkulacija trenutno nije dostupna"), 64);
}

} // namespace vrk::costing
