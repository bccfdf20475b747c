#pragma once
// The trade book filled from the goods ledger: two views that sum one
// document's lines per tariff and rate (wholesale locations at prices
// without VAT, shops at prices with VAT), and the copy of posted documents
// into TrgKnjiga, one row per document, never twice.  The copies are also
// the procedures kepuPrepisVP, kepuPrepisMP (parameter Obj, the location)
// and kepuPrepisVP1Dok, kepuPrepisMP1Dok (Prot, the posting key, and RedBr,
// the row's number), registered with the procedure registry.

#include <QtCore/QString>
#include <QtCore/QtGlobal>

namespace vrk::ado {
class Connection;
}

namespace vrk::db {

// The SELECT of kepuRobno (retail false) or kepuRobnoMP (retail true).
QString kepuViewSelect(bool retail);
QString kepuViewName(bool retail);

// Creates the view, replacing one of that name; false with the reason in
// *why when it could not be made.
bool kreirajKepuView(ado::Connection& con, bool retail, QString* why = nullptr);

// Copies the documents of one location that are not in the trade book yet.
bool kepuPrepis(ado::Connection& con, bool retail, const QString& objekat, qint64* rows = nullptr);
// Copies one document, unless it is in the trade book already; its row
// gets the number redBroj.
bool kepuPrepis1Dok(ado::Connection& con, bool retail, int protokol, int redBroj, qint64* rows = nullptr);

// Registers the four copy procedures (done at start; calling again is harmless).
void registerTradeBookProcedures();

} // namespace vrk::db
