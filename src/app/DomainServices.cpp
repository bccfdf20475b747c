#include "app/DomainServices.h"
#include "ledger/modFinansijsko.h"
#include "ui/grid/clsGrid.h"
#include "vat/PDVPr.h"

namespace vrk {

void registerDomainServices()
{
    clsGrid::registruj();
    vat::registerServices();
    ledger::registerServices();
}

} // namespace vrk
