#include "app/DomainServices.h"
#include "invoicing/InvoicingServices.h"
#include "ledger/modFinansijsko.h"
#include "master/MasterServices.h"
#include "master/RegistarFormi.h"
#include "reports/window/frmIzvestaji.h"
#include "ui/grid/clsGrid.h"
#include "vat/PDVPr.h"

namespace vrk {

void registerDomainServices()
{
    clsGrid::registruj();
    reports::registrujStampuTabela();
    master::registerServices();
    vat::registerServices();
    ledger::registerServices();
    invoicing::registerServices();
    master::registrujForme();
}

} // namespace vrk
