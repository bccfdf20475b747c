#pragma once
// The data side of supplier assortments: the header and line tables made on
// first use with the one assortment "Osnovni Asortiman", the lines of one
// header joined with the items (written to AsortimanDobavljacSt only and
// read again through the join), copying a header with its lines and
// deleting one with its lines, each all or nothing.

#include <QtCore/QString>

namespace vrk::ado {
class Connection;
class Recordset;
}

namespace vrk::master::asortimandob {

bool PostojeTabele(ado::Connection& con);
// AsortimanDobavljac and AsortimanDobavljacSt (lines removed with their
// header) and the header "Osnovni Asortiman" for partner "0000".
bool KreirajTabele(ado::Connection& con, QString& why);
// Copies the header izvor (its name, no supplier) and its lines under the
// Id the new header gets; *novi gets it.  Nothing is stored on a failure.
bool Kopiraj(ado::Connection& con, int izvor, int* novi, QString& why);
// Deletes the header and its lines.
bool Obrisi(ado::Connection& con, int id, QString& why);
// The lines of a header with the item's code.
bool OtvoriStavke(ado::Connection& con, int id, ado::Recordset& rs, QString& why);

} // namespace vrk::master::asortimandob
