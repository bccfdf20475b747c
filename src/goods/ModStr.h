#pragma once
// Running numbers of the trade book, shared by the stock posting and the
// retail forms that write trade-book rows of their own.

#include <QtCore/QDate>
#include <QtCore/QString>

class QWidget;

namespace vrk::ado {
class Connection;
class Recordset;
}

namespace ModStr {

// The trade-book number for a location: 1 for an empty code; with a key
// whose row exists at the location, that row's own RedBroj (1 when it has
// none), so that a document posted again keeps its line; otherwise the
// location's highest RedBroj + 1 (1 when it has none).  Errors give 1.  Runs
// on the recordset's connection when one is given, else on the working one.
qint32 RedBrTrgKnjige(const QString& objekat, const vrk::ado::Recordset* rs, qint32 protokol);
qint32 RedBrTrgKnjige(const QString& objekat, vrk::ado::Connection& con, qint32 protokol);

// Numbers the location's lines 1, 2, ... by date, then by order of entry,
// in one statement.  False with the reason in the connection's errors.
bool PrenumerTrgKnjige(const QString& objekat, vrk::ado::Connection& con);
// The same on the working connection.
bool PrenumerTrgKnjige(const QString& objekat);

// The posted costings (Kalk0 when veleprodaja, else KalkMP0) of the
// location (empty: all) and, with a start date, of the days od..do (an
// invalid end: today) that are missing from the general ledger (Promet),
// the trade book (TrgKnjiga, retail only), the goods ledger (Robno) or, with
// a book type, the input-VAT book (ura).  The listing is filled in memory,
// nine text columns Objekat, Dokument, Datum, Partner, Protokol, Fin, TK,
// Robno, Ura, one row per costing (location, number and key) and "X" for
// each missing book.
// False with the reason in the connection's errors.
bool KontrolaKnjizenjaLista(vrk::ado::Connection& con, bool veleprodaja, const QString& objekat, const QDate& od,
                            const QDate& doDatuma, vrk::ado::Recordset& lista);

// The posting control of costings: asks for the location and the range,
// then draws the listing above in a report window of its own (left to the
// user), the listing's recordset kept as the window's child.  Runs on con, else on the working connection.  True when shown or
// cancelled; false on a database error, which the caller reports (its
// reason in the connection's errors).
bool KontrolaKnjizenjaKalk(bool veleprodaja, vrk::ado::Connection* con = nullptr, QWidget* roditelj = nullptr);

} // namespace ModStr
