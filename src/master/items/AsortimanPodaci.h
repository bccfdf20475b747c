#pragma once
// The data side of customer assortments: the header and line tables made
// on first use with the general assortment 1, the next number, the lines of
// one assortment joined with the items (written to Asortiman only and read
// again through the join), copying an assortment and deleting one with its
// lines, each all or nothing.

#include <QtCore/QString>

namespace vrk::ado {
class Connection;
class Recordset;
}

namespace vrk::master::asortiman {

bool PostojeTabele(ado::Connection& con);
// Asortiman0 and Asortiman (lines removed with their header) and the header
// 1 "Prvi Asortiman" for partner "0000".
bool KreirajTabele(ado::Connection& con, QString& why);
// One above the highest number, 1 for none; -1 when it cannot be read.
int SledeciBroj(ado::Connection& con);
// Copies the header and lines of izvor under the next number, taken under
// the numbering lock; *novi gets it.  Nothing is stored on a failure.
bool Kopiraj(ado::Connection& con, int izvor, int* novi, QString& why);
// Deletes the header and its lines.
bool Obrisi(ado::Connection& con, int broj, QString& why);
// The lines of an assortment with the item's code and name.
bool OtvoriStavke(ado::Connection& con, int broj, ado::Recordset& rs, QString& why);

} // namespace vrk::master::asortiman
