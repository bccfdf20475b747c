#pragma once
// What the demo shows besides its sample books: every module a firm can
// switch on (the till, the cash desk, the bank statements, materials,
// production, fixed assets ...) and a shop, so that the retail menus, the
// trade books and the daily takings have a location of their own.

#include <QtCore/QString>

namespace vrk::ado {
class Connection;
}

namespace vrk::app {

// The module switches of section [VRK] of the shared settings, each set to
// on unless this installation has already chosen.
void demoModuli();

// The transit account the demo's takings are posted through: this
// installation's choice, or the one the takings frame proposes without one.
QString demoPrelazniKontoPazara();

// Every account the daily takings' posting forms for each of the demo's
// shops (VAT by the shop's code, each rate's revenue, the transit account),
// opened in the chart as a copy of the account it extends.  The accounts
// are this installation's as they stand (the defaults where none is
// chosen): the demo stores no setting of its own, so a firm beside it
// posts as before.  False with *why
// when the chart could not be read or written.
bool demoKontaPazara(ado::Connection& c, QString* why = nullptr);

// The retail VAT account of each of the demo's standard tariffs
// (KontoR_MP) set to the account the takings relieve for its rate when
// they discharge a shop (the VAT in retail prices, with "7" for the lower
// rate and "15" for the 15 % rate), opened in the chart under the name of
// the rate's standard account; a tariff given another account keeps it.
// Run before the demo posts its goods into the shop.  False with *why when
// the tariffs or the chart could not be read or written.
bool demoTarifeMaloprodaje(ado::Connection& c, QString* why = nullptr);

// Every account the tax lines of a costing into any of the demo's
// locations can form, for every tariff (the input VAT, the VAT in retail
// and in wholesale prices, each under the location's suffix, as the
// costing's posting forms them), opened in the chart as a copy of the
// account it extends.  Run once the locations and the tariffs' accounts
// stand.  False with *why when the chart could not be read or written.
bool demoKontaKalkulacija(ado::Connection& c, QString* why = nullptr);

// The demo's expense and revenue accounts of write-offs, of material
// consumed in production and of the change in finished goods, opened in
// its chart, and the locations' fields that post to them where empty:
// every warehouse's and shop's write-off account ("Preuz9", by the
// location's suffix), the materials warehouse's ("03") expense ("Trosak") and the
// finished-goods warehouse's receipt account ("RealizacF" of "01", the
// warehouse a new work order proposes).  False with *why when the chart or
// the locations could not be written.
bool demoKontaTroskova(ado::Connection& c, QString* why = nullptr);
// The accounts of the monthly VAT return's posting in the demo's chart and
// settings: output and input VAT as its tariffs post them, the liability,
// the credit and the import VAT accounts opened.
bool demoKontaObracunaPdv(ado::Connection& c, QString* why = nullptr);

// The shop location "02" (a retail location), once.  False with *why when
// it could not be written.
bool demoProdavnica(ado::Connection& c, QString* why = nullptr);

// Every account the demo's locations post to where their own fields are
// empty (stock, margin, revenue and discount at every rate, the transit
// accounts of the takings, the cost of goods sold), opened in the chart as
// a copy of the account it extends by the location's suffix.  False with
// *why when the chart could not be read or written.
bool demoKontaObjekata(ado::Connection& c, QString* why = nullptr);

// The returnable crate the demo's deliveries go in, in the packaging code
// list, once: with the packaging module on, a delivery's print first asks
// how much packaging went with it.
bool demoAmbalaza(ado::Connection& c, QString* why = nullptr);

// What the production, consignment and write-off windows ask of the books,
// each written once: the materials warehouse "03" (listed by the production
// windows, the work order's default and the norms' materials warehouse
// setting), the consignment warehouse "010" the consignment wizard
// proposes, a service location for the trade-services book, the internal partners
// "6600", "6601", "6602" and "6630" that transfers and internal invoices
// name (customers and suppliers both), the write-off types posting to the
// ledger under the wholesale journal kind, and the work order's receipt of
// finished goods posting to it under the requisitions' kind.  False with *why when something could not be written.
bool demoPodaciModula(ado::Connection& c, QString* why = nullptr);

} // namespace vrk::app
