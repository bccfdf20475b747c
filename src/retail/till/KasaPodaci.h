#pragma once
// The till's engine, free of widgets: its settings, the upgrade of an older
// line table, the queries of the document list and of a document's lines,
// the number and defaults of a new document, the save of a new header
// under the numbering lock, the running totals of a document, the stock of
// a line's item less what the document already holds, and the deletion of
// a document together with its stock posting, all or nothing.

#include "platform/core/Money.h"

#include <QtCore/QDate>
#include <QtCore/QString>
#include <functional>

namespace vrk::ado {
class Connection;
class Recordset;
}

namespace vrk::retail::kasa {

// Types the till gives behaviour of its own.
inline constexpr int kRacunMP = 205;      // default type of a new document
inline constexpr int kParagonBlok = 206;  // receipt type
inline constexpr int kDostavnica = 210;   // delivery to another location
// The mark the till program leaves in TekstPre.
inline constexpr char kPoslatoNaKasu[] = "POSLATO NA KASU";

// Settings of sections [Kasa] and [Faktura]; a missing key is written with
// its default, an integer below 200 reads as the default and stays stored.
struct Podesavanja
{
    int promena = kParagonBlok;
    int defPromena = kRacunMP;
    bool zabranaCena = false;
    bool zabranaIzmena = false;
    bool unosNaziva = false;
    bool praviDostav = false;
    bool prikazStanja = false;
    QString reportMP = QStringLiteral("Faktura MP");
};
Podesavanja procitajPodesavanja();
void upisiPrikazStanja(bool prikazStanja);

// The payment kind a chosen type sets; -1 keeps the document's.
int placanjeZaVrstu(int promena);

// Upgrades the line table, each step in its own transaction: the name
// columns (only with names on lines and after the user agrees; a No
// switches names off for the caller), the mark column, the tariffs from
// the items and, for working years after 2013, the rates of tariffs P1 and
// P2 on lines without a rate.  False with the database's text in *greska
// at the first step that fails; the steps before it stay.
bool nadogradiStavke(ado::Connection& con, bool& unosNaziva, const QString& godina, Money stopa, Money stopa2,
                     QString* greska = nullptr);
// The message shown when the tables cannot be opened.
QString porukaOtvaranja(const QString& tekstGreske, int brojGreske);

// The document list with the customer's name, ordered by Dokument; uslov
// is the condition (" Where 1 = 1 " when the list is whole).
QString upitZaglavlja(const QString& uslov = QStringLiteral(" Where 1 = 1 "));
// The same for one document, by Broj bound to its "?".
QString resyncZaglavlja(const QString& uslov = QStringLiteral(" Where 1 = 1 "));
// A document's lines with the item's columns in front; with names on lines
// the name, unit and barcode come from the line itself.
QString upitStavki(qint32 broj, bool unosNaziva);
// The lines query of no document in particular, for Broj and RedBroj bound.
QString resyncStavki(bool unosNaziva);

// A line's amount: quantity times price, half to even to the cent.
Money iznosStavke(double kolicina, Money cena);

// The number and document number a new document is given; the counters
// are not written.  False when either cannot be had.
struct NoviBroj
{
    qint32 broj = 0;
    QString dokument;
};
bool noviDokument(ado::Connection& con, int promena, const QString& objekat, NoviBroj& out);
// The defaults of a new header row on the list's current (added) row.
void postaviNoviDokument(ado::Recordset& rs0, const NoviBroj& n, int promena, const QString& objekat,
                         const QDate& danas = QDate::currentDate());

// Saves the list's current row.  A new document (novi) is saved under the
// numbering lock: a Broj or a Dokument saved meanwhile by another
// workstation is replaced by the next free one, so the document is always
// saved with what was typed, and the counter of Izlaz0 is written with the
// saved Broj.  Greska (with the reason in *greska) leaves the row in entry;
// so does Odbijeno, after the refusal was shown: a document dated on a day
// whose takings are posted, or a document of such a day, is not saved.
enum class Upis { Sacuvano, Greska, Odbijeno };
// Whether the list's current, existing row may be saved as it now stands:
// not when its stored day or the day typed is one whose takings are posted
// (the refusal is shown).
bool izmenaZaglavljaDozvoljena(ado::Recordset& rs0);
Upis sacuvajZaglavlje(ado::Recordset& rs0, bool novi, const QString& objekatBrojaca, QString* greska = nullptr);
// What the navigator's own duplicate-key error tells the user.
QString porukaDuplikata();

// Running totals of a document: its marked lines' net, gross and discount,
// its net total and its last line number.
struct Zbirovi
{
    Money oznaceniNeto, oznaceniBruto, oznaceniRabat;
    Money ukupno;
    qint32 poslednjiRedBroj = 0;
};
bool izracunajZbirove(ado::Connection& con, qint32 broj, Zbirovi& z);
// Clears the mark of every line of the document.
bool ponistiOznake(ado::Connection& con, qint32 broj);

// The item's stock at the store less what the unposted document already
// holds of it.
Money stanjeStavke(ado::Connection& con, qint32 broj, qint32 sifra, Money zalihe, bool knjizeno);

// Un-posting of a posted document on the caller's connection, inside its
// transaction; false when it failed.
using Rasknjizavanje = std::function<bool(ado::Connection&, qint32 protokol)>;
bool rasknjiziURobnom(ado::Connection& con, qint32 protokol);

// Deletes the document Broj: a posted one only after the user agreed (or
// is refused when posted documents are locked and the user is no
// superuser) and after its stock posting is removed; posting, lines and
// header go in one transaction, and the audit line follows the commit.
// nazivVrste is the type's text for the question.  True when deleted.
bool brisiDokument(ado::Connection& con, qint32 broj, const QString& nazivVrste,
                   const Rasknjizavanje& rasknjizi = rasknjiziURobnom);

} // namespace vrk::retail::kasa
