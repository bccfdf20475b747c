/*
 * Registers both packaging windows with the form registry through their own static functions.
 */
#include "goods/packaging/RegistarAmbalaze.h"

#include "goods/packaging/frmAmbal.h"
#include "goods/packaging/frmAmbal0.h"

namespace vrk::goods {

void registrujAmbalazu()
{
    frmAmbal::registruj();
    frmAmbal0::registruj();
}

} // namespace vrk::goods
