/*
 * Makes both consignment windows known to the form registry; each class supplies its own entry.
 */
#include "goods/consignment/RegistarKomisiona.h"

#include "goods/consignment/frmKomision.h"
#include "goods/consignment/frmKomisionOdjava.h"

namespace vrk::goods {

void registrujKomision()
{
    frmKomision::registruj();
    frmKomisionOdjava::registruj();
}

} // namespace vrk::goods
