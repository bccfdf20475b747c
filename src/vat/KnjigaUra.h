#pragma once
// The book of received invoices as its window keeps it: the condition of
// the rows shown, the opening of the book with the upgrades of older
// tables, the sums of the footers, renumbering by date and the refresh of
// supplier names and VAT numbers from the partner list.  No widgets: the
// window calls these on its own connection.

#include "vat/KnjigaIra.h"

#include <QtCore/QDate>
#include <QtCore/QList>
#include <QtCore/QString>
#include <QtCore/QStringList>

namespace vrk::ado {
class Connection;
}

namespace vrk::vat {

// The filter boxes of the window, already read: invalid dates are left out.
struct UraFilterPolja
{
    QDate odDatuma;
    QDate doDatuma;
    QString dobavljac;
    // The location box; objektiPC lists the locations of its profit centre
    // when the location is one (type 11), else it is empty.
    QString objekat;
    QStringList objektiPC;
};

// The condition of the rows of kind tip, or of every kind when tip is 0;
// uslov is empty when nothing restricts the rows.  Typed codes are bound.
FilterKnjige NapraviFilterUra(int tip, const UraFilterPolja& polja);
// " WHERE " and the condition, or nothing.
QString WhereUra(const FilterKnjige& filter);

// Which groups of amount columns the table has.
struct UraKolone
{
    bool pdv06 = false;  // OsnovicaOS, PdvOS, OsnovicaNS, PdvNS, Osnovica0
    bool pdv25 = false;  // OsnovicaSS, PdvSS
};

enum class UraOtvaranje { Ok, NemaTabele, Greska, PremaloPolja };

// Brings table ura up to the working year, each step in one transaction,
// and says which groups it has: the general and lower rate columns after
// "2005", the reduced rate after "2024", both zeroed when added; KontoKD;
// the receipt and invoice dates; null amounts to 0 on the embedded
// database; Naziv as wide as the partners' names on the server.  A table
// of 16 columns or fewer is not a book (PremaloPolja).  *greska: the text
// of a failure.
UraOtvaranje NadogradiUra(ado::Connection& con, const QString& godina, UraKolone& kolone, QString* greska = nullptr);

// The columns the footers sum, in order: the first goes under grid column 7.
QStringList KoloneZbiraUra(const UraKolone& kolone);
// The sums of the rows under the filter, rounded to the cent; an empty book
// gives zeros.  Empty list on a failure.
QList<Money> ZbirUra(ado::Connection& con, const FilterKnjige& filter, const UraKolone& kolone);

// Numbers every row of kind tip 1, 2, 3 ... by date, then invoice number as
// text, whatever the window's filter; one transaction, so a failure leaves
// the numbers as they were.  False on a failure.
bool RenumeracijaUra(ado::Connection& con, int tip);

// The kind a row is moved to from the answer of the move box: 1 to 4, else
// 0 (no number, another number, an empty answer).
int TipPremestanja(const QString& odgovor);

// Names of rows without one and VAT numbers, from the partner list, over
// every kind and date: the name as "name - place" (a partner without a
// place gives an empty place), cut to 50; the VAT number from a registry
// number of exactly 13 characters, else from the partner's VAT number when
// the registry number is shorter or missing.  The three updates each keep
// what they wrote.  False when one failed.
bool UpisPdvBrojaUra(ado::Connection& con);

} // namespace vrk::vat
