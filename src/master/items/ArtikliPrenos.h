#pragma once
// The item master carried between workstations and programs by files, free
// of widgets: the item list written as a persisted-XML rowset and received
// back (the whole master replaced or only the missing items added, in one
// transaction), the text list of barcodes and names, and the fixed-column
// transport file that gives items their new codes, groups and categories.
// Text files are in the Windows-1250 code page with CR LF line ends.

#include <QtCore/QByteArray>
#include <QtCore/QString>

#include <functional>

namespace vrk::ado {
class Connection;
class Recordset;
}

namespace vrk::master::prenos {

// The transfer file of the item master in the folder.
QString fajlSifarnika(const QString& folder);

// Writes the rows the recordset shows through its filter, every column;
// an older file is replaced.  False with the reason in *why.
bool snimiSifarnik(ado::Recordset& rs, const QString& putanja, QString* why = nullptr);
// Reads the file only to see it is a rowset; the reason names the file and
// the line where it went wrong.
bool proveriSifarnik(const QString& putanja, QString* why = nullptr);

// Receives the file's items into Artikli in one transaction.  The file is
// read and every item checked first: a file without an item, or with one
// that does not fit its columns, is refused before anything is asked or
// deleted, naming the file, the row and the value.  With potvrdiBrisanje
// every item is deleted first and the number deleted is asked about: false
// undoes the deletion only and the import still runs.  Items whose key
// exists are skipped; a row that cannot be inserted for any other reason
// fails the whole receive and leaves the items as they were.
bool primiSifarnik(ado::Connection& con, const QString& putanja,
                   const std::function<bool(qint64 obrisano)>& potvrdiBrisanje, QString* why = nullptr);

// The barcode list: per item ordered by name its barcode (its id when it
// has none) and its name without ";".
QByteArray listaBarkodova(ado::Connection& con, QString* why = nullptr);

// The transport file's lines (characters 1 to 8 the new code, 10 to 15 the
// id): the code taken from any item that has it ("xxx" put before it),
// then given to the item of the id with the group of its first two and the
// category of its first four characters.  Every line is read and checked
// before the first item changes, in one transaction: a line whose id or
// code prefix is no whole number, an id no item has, a control character,
// a last line cut short (no line end after it in a file whose lines end),
// or a failing statement changes nothing and names the line in *why.
// korak runs once per line written.
bool prenosTransportnogFajla(ado::Connection& con, const QByteArray& sadrzaj, const std::function<void()>& korak,
                             QString* why = nullptr);

// ---- items to the handheld terminal -------------------------------------------

// Which items go to the terminal: those with stock and goods received at
// one location (the most often received first), all items, or the items
// the till was sent.
enum class IzborTerminala { SaStanjem, Svi, SaKase };

// The view of the goods-ledger input lines per item and location the
// terminal's choice with stock reads; made when missing.
bool napraviPogledBrojArtikala(ado::Connection& con, QString* why = nullptr);

// The terminal file: per item its barcode (its id when it has none, no line
// when it is blank), its name without ";" cut to 18 characters and its
// price; then a line for each of its further barcodes that is not blank.
// The location is used by the choice with stock only.  An empty array with
// *why set when the items cannot be read.
QByteArray terminalniFajl(ado::Connection& con, IzborTerminala izbor, const QString& objekat, QString* why = nullptr);

// ---- copy into another firm's database -----------------------------------------

// The items of izvor whose id cilj lacks, inserted into cilj column by
// column name in one transaction on cilj; potvrdi is asked with their
// number before anything is written (none: nothing is asked) and false
// leaves cilj as it was.  *broj gets
// the number inserted, 0 when there were none or they were undone.
bool kopirajNoveArtikle(ado::Connection& izvor, ado::Connection& cilj, const std::function<bool(qint64)>& potvrdi,
                        qint64* broj, QString* why = nullptr);
// The items of cilj that izvor has too take its name, barcode, unit, PLU,
// till name, group, category and supplier's code where any of them differs
// (a Null against a value counts as a difference), in one transaction.
bool azurirajArtikle(ado::Connection& izvor, ado::Connection& cilj, qint64* broj, QString* why = nullptr);

// ---- the auxiliary bookkeeping ------------------------------------------------------

// The derived item of the auxiliary bookkeeping: 5000000 + the id, "5" and the code.
constexpr qint64 kPomakPomocnog = 5000000;

enum class IshodPomocnog { Uspeh, BezPoruke, Greska };

// Brings the auxiliary bookkeeping cilj up to date from izvor, in one
// transaction on cilj: the items it lacks (on the server only the active
// ones), each under its own id and code and, where missing, under the
// derived ones; a failing item is undone alone, logged and skipped.  With no
// item lacking, azurirajCene decides whether the rest runs (no: BezPoruke).
// Then, for the shop locations of izvor (none: nothing more), the stock
// rows it lacks, the quantities and prices (on the file databases the
// retail price from the tariff's rate, ids beginning with 5 left alone; on
// the server as they are) and the partners it lacks.
IshodPomocnog azurirajPomocno(ado::Connection& izvor, ado::Connection& cilj,
                              const std::function<bool()>& azurirajCene, QString* why = nullptr);

} // namespace vrk::master::prenos
