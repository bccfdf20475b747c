#pragma once
// What the service-invoice form needs of the book before it shows a list:
// the advance-invoice and credit-note types, the payment types, the list of
// its document types, and the prices with VAT of older lines.  No widgets.

#include <QtCore/QList>
#include <QtCore/QString>

namespace vrk::ado {
class Connection;
}

namespace vrk::invoicing {

struct VrstaUsluge
{
    qint32 promena = 0;
    QString naziv;
};

// 229, 224 and 239 always, then 237 and 238 where the book has them: the
// invoice comes first.  Names from VrstePromena where it has the type.
QList<VrstaUsluge> ListaVrstaUsluga(ado::Connection& con, bool* ok = nullptr);

// The types 239 and 238 where the book lacks them, as the standard rows
// have them; true when both are there afterwards.
bool DodajVrsteUsluga(ado::Connection& con);

// The five payment types where Placanje has no row at all.
bool PuniPlacanje(ado::Connection& con);

// Lines from 2013 on whose price with VAT is empty or 0 get Cena x (1 +
// Stopa / 100) to 4 decimals, half to even, all in one transaction (or in
// the caller's).  A posted or fiscalised document's lines stay as they
// were issued.  Earlier years keep prices without VAT and are left alone.
// broj > 0: only the lines of that document (a copy just written), else
// every document's.  *popravljeno: lines changed.
bool PopraviCeneSaPdv(ado::Connection& con, int godina, qint64* popravljeno = nullptr, qint32 broj = 0);

// The form's own numbering by location: the text maximum of the location's
// and type's numbers, its last five digits plus one, behind a letter of the
// location (and the first character of the current number).  The current
// number when the maximum does not end in digits or cannot be read.
QString DajBrojUsluge(ado::Connection& con, const QString& objekat, qint32 promena, const QString& tekuci);

// The client databases whose connection string names "melodarta" (in
// these letters exactly) number their documents by location, without the
// location's prefix.
bool brojiPoObjektuBezPrefiksa(const QString& konekcija);

// The kind the PDF and e-mail companion is given: "USL" for invoices and
// advance invoices (types below 230, and 238), "KNJ" for credit notes.
QString VrstaSlanjaUsluge(qint32 promena);

} // namespace vrk::invoicing
