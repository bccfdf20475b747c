#pragma once
// The additional barcodes of items (table Art3x) as their form reads them:
// the list of one item, the table made when an older database lacks it,
// and the owner of a barcode that stands under another item.

#include <QtCore/QString>

#include <optional>

namespace vrk::ado {
class Connection;
class Recordset;
}

namespace vrk::master::art3x {

// Opens the item's rows ordered by barcode, updatable at once.  A missing
// table is made from its declaration and the list opened again.  False
// when the list stays closed (the reason in the recordset's error).
bool OtvoriListu(ado::Connection& con, const QString& id, ado::Recordset& rs);

struct Vlasnik
{
    QString artikal;
    QString naziv;
};
// The item other than id that holds the barcode as an additional one.
std::optional<Vlasnik> DrugiVlasnik(ado::Connection& con, const QString& barkod, const QString& id);

} // namespace vrk::master::art3x
