#pragma once
// The changes that bring an older item table up to the current layout.
// The item object runs every one that is missing when it is made, in
// order and each in its own transaction, so a database lacking several
// groups of columns opens its list at once; the same steps run in every
// upgrade of a working database.  Column types come from the template's
// declaration of Artikli, so old and new databases agree.

#include <QtCore/QList>
#include <QtCore/QString>

namespace vrk::ado {
class Connection;
}
namespace vrk::db {
struct UpgradeStep;
}

namespace vrk::master {

// Retail price with VAT in Artikli and Stanje (0 in every row); only asked
// for when the retail-price option is on.
bool DodajMPCenu(ado::Connection& con, QString& why);
// Composition, countries, producer, picture path.
bool DodajKoloneSastav(ado::Connection& con, QString& why);
// Active flag (every present item active), weights, volume, transport pack,
// pallet, customs rate, dimensions, own account.
bool DodajKoloneTezina(ado::Connection& con, QString& why);
// Producer code, name, brand, country of import and fiscal-printer PLU; the
// author moves into the producer name, a producer that is a partner gives
// its name instead.
bool DodajKoloneProizvodjac(ado::Connection& con, QString& why);
// The tax depreciation group of fixed-asset items.
bool DodajPoreskuGrupu(ado::Connection& con, QString& why);
// The picture path column alone (the first stored picture adds it).
bool DodajKolonuSlika(ado::Connection& con, QString& why);

// Runs, each in its own transaction, every step whose column is missing:
// the retail price (when mpCena), then composition, weights, producer and
// the fixed assets' tax group.
// Failures are written to the error log without a box; true when every
// needed step succeeded.
bool NadogradiArtikle(ado::Connection& con, bool mpCena);

// The same as steps of the working database's upgrade.
QList<db::UpgradeStep> artikalUpgradeSteps();

} // namespace vrk::master
