#pragma once
// The books a small trader keeps beside the ledger, as the book windows
// use them without a screen: the trade book's filter, footer sums, print
// rows, refill from the goods ledger and hand-entered takings; the expense
// book's and the giro-account book's print rows and line numbers.

#include "db/Money.h"

#include <QtCore/QDate>
#include <QtCore/QString>

#include <array>

#include <QtCore/QVariantList>

namespace vrk::ado {
class Connection;
}

namespace vrk::retail {

// The 2013 layout: books of 2013 and later hold amounts without VAT and
// line numbers and print as the forms EM, EV and ETU.
bool Izgled2013(const QString& godina);

// ---- trade book -----------------------------------------------------------

struct UslovTK
{
    QString od, doDatuma;      // the period boxes as typed (blank: open)
    bool sviObjekti = false;   // all locations of the book's type
    QString objekat;           // the location box (with sviObjekti false)
    int mod = 3;               // book: 3 retail, 2 wholesale, 5 trade services
};
// The WHERE clause of the book's list (" where ..."), empty for no condition.
QString PostaviFilter(const UslovTK& u, int dialekt);

struct ZbirTK
{
    Money zaduzenje, pazar, iznosUplate, zaduzenjeBezPdv, razduzenjeBezPdv, popust;
};
// The footer sums of the lines under the condition (a WHERE clause as
// PostaviFilter gives it, or empty).
bool SumirajKnjigu(ado::Connection& con, const QString& uslov, ZbirTK& zbir);

// A print query with its values, bound in order.
struct Upit
{
    QString sql;
    QVariantList vrednosti;
};

// The print rows of one location's book for a period: a carried-forward
// line summing the lines before the period (only when there are any), then
// the period's lines with their readable text.  Equal lines of the period
// are all printed.  The same rows come from the routines "TKE_Stampa2"
// (2013 layout; Objekat, OdDatuma, DoDatuma) and "TK_Stampa" (before;
// zaObjekat, OdDatuma, DoDatuma), registered at start.
Upit StampaTK(ado::Connection& con, bool izgled2013, const QString& objekat, const QDate& od, const QDate& doDatuma);
void registrujProcedureKnjiga();

// Refills the location's book from the goods ledger: with svi the lines of
// its posted documents are deleted first and copied afresh, else only the
// documents without a line are added; then the book is renumbered.  All in
// one transaction: a failure leaves the book as it was (reason in the
// connection's errors).
bool PrepisIzRobnog(ado::Connection& con, const QString& objekat, bool maloprodaja, bool svi);

// Hand-entered takings of one shop and day: rows 0 cash, 1 invoices and
// cheques, 2 representation, 3 other.
struct PazarUnos
{
    QString objekat;
    QDate datum;
    std::array<QString, 4> opis;
    std::array<Money, 4> iznos{}, popust{};
    std::array<Money, 2> uplata{};
    std::array<QDate, 2> datumUplate{};
    bool knjigaTK = true;      // the location keeps a trade book
};
// Writes the lines in one transaction, numbered on from the location's
// highest number under the numbering lock; *upisano the lines written.
bool UpisPazara(ado::Connection& con, const PazarUnos& p, int* upisano = nullptr);
extern const QString kPopustPoZakljucenju;

// ---- expense book and giro-account book ------------------------------------

// The expense book of a location (its code cut to 3 characters): a
// carried-forward line when it has lines before the period, then the
// period's lines by date.
Upit StampaRashoda(ado::Connection& con, const QString& objekat, const QDate& od, const QDate& doDatuma);
// The giro-account book: always a carried-forward line (statement "000"),
// then the period's lines by statement as text and line number.
Upit StampaZiroRacuna(ado::Connection& con, const QDate& od, const QDate& doDatuma);
// The next line number of a statement: its highest plus 1; 1 for a new
// statement or a failed read.
qint32 RedBrKnjigeZr(ado::Connection& con, const QString& izvod);

} // namespace vrk::retail
