#pragma once
// What the item master forms read and write besides the item row itself:
// the lookup lists with the default row each empty source gets, the item
// type lists, the fixed-asset tax groups, the id of a new item, which
// columns a copied item takes, the clean-ups of a saved row, and the
// category and table counters that a new item's save advances.  No widgets:
// the forms fill their lists from the recordsets answered here.

#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtCore/QVariant>

#include <memory>

namespace vrk::ado {
class Connection;
class Recordset;
}

namespace vrk::master::artikli {

// Tax tariffs ordered by code; an empty table first gets "0" "Bez poreza"
// with both rates 0.  nullptr when the table cannot be read.
std::unique_ptr<ado::Recordset> otvoriTarife(ado::Connection& con);

// Subgroups, or nullptr when neither a table nor a view Podgrupe exists.
// With the client option: the codes of at least four characters from 2013
// on (the year compared as text), of more than five before, nothing added
// to an empty result; without it an empty table gets "01" "Ostali artikli".
std::unique_ptr<ado::Recordset> otvoriPodgrupe(ado::Connection& con, bool opcijaOmra, const QString& godina);

// Cooling regimes by id, or nullptr when there is no table or view Hladjenje.
std::unique_ptr<ado::Recordset> otvoriHladjenje(ado::Connection& con);

// The four built-in cooling regimes, and the one selected by default.
QStringList ugradjeniRezimiHladjenja();
constexpr int kPodrazumevaniRezimHladjenja = 1;

// Every row of Kategorije ordered by level and number, open for update.
std::unique_ptr<ado::Recordset> otvoriKategorije(ado::Connection& con);
// The default row 0 "Ostalo" (length 4, numbered) of a level that has none;
// true when the level has a row afterwards.
bool osigurajNivo(ado::Connection& con, int nivo);

// The item type list that applies and the entry selected in it.
QStringList tipoviArtikla(bool imaTipPr, bool barkodovi, int* izabran = nullptr);

// The simplified form's categories (every level); an empty table first
// gets 1 "Ostali artikli" (a level-4 category, length 4, numbered).
std::unique_ptr<ado::Recordset> otvoriKategorijeLite(ado::Connection& con);
// The fixed-asset tax groups; a database without the table gets it with
// its five groups first.  nullptr on failure (*why says why).
std::unique_ptr<ado::Recordset> otvoriPoreskeGrupe(ado::Connection& con, QString* why = nullptr);

// ---- record actions -------------------------------------------------------

// A copied item takes every column but the PLU ones and binary data.
bool kopiraSeKolona(const QString& ime, int tipPodatka);

// Line breaks of a saved text: when it holds a line feed, every line feed
// and every carriage return goes; a carriage return alone is kept.
QString bezPrelomaRedova(const QString& tekst);

// The id a new item is offered: the first at or above the table counter
// plus one that no item holds yet; the counter is not written.  0 when it
// cannot be read.
qint32 sledeciSlobodanId(ado::Connection& con);

// The category counter after a new code: the code's tail (its last
// duzina - prefix length characters) when numeric and above counter + 1,
// else counter + 1.
qint32 noviBrojacKategorije(qint32 brojac, int duzina, const QString& prefiks, const QString& artikal);

// After a new item's save: the counter of its category of the level (4 by
// default; a Null level is a category without one) (kategorija
// < 0: none; only a numbered category with a length moves) and, with
// tabela, the table counter of "Artikli", both in one transaction.  False,
// with nothing written, when either write fails; *kod and *why then say
// what the database answered.
bool upisiBrojace(ado::Connection& con, int kategorija, const QString& artikal, bool tabela, QString* kod = nullptr,
                  QString* why = nullptr, const QVariant& nivo = 4);

// The barcodes converted in one transaction: to UPC-A every 13-character
// code beginning "00" loses its first zero; to EAN-13 every 12-character
// code beginning "0" gets another.  Each undoes the other on the codes it
// touches.  False with nothing changed when the statement fails.
bool konvertujBarkodove(ado::Connection& con, bool uUpcA, QString* greska = nullptr);

} // namespace vrk::master::artikli
