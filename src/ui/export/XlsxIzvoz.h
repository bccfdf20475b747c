#pragma once
// A workbook of one sheet written straight to .xlsx: the firm's rows, a title,
// a grey wrapped caption row and the data, every cell typed (text, number or
// date) so that nothing depends on a spreadsheet program's guessing.

#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtCore/QVariant>
#include <vector>

namespace vrk::izvoz {

struct XlsxKolona
{
    QString naslov;          // caption in the header row
    QString format;          // number format ("" = General, "@" = text)
    int poravnanje = 0;      // -4131 left, -4152 right, 0 none
    bool tekst = false;      // every value goes in as text
    QString font;            // empty: the workbook's default
    double velicinaFonta = 0;
    double sirina = -1;      // in character widths; -1 leaves the default
};

struct XlsxList
{
    QString red1;            // A1
    QString red2;            // A2
    QString naslov;          // A4 at 18 pt when not empty
    int prviRed = 5;         // header row (1-based); data follow it
    int zum = 90;
    std::vector<XlsxKolona> kolone;
    std::vector<std::vector<QVariant>> redovi;   // values in column order
};

// Writes the sheet; on failure returns false and says why in *greska.
bool zapisiXlsx(const XlsxList& list, const QString& putanja, QString* greska = nullptr);

} // namespace vrk::izvoz
