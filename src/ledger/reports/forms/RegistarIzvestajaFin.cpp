#include "ledger/reports/forms/RegistarIzvestajaFin.h"

#include "ledger/reports/forms/frmFinIzvestaj.h"

namespace vrk::ledger {

void registrujIzvestajeFin()
{
    frmFinIzvestaj::registruj();
}

} // namespace vrk::ledger
