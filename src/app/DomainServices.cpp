#include "app/DomainServices.h"
#include "ledger/modFinansijsko.h"
#include "vat/PDVPr.h"

namespace vrk {

void registerDomainServices()
{
    vat::registerServices();
    ledger::registerServices();
}

} // namespace vrk
