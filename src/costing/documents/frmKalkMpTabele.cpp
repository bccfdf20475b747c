// The columns of the lines table the editor relies on, ensured at every
// opening.
#include "costing/documents/frmKalkMp.h"

#include "costing/engine/StrukturaKalkulacija.h"
#include "platform/ado/Connection.h"

namespace vrk::costing {

bool frmKalkMp::obezbediKoloneStavki(QString* greska)
{
    DodajPoljeNCena();
    return DopuniStavkeKalkulacija(*conn1, Tabela0, greska);
}

} // namespace vrk::costing
