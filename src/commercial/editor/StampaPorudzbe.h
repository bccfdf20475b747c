#pragma once
// The data of an order's print: one statement per form that reads the
// order's lines with the header, the customer and the articles, the order
// key bound.  A print changes no data: a line's empty discount reads as 0
// and its empty rate as the form's default rate, in the statement itself.

#include "commercial/editor/OblikPorudzbe.h"

#include <QtCore/QString>

#include <memory>
#include <optional>

class QWidget;

namespace vrk::db {
class PdvDokumenta;
}
namespace vrk::ado {
class Recordset;
}
namespace vrk::reports {
class Report;
class frmIzvestaji;
}

namespace vrk::commercial {

QString upitStampe(Vrsta v);
// The select list of a printed line's amounts from its quantity, price,
// discount percent and VAT rate (SQL expressions): Iznos, Rabat, RabatIz,
// Stopa and IznosPoreza, each to the cent, half to even.
QString iznosiStampe(const QString& kolicina, const QString& cena, const QString& rabat, const QString& stopa);
// The header and customer columns of a print, from h (the header) and r
// (Partneri): Dokument, Datum, Partner, NazivFirme, Mesto, BrojPoste,
// Ulica, PIB, RegBroj, Objekat and Opis, the two given as expressions.
QString kupacStampe(const QString& brojPoste, const QString& opis);
// The print-options dialog over parent: its six boxes as the column
// switches ("1" ticked, "2" half, "0" empty), nullopt when it was closed
// without printing.
std::optional<QString> izaberiKolone(QWidget* parent);
// The report of the column switches: their last one (the barcode) picks
// the second of the form's pair.
QString izvestajStampe(Vrsta v, const QString& prekidaci);
// The order's VAT by the one rule, from the print's rows (Iznos, RabatIz,
// Stopa); the printed totals are these.
db::PdvDokumenta pdvStampe(const ado::Recordset& podaci);
// The loaded report's footer totals (FUkupno, FRabat, FPorez, FSvega) set
// to the document's VAT rule when the report starts.
void zbiroviUIzvestaj(reports::frmIzvestaji& w, const db::PdvDokumenta& pdv);
// The invoice layouts' subreports read the invoice books by Broj: a
// document of another kind printed through them would show another
// document's VAT recap and packaging, so they are taken out of the loaded
// report.
void bezPodizvestajaFakture(reports::Report& r);
// The report of "Fakture.xml" over the print's rows in a new report
// window: its title, "lblKD" (empty: not passed) and "LPrikaz", the
// printed totals by the one VAT rule, with bezPodizvestaja the invoice
// subreports taken out.  The window while it shows its preview (it then
// keeps the rows), else nullptr.
reports::frmIzvestaji* prikaziStampu(std::unique_ptr<ado::Recordset> podaci, const QString& izvestaj,
                                     const QString& naslov, const QString& lblKD, const QString& prekidaci,
                                     bool bezPodizvestaja = false);

} // namespace vrk::commercial
