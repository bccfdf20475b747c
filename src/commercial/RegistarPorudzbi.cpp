#include "commercial/RegistarPorudzbi.h"

#include "commercial/orders/frmPorudzbaKup.h"

namespace vrk::commercial {

void registrujForme()
{
    frmPorudzbaKup::registruj();
}

} // namespace vrk::commercial
