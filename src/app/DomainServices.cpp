/*
 * Gathers the start-up registration of the business areas into one function that calls each area's
 * own registration in a fixed sequence. The grid, the common dialogs and table printing come
 * first, then the areas from master data to commercial. Nothing is kept here and no result is
 * tested, so a failed registration has to show itself elsewhere. A new form or service needs its
 * header above and its call in the function.
 */
#include "app/DomainServices.h"
#include "assets/AssetsServices.h"
#include "banking/forms/RegistarBankarskihFormi.h"
#include "commercial/RegistarPorudzbi.h"
#include "commercial/wms/frmPorudzbaPrsWMS.h"
#include "commercial/receiving/RegistarPrijema.h"
#include "costing/CostingServices.h"
#include "exchange/RegistarRazmjene.h"
#include "exchange/transfer/frmPrenosF.h"
#include "exchange/central/RegistarCentrale.h"
#include "costing/documents/frmKalkMp.h"
#include "costing/wizard/frmKalkWizard.h"
#include "goods/GoodsServices.h"
#include "goods/consignment/RegistarKomisiona.h"
#include "goods/count/frmPopis.h"
#include "goods/writeoff/RegistarOtpisa.h"
#include "goods/documents/frmRobno.h"
#include "goods/documents/frmZapisnik.h"
#include "goods/packaging/RegistarAmbalaze.h"
#include "goods/reports/RegistarRobnihIzvestaja.h"
#include "goods/views/frmKartica.h"
#include "goods/views/frmLager.h"
#include "goods/views/frmPrenosArt.h"
#include "goods/views/frmStanje.h"
#include "ledger/cashdesk/RegistarBlagajne.h"
#include "ledger/balance/forms/frmAOP.h"
#include "ledger/balance/forms/frmBilans.h"
#include "ledger/balance/forms/frmDefin.h"
#include "ledger/cashflow/frmCashFlow.h"
#include "ledger/forms/modFinansijskoForme.h"
#include "ledger/modFinansijsko.h"
#include "ledger/reports/forms/RegistarIzvestajaFin.h"
#include "ledger/vatposting/frmKnjiziURA.h"
#include "master/MasterServices.h"
#include "master/RegistarFormi.h"
#include "openitems/OpenItemsServices.h"
#include "openitems/forms/OpenItemsForme.h"
#include "production/ProductionServices.h"
#include "reports/window/frmIzvestaji.h"
#include "retail/books/RegistarKnjiga.h"
#include "retail/takings/RegistarPazara.h"
#include "retail/sales/RegistarProdaje.h"
#include "retail/tillclosings/RegistarZakljucenja.h"
#include "retail/till/RegistarKase.h"
#include "ui/dialogs/UiForme.h"
#include "ui/grid/clsGrid.h"
#include "vat/PDVPr.h"
#include "vat/forms/VatForme.h"
// The invoicing library: discount rules and credit control.
#include "invoicing/InvoicingServices.h"
#include "invoicing/documents/frmFaktura.h"
#include "invoicing/service/frmFakturaUsluge.h"
#include "invoicing/service/frmFakturaUslugeEfi.h"

namespace vrk {

// The calls are written out by name, so each area is tied to the program at link time: a missing
// registration function stops the build. Several areas use the same function name, such as
// registrujForme, and only the namespace in front tells them apart.
void registerDomainServices()
{
    clsGrid::registruj();
    ui::registrujForme();
    reports::registrujStampuTabela();
    // Where an area has both services and forms, its services are registered first. Here the forms
    // follow much later, after retail; keep that order when moving lines.
    master::registerServices();
    vat::registerServices();
    vat::registrujForme();
    goods::registerServices();
    goods::frmRobno::registruj();
    goods::frmKartica::registruj();
    goods::frmStanje::registruj();
    goods::frmLager::registruj();
    goods::frmPrenosArt::registruj();
    goods::frmZapisnik::registruj();
    goods::registrujRobneIzvestaje();
    goods::registrujKomision();
    goods::registrujAmbalazu();
    goods::frmPopis::registruj();
    goods::registrujOtpis();
    costing::registerServices();
    costing::frmKalkMp::registruj();
    costing::frmKalkWizard::registruj();
    // The ledger's services lead its group, followed by the general forms, the reports and then
    // the single windows.
    ledger::registerServices();
    ledger::registrujForme();
    ledger::registrujIzvestajeFin();
    ledger::frmKnjiziURA::registruj();
    ledger::registrujBlagajnu();
    ledger::frmBilans::registruj();
    ledger::frmAOP::registruj();
    ledger::frmDefin::registruj();
    ledger::frmCashFlow::registruj();
    banking::registrujForme();
    exchange::registrujForme();
    exchange::frmPrenosF::registruj();
    exchange::central::registrujRazmenuCentrale();
    retail::registrujKasu();
    retail::registrujKnjige();
    retail::registrujPazare();
    retail::registrujZakljucenjaKase();
    retail::registrujProdaju();
    master::registrujForme();
    // Same pattern for invoicing: services first, then its three document forms one by one.
    invoicing::registerServices();
    invoicing::frmFaktura::registruj();
    invoicing::frmFakturaUsluge::registruj();
    invoicing::frmFakturaUslugeEfi::registruj();
    openitems::registerServices();
    openitems::registrujForme();
    assets::registruj();
    production::registerServices();
    production::registrujForme();
    commercial::registrujForme();
    // This form sits in a nested namespace and registers itself, apart from the commercial forms
    // in the call before it.
    commercial::wms::frmPorudzbaPrsWMS::registruj();
    commercial::registrujPrijem();
}

} // namespace vrk
