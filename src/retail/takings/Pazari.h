#pragma once
// The daily takings of the shops (table Pazari: one row per store, till and
// day) without a screen: the table's making and upgrades, the list's filter
// and footer sums, the amounts an entry derives from a till's closing
// figures, the check, the takings keys, the transfer into the trade book,
// the copy of one day from the till's documents and the deletion of a row
// with its trade-book lines.

#include "db/Ddl.h"
#include "db/Money.h"
#include "ledger/posting/RazlikaZaliheMP.h"

#include <QtCore/QDate>
#include <QtCore/QMap>
#include <QtCore/QString>
#include <QtCore/QStringList>

#include <optional>

namespace vrk::ado {
class Connection;
}

namespace vrk::retail {

// The one declaration of Pazari (in the template's retail group).
db::TableDef pazariTabela();

// Makes a missing Pazari from its declaration; true when it stands after.
bool KreirajTabeluPazara(ado::Connection& con);
// An older table without the lower-rate columns gets IznosNS, PdvNS,
// RacuniNS, PdvRacuniNS and Storno, zeroed in every row; one transaction.
bool DodajKoloneNS(ado::Connection& con);
// An older table without the VAT total gets UkPdv.
bool DodajUkPdv(ado::Connection& con);

// The list's filter as the form's boxes hold it.
struct UslovPazara
{
    QString od, doDatuma;     // the date boxes as typed (blank: open)
    bool jedanObjekat = false; // "&Objekat" chosen
    QString objekat;
};
// " where ..." or empty; dates as literals of the dialect.
QString FilterPazara(const UslovPazara& u, int dialekt);

struct ZbirPazara
{
    Money pazar, iznos, iznosNS, pdv, racuni, racuniNS, pdvRacuni, popust, ukupno, ukupnoRac;
    Money iznosSS, racuniSS;
};
// The footer sums under the filter clause; false when the query fails or
// the list is empty (its sums are empty).
bool SaberiPazare(ado::Connection& con, const QString& filter, ZbirPazara& z);

// A till's closing figures as the entry dialog takes them: P total, V, N
// and S the VAT at the higher, the lower and the middle rate (cash and
// invoices), R sold on invoice, VR, NR and SR the VAT on those invoices;
// the rates in per cent.
struct ZakljucenjeKase
{
    Money p, v, r, vr, n, nr, popust, storno;
    Money stopa, stopa2;
    Money s, sr;
    Money stopa3 = Money::fromInt(15);
};
// The amounts of a takings row.
struct IznosiPazara
{
    Money pazar, pdv, racuni, pdvRacuni, iznos, iznos0, racuni0, ukupno, ukPdv, iznosNS, pdvNS, racuniNS, pdvRacuniNS,
        popust, storno;
    Money iznosSS, pdvSS, racuniSS, pdvRacuniSS;
};
// The split of the closing into cash and invoices by rate; nothing when a
// rate in use is not above 0.  A zero-rate cash remainder under 0,10 goes
// to the general rate, so the cash total is the cash the till took.
std::optional<IznosiPazara> IzracunajPazar(const ZakljucenjeKase& z);

// Inserts the row of a store, till and day (key 0, not in the trade book).
bool UpisiPazar(ado::Connection& con, const QString& objekat, const QString& kasa, const QDate& datum,
                const IznosiPazara& i);

// The rows whose cash total differs from its parts, with UkupnoRac.
QString KontrolaPazaraSql();

// The next takings key: the largest plus 1, 401000001 in a table without
// keys.  Reserves nothing: the writers read it under the numbering lock.
qint32 SledeciProtokol(ado::Connection& con);

// Writes the cash takings not yet in the trade book into it, one line per
// store and day, and marks the rows; one transaction under the numbering
// lock: a failure changes nothing (reason in the connection's errors).
// *linija the trade-book lines written.  A store's day whose till closing
// already wrote its line gets none again: its rows are marked and
// *preskoceni gets a sentence for the user naming it.
bool UpisTK(ado::Connection& con, int* linija = nullptr, QStringList* preskoceni = nullptr);

// Deletes a takings row and, when its key is not 0, that key's trade-book
// lines, in one transaction.
bool BrisiPazar(ado::Connection& con, const QString& objekat, const QString& kasa, const QDate& datum, qint32 protokol);

// ---- copy from the till ----------------------------------------------------

// One day of one shop summed from its till documents: till 1, and till 2
// for the dispatch notes to retail (type 207).  Each line goes by its rate
// as the till's posting takes it: 0 % to the zero rate, under 10 % to the
// lower, 15 % to the middle and any other to the general rate.
struct DanIzKase
{
    IznosiPazara kasa1, kasa2;
};
// The view the copy reads; made when missing (false with the reason).
bool KreirajPazarZaDan(ado::Connection& con);
// The view of an older book made again with today's text (its discount was
// lost on the embedded database for a whole percentage); a book without it
// is passed over.  Meant for a schema upgrade step.
bool ZameniPazarZaDan(ado::Connection& con);
bool ProcitajDanIzKase(ado::Connection& con, const QString& objekat, const QDate& datum, DanIzKase& dan);
// The part of a shop's day that the takings carry among their own amounts
// although the till's posting wrote the sale's own row of the output book:
// a named buyer's sales of a type kept out of the ledger and in the VAT
// books.  The takings post their ledger lines; their book row leaves these
// amounts out, so each such sale is in the book and the return once.
bool ProdajeSaRedomKase(ado::Connection& con, const QString& objekat, const QDate& datum, IznosiPazara& iznosi);
// The goods of a shop's till sales that the takings carry among their own
// amounts, day by day from od to doDana, by rate group: their value at the
// shop's stock price, at the receipts' price and the receipts' discount.
// A day without such goods is not in dani.
struct RobaDanaPazara
{
    ledger::IznosiPoStopama zaliha, prodaja, rabat;
};
bool RobaPazara(ado::Connection& con, const QString& objekat, const QDate& od, const QDate& doDana,
                QMap<QDate, RobaDanaPazara>& dani);
// Pazar of the day's till 1 row, nothing when there is none.
std::optional<Money> PostojeciPazar(ado::Connection& con, const QString& objekat, const QDate& datum, bool* ok = nullptr);
// Writes the day in one transaction: with prepisi false the rows of till 1
// (and of till 2 when it took anything) are added under new keys; with
// prepisi true the amounts of the existing till 1 row are replaced.
bool UpisiDanIzKase(ado::Connection& con, const QString& objekat, const QDate& datum, const DanIzKase& dan, bool prepisi);

} // namespace vrk::retail
