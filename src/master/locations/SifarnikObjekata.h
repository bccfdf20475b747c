#pragma once
// The data side of the locations code list: the rows of table Objekat as
// the list edits them, the columns of the margin and revenue accounts of
// goods taxed in phases (added once to older tables), the profit centres
// offered for a location, the profit-centre rule applied before a row is
// saved and the copy of a row into a new one.  No widgets: the form shows
// what these give.

#include <QtCore/QString>
#include <QtCore/QVariantList>

namespace vrk::ado {
class Connection;
class Recordset;
}

namespace vrk::master::SifarnikObjekata {

// Opens rs on every row and column of Objekat ordered by code, editable
// (optimistic, every row re-read after its save).  A table without RucF
// gets RucF and RealizacF first (DodajRucF); a failure of that is
// reported once and the rows open without them.  False with the error's
// number and text when the table cannot be read.
bool Otvori(ado::Connection& con, ado::Recordset& rs, int& broj, QString& tekst);

// The columns RucF and RealizacF on a connection of their own to the
// working database; the warehouses and business units (types below 3) get
// the phase margin and revenue accounts of the chart.  All or nothing.
// A failure is reported as "Objekat.ModiStruObj" (log and box); false.
bool DodajRucF();

// The profit centres (type 11) with the code under the name PrCentar and
// Naziv, ordered by code; false when they cannot be read.
bool ProfitniCentri(ado::Connection& con, ado::Recordset& rs);

// The code a profit-centre entry stands for: its text up to the first blank
// (the entry is the code, a blank and the name).
QString SifraCentra(const QString& stavka);

// Before a save: a location that is no profit centre and names none
// belongs to the head office "000"; a profit centre names no centre.
void PraviloPrCentra(ado::Recordset& rs);

// The values of every column of the current row, in column order.
QVariantList ZapamtiRed(const ado::Recordset& rs);
// Puts the remembered values into the current row, binary columns excepted.
void KopirajRed(ado::Recordset& rs, const QVariantList& red);

} // namespace vrk::master::SifarnikObjekata
