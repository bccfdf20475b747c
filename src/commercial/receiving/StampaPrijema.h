#pragma once
// The print of a receiving document: the rows the invoice layouts of
// "Fakture.xml" read, one per line of the document with its header, the
// partner and the item (and the line's ordinal RedBroj, which the delivery
// note's layout numbers its lines by), and the title the print gets.  A
// print changes no data: an empty discount reads as 0 in the statement
// itself.

#include <QtCore/QString>
#include <QtCore/QVariant>

#include <memory>

class QWidget;

namespace vrk::ado {
class Connection;
class Recordset;
}

namespace vrk::commercial::prijem {

// What the user chose in the print question and the column options.
struct IzborStampe
{
    enum Radnja { Nista, Excel, Stampa } radnja = Nista;
    QString prekidaci;   // the column switches, with Stampa
};
// "Štampa porudžbe ili export u Excel", then on "Štampa" the options
// dialog over parent.
IzborStampe pitajZaStampu(QWidget* parent);

// The layout of the switches: the barcode box (the last) picks
// "OtpremnicaVP", else "Faktura 1 Pluva".
QString izvestajPrijema(const QString& prekidaci);

// A terminal document's rows on the working book (PrijemID its key, datum
// the day its items' VAT rates are read for): Broj is its key, Stopa the
// rate of the item's tariff.  nullptr when the data could not be read:
// *greska holds the reason, or is empty when it has been told already.
std::unique_ptr<ado::Recordset> stampaPrijema(ado::Connection& con, const QVariant& prijemId, const QVariant& datum,
                                              QString* greska);
// An announcement's rows on its presale database (Broj its number): no
// barcode, no VAT, the note as Opis (empty where the book lacks the
// column); nullptr with the database's reason in *greska.
std::unique_ptr<ado::Recordset> stampaNajave(ado::Connection& prs, const QVariant& broj, QString* greska);

// The terminal document's title: its Naslov, or by its kind "Prijemnica"
// (Tip "P") or "Trebovanje".
QString naslovPrijema(const QVariant& naslov, const QVariant& tip);

} // namespace vrk::commercial::prijem
