#pragma once
// The label list of one goods document or of a period: the gathering of
// the lines, the two work tables (temporary tables of the connection, so
// that every workstation keeps its own list), the values of a row, the
// recalculation of an edited row, marking and declaration texts, the label
// rows of a print and the choice of the label report.  No widgets.

#include "platform/ado/Recordset.h"
#include "platform/core/Money.h"

#include <QtCore/QDate>
#include <QtCore/QString>

#include <functional>
#include <memory>
#include <optional>

namespace vrk::ado {
class Connection;
}

namespace vrk::master::Etikete {

// Formats of the label prices (the program's FormatPrCena and FormatMPCena).
struct Formati
{
    QString prCena = QStringLiteral("#,##0.00");
    QString mpCena = QStringLiteral("#,##0.00");
};

// The gathering query of a document's lines by its line table ("KalkMP",
// "Kalk", "Racun", "Popis", "NivelMP", "Nivel", any case); the document
// number is its one bound value.  Empty for another table.  *veleprodaja
// tells a wholesale list (the wholesale costing and levelling).
QString UpitDokumenta(const QString& sTabela0, bool* veleprodaja);

// The gathering query of a period: the till archive's items with a log entry
// in the period when both archive tables exist (*saArhive true; bound: the
// first day and the day after the last), else the items of the location's
// documents of that line table in the period (bound: location, first day,
// day after the last, twice).  Empty for a line table not listed above.
QString UpitPerioda(ado::Connection& con, const QString& sTabela0, bool* saArhive);

// The gathering query of one item, for the labels of an item picked in the
// stock list: its texts, its price as both prices and one piece; bound: the
// item's id (poSifri) or its barcode.
QString UpitArtikla(bool poSifri);

// The columns of SpisakEt1 in table order, Id first, as the grid names them.
QStringList Kolone();

// Drops and creates the work tables SpisakEt1 and SpisakEt of this
// connection; false when they could not be made (the connection holds why).
bool KreirajTabele(ado::Connection& con);

// Runs the gathering, makes the work tables anew and writes one row per
// gathered line into SpisakEt1 in one transaction.  False with *greska when
// the gathering does not run; a row the table refuses is left out.
bool NapraviSpisak(ado::Connection& con, const QString& upit, const QVariantList& params, const Formati& f,
                   QString* greska = nullptr);

// The price per kilogram of a label price and the net grams; 0 below 1 gram.
Money CenaJm(Money cena, int grama);
// An amount as a label shows it: "0.00" in the workstation's marks and "€".
QString UTekst(Money iznos);
// A label price text ("1,99€", "1.234,50") read back as an amount.
Money IzTeksta(const QString& tekst);

// The recalculations of the current row after the user edited Popust (with
// the discount switch on) or Grama; the values are set, the caller saves.
void PreracunajPopust(ado::Recordset& rs);
void PreracunajGrama(ado::Recordset& rs);

// Marking (0 mark, 5 unmark, 7 delete) on the chosen rows, or on all rows
// when none is chosen; the rows are saved.  False at the first failure.
bool OznaciStavke(ado::Recordset& rs, const QList<ado::Bookmark>& izbor, int indeks);
// Writes the text (null when empty) into the column of the chosen rows (all
// without a choice) whose column is empty; filled ones keep their value.
bool UpisiTekst(ado::Recordset& rs, const QList<ado::Bookmark>& izbor, const QString& kolona, const QString& tekst);
// The column that the declaration button of the index writes (0 Opis,
// 1 Sastav, 2 Zemlja, 3 Proizvodjac) and the declaration box it reads.
QString KolonaDeklaracije(int indeks);
int BoxDeklaracije(int indeks);

// The barcode-font text of every row of the list into BarkodKod; the EAN-8
// codes that could not be encoded are counted in *odbijenih and told
// through odbijen8, once a row; their rows get no font text.
bool KodirajBarkodove(ado::Recordset& rs, int* odbijenih = nullptr, const std::function<void()>& odbijen8 = {});

// The label rows of the marked list rows ("D" in any case): one each, or as
// many as the quantity when poKomadu is set (none for 0 or less); in memory,
// with the 18 label fields; Barkod takes BarkodKod when saKodom is set.
std::unique_ptr<ado::Recordset> PripremiEtikete(ado::Recordset& spisak, bool poKomadu, bool saKodom);

// The report names of the section "Etikete" with their defaults.
struct Izvestaji
{
    QString deklaracija, deklaracijaVp, kalkulacijaVp, kalkulacija, kalkulacija3x8, kalkulacija3, saBarkodom,
        saBarkodom2x2, saBarkodom2x4;
};
// Reads the nine names; a missing or empty key takes its default, written back.
Izvestaji UcitajIzvestaje(bool opcijaDelmir);

// Which report a print takes.  dugme: 1 declarations, 2 prices, 3 barcodes,
// 8 declaration with barcode; velicina: 0 "3 x 8", 1 "2 x 2", 2 "2 x 4",
// 3 "4 x 5 l"; prvi: the first answer of the question ("Velike", "Veliki").
QString IzvestajZa(const Izvestaji& iz, int dugme, bool veleprodaja, int velicina, bool prvi);

// A margin text in centimetres ("1,7", "0.4") as a number; nothing when it
// is not one.
std::optional<double> Margina(const QString& tekst);

} // namespace vrk::master::Etikete
