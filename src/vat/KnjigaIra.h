#pragma once
// The book of issued invoices as its window keeps it: the condition of the
// rows shown, the opening of the book with the upgrades of older tables, the
// sums of the footers, renumbering and the refresh of customer names and
// VAT numbers from the partner list.  No widgets: the window calls these on
// its own connection.

#include "platform/core/Money.h"

#include <QtCore/QDate>
#include <QtCore/QList>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtCore/QVariantList>

namespace vrk::ado {
class Connection;
class Recordset;
}

namespace vrk::vat {

// The filter fields of the window, already read: invalid dates are left out.
struct IraFilterPolja
{
    QDate odDatuma;
    QDate doDatuma;
    QString kupac;
    // The location box; objektiPC lists the locations of its profit centre
    // when the location is one (type 11), else it is empty.
    QString objekat;
    QStringList objektiPC;
    // 0 every invoice, 1 only with VAT, 2 only without (mnuFilt).
    int pdv = 0;
    // The rate filter (only with the reduced-rate columns): the box and the
    // rate view 0 all, 1 general, 2 reduced.
    bool filterStope = false;
    int stope = 0;
};

// The WHERE clause of the book with its bound values.
struct FilterKnjige
{
    QString uslov;
    QVariantList vrednosti;
};

// The condition of the rows of kind tip; pdv06 lets the rate filter in.
FilterKnjige NapraviFilter(int tip, const IraFilterPolja& polja, bool pdv06);
// The caption suffix of the rate filter (" - niža stopa" ...), empty when off.
QString SufiksStope(const IraFilterPolja& polja);

// Which groups of columns the table has.
struct IraKolone
{
    bool pdv06 = false;  // OsnovicaNS and its companions
    bool pdv25 = false;  // OsnovicaSS and its companions
    bool hk = false;     // HK and PDVHK of some firms' databases
};

enum class IraOtvaranje { Ok, NemaTabele, Greska };

// Brings table ira up to the working year (each step one transaction) and
// says which groups it has: KontoKD, the reduced-rate group after "2005",
// the 15% group after "2024", KontoPr7, null amounts to 0 on the embedded
// database, KontoPr7 of rows without one, Naziv as wide as the partners'
// names on the server.  *greska: the database's text of a failure.
IraOtvaranje NadogradiIra(ado::Connection& con, const QString& godina, IraKolone& kolone, QString* greska = nullptr);

// The columns the footers sum, in order (the first goes to grid column 5).
QStringList KoloneZbira(const IraKolone& kolone, int stope);
// The sums of the rows under the filter, rounded to the cent; an empty book
// gives zeros.  Empty list on a failure.
QList<Money> ZbirKnjige(ado::Connection& con, const FilterKnjige& filter, const QStringList& kolone);

// Numbers the rows of kind tip 1, 2, 3 ... by date and document (as text),
// in one transaction.  With the VAT lock (zakljucanDo valid) rows dated
// before it keep their numbers and the rest continue after the highest of
// them.  False (nothing changed) on a failure.
bool Renumeracija(ado::Connection& con, int tip, const QDate& zakljucanDo = {});

// Names of rows without one, and VAT numbers, from the partner list, over
// every kind; rows dated before zakljucanDo (when valid) are left alone.
// The three updates each keep what they wrote.  False when one failed.
bool UpisPdvBroja(ado::Connection& con, const QDate& zakljucanDo = {});

} // namespace vrk::vat
