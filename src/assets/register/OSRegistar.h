#pragma once
// The register's work on its table Osn that needs no window: the proposal
// of the next inventory number, the duplicate test, the next numeric code,
// the split of an asset of quantity n into n assets of quantity 1, the
// names of the movement kinds, the asset card and the movement lists.

#include <QtCore/QString>

namespace vrk::ado {
class Connection;
class Recordset;
}

namespace vrk::assets {

// Six digits with leading zeros, more when the number needs them.
QString FormatInvBroja(qint64 broj);

// The next number of the range "000000" to "100000" (compared as text): the
// largest there plus 1 when it is numeric, else their count plus 1; 000001
// for none.  Empty with ok false when the query fails or the number would
// pass the largest 32-bit integer.
QString PredlogInvBroja(ado::Connection& con, bool* ok = nullptr);
// A row of Osn has exactly this number; ok false when the query failed.
bool PostojiInvBroj(ado::Connection& con, const QString& invBroj, bool* ok = nullptr);
// The largest Sifra plus 1; 1 for an empty register.
int SledecaSifra(ado::Connection& con);

// Makes n - 1 copies of the asset invBroj, numbered on from its number
// (from the register's row count when it is not numeric), each of quantity
// 1 and purchase value its unit price; the asset itself ends with quantity
// 1 as well.  Every copy gets its own Sifra.  One transaction: a number
// already taken refuses the whole ("Inventarski broj 000042 već postoji")
// and nothing is written; *why says why.
bool KopirajSredstvo(ado::Connection& con, const QString& invBroj, int n, QString* why = nullptr);

// The name of a movement kind on the card and in the movement view; empty
// for 0, 101 and unknown kinds.
QString NazivPromene(int promena);

// Fills kartica (closed or not) with the card of the current asset of rs0:
// an "Aktiviranje" row for an asset acquired before the working year, then
// every movement whose document header exists, by date and kind.  False
// (kartica untouched) when the movements cannot be read.
bool NapraviKarticu(ado::Connection& con, const ado::Recordset& rs0, const QString& godina, ado::Recordset& kartica);

// The asset's rows of OSPromet by date and kind, for correction in place;
// the table is made when the book lacks it.  False on another failure.
bool OtvoriPromet(ado::Connection& con, const QString& invBroj, ado::Recordset& rs, QString* why = nullptr);
// Every movement but depreciation, of the working year only when samoGodina.
bool OtvoriSvePromene(ado::Connection& con, const QString& godina, bool samoGodina, ado::Recordset& rs);

} // namespace vrk::assets
