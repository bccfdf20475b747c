/*
 * Gives start-up a single call that runs the registration routine of each ledger form.
 */
#include "ledger/reports/forms/RegistarIzvestajaFin.h"

#include "ledger/reports/forms/frmFinIzvestaj.h"
#include "ledger/reports/forms/frmFinKartica.h"

namespace vrk::ledger {

void registrujIzvestajeFin()
{
    frmFinIzvestaj::registruj();
    frmFinKartica::registruj();
}

} // namespace vrk::ledger
