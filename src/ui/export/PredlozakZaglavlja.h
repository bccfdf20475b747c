#pragma once
// The letterhead of a user's template taken over into a new sheet: rows 1
// to 9 of the template's first sheet with their merges, then the texts of
// the document into the cells that the template names.  The exports that
// offer a template share it, so a template made for one fits the others.

#include <QtCore/QList>
#include <QtCore/QString>
#include <QtCore/QVariant>

namespace vrk::izvoz {

class XlsxRadniList;

// One text for a name the template may define ("naslov", "firma", ...).
struct PoljePredloska
{
    QString ime;
    QVariant vrednost;
};

// The rows the letterhead may take; the exports' tables start below them.
inline constexpr int kRedoviPredloska = 9;

// False when the template cannot be read: the reason is logged under
// izvor and nothing is written to the sheet.  A name the template does not
// define leaves its text out.
bool preuzmiZaglavlje(XlsxRadniList& list, const QString& putanja, const QList<PoljePredloska>& polja,
                      const QString& izvor);

// The letterhead drawn where there is no template: the firm in row 1
// (large, bold) and its address in row 2, the customer and the address in
// rows 4 and 5 aligned right between two heavy rules, the title in row 6,
// row 7, and the note wrapped in row 8.  Rows 1, 2, 4, 5 and 8 are merged
// over the sheet's width; an empty title or note leaves its row alone.
struct NacrtanoZaglavlje
{
    int poslednjaKolona = 7;
    int prvaKolonaOkvira = 1;      // the heavy rules run from this column
    int poslednjaKolonaAdrese = 0; // row 5 and the rules end here (0: poslednjaKolona)
    QString firma, adresaFirme;
    QString kupac, adresaKupca;
    QString naslov, red7, opis;
};
void nacrtajZaglavlje(XlsxRadniList& list, const NacrtanoZaglavlje& z);

// A value of a view as a number where it is one (the server may hand
// decimals over as text), else as it is.
QVariant kaoBroj(const QVariant& v);

// The text with what a file name cannot hold left out (no folder can be
// named through it).
QString imeZaFajl(const QString& tekst);

// Writes the sheet as a new file of the export folder (the name, the time
// and ".xlsx", so a file still open in the spreadsheet program is never
// written over) and opens it with the desktop's program.  A file that
// cannot be written is logged under izvor and the user is told the
// spreadsheet cannot be opened; the path written, empty then.
QString izveziIOtvori(const XlsxRadniList& list, const QString& ime, const QString& izvor);

} // namespace vrk::izvoz
