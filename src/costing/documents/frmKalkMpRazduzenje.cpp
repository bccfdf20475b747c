// The issue document of the sending location of a transfer.
#include "costing/documents/frmKalkMp.h"

#include "ui/dialogs/PrikaziPoruku.h"

namespace vrk::costing {

qint32 frmKalkMp::KreirajRazduzenje()
{
    MojModul::PrikaziPoruku(QStringLiteral("Opcija trenutno nije dostupna"), 64);
    return 0;
}

} // namespace vrk::costing
