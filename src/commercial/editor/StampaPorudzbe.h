#pragma once
// The data of an order's print: one statement per form that reads the
// order's lines with the header, the customer and the articles, the order
// key bound.  A print changes no data: a line's empty discount reads as 0
// and its empty rate as the form's default rate, in the statement itself.

#include "commercial/editor/OblikPorudzbe.h"

#include <QtCore/QString>

namespace vrk::db {
class PdvDokumenta;
}
namespace vrk::ado {
class Recordset;
}
namespace vrk::reports {
class frmIzvestaji;
}

namespace vrk::commercial {

QString upitStampe(Vrsta v);
// The report of the column switches: their last one (the barcode) picks
// the second of the form's pair.
QString izvestajStampe(Vrsta v, const QString& prekidaci);
// The order's VAT by the one rule, from the print's rows (Iznos, RabatIz,
// Stopa); the printed totals are these.
db::PdvDokumenta pdvStampe(const ado::Recordset& podaci);
// The loaded report's footer totals (FUkupno, FRabat, FPorez, FSvega) set
// to the document's VAT rule when the report starts.
void zbiroviUIzvestaj(reports::frmIzvestaji& w, const db::PdvDokumenta& pdv);

} // namespace vrk::commercial
