#pragma once
// The data side of consignments: the header and assortment tables (made
// where an older book lacks them, with consignment 1), the next number, the
// header list and the lines of one consignment joined with the items, the
// item look-ups of line entry, the fill from the consignor's items and last
// costings, deleting a consignment with its lines and the stock list of an
// assortment.  Widget-free: the form and the tests call it alike.

#include "db/Money.h"

#include <QtCore/QString>
#include <optional>

namespace vrk::ado {
class Connection;
class Recordset;
}

namespace vrk::goods::komision {

bool PostojeTabele(ado::Connection& con);
// Makes Komision0 and Komision where they are missing and writes the first
// consignment into a header table made now; all or nothing.
bool KreirajTabele(ado::Connection& con, QString& why);
// One above the highest consignment, 1 for none; -1 when it cannot be read.
int SledeciBroj(ado::Connection& con);

// The header list (every consignment with the consignor's name), written
// to Komision0 only and read again by its key after each change.
bool OtvoriZaglavlja(ado::Connection& con, ado::Recordset& rs, QString& why);
// The assortment of one consignment with the item's code, name, price and
// discount, written to Komision only.
bool OtvoriStavke(ado::Connection& con, int komision, ado::Recordset& rs, QString& why);

// An item as line entry takes it.
struct Artikal
{
    int sifra = 0;
    QString artikal;
    Money cena;
    Money nabCena;
    Money rabat;
};
// The item whose code is the text.
std::optional<Artikal> NadjiArtikal(ado::Connection& con, const QString& kod);
// The item whose id is the number, else the one whose code is the number
// written out (without leading zeros).
std::optional<Artikal> NadjiPoSifri(ado::Connection& con, qint64 broj);

// What a fill did.
struct Prepis
{
    int dodato = 0;      // items added at their own price and discount
    int osvezeno = 0;    // lines that took a costing's price
    int preskoceno = 0;  // items that failed and were left as they were
};
// Adds the consignor's items the assortment lacks and gives the lines it
// has the price (and a non-zero discount) of the consignor's latest retail
// costing of the item.  Each item stands alone: one that fails is skipped
// and the others stay.  False only when the fill could not run at all.
bool PrepisiCene(ado::Connection& con, int komision, const QString& partner, Prepis* ishod, QString& why);

// Deletes the consignment's lines and its header together; a failure
// deletes nothing.
bool Obrisi(ado::Connection& con, int komision, QString& why);

// The assortment's items with a non-zero stock at location "2".
bool OtvoriLagerListu(ado::Connection& con, int komision, ado::Recordset& rs, QString& why);

} // namespace vrk::goods::komision
