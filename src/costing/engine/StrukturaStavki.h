#pragma once
// The lines table of the costing editor on older books: the warehouse
// purchase-price column added when it is missing, and the article's name,
// unit, code and barcode completed on lines that lack them.

#include <QtCore/QString>

namespace vrk::ado {
class Connection;
}

namespace vrk::costing {

// Adds NCena (money, 0) to the lines table and zeroes it on every line, in
// one transaction; true when the table has the column afterwards.
bool DodajPoljeNCena(ado::Connection& con, const QString& tabela);

// Fills empty Naziv, Jm, Artikal and Barkod of the costing's lines from
// Artikli; a table without Naziv is left alone.  False when the update
// failed (nothing was changed then).
bool DopuniNaziveStavki(ado::Connection& con, const QString& tabela, qint32 broj);

} // namespace vrk::costing
