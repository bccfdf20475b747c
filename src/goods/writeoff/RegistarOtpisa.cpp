/*
 * Hooks the write-off window into the form registry through frmOtpis::registruj.
 */
#include "goods/writeoff/RegistarOtpisa.h"

#include "goods/writeoff/frmOtpis.h"

namespace vrk::goods {

void registrujOtpis()
{
    frmOtpis::registruj();
}

} // namespace vrk::goods
