#pragma once
// A spreadsheet of one sheet written as an .ods package: the firm's rows, a
// title, a caption row and the data, every cell typed (text, number or date)
// and every column formatted in the Serbian (sh-RS) locale.  The sheet's XML
// goes through a temporary file, so a large grid does not sit in memory twice.

#include <QtCore/QString>
#include <QtCore/QVariant>
#include <vector>

namespace vrk::izvoz {

enum class OdsFormat {
    Nijedan,     // the spreadsheet's default
    Nule,        // a whole number padded with zeros to `nula` digits
    DveDecimale, // "0,00"
    Broj,        // the locale's standard number
    Datum,       // the locale's standard date
    Tekst        // the locale's standard text
};

struct OdsKolona
{
    QString naslov;
    OdsFormat format = OdsFormat::Nijedan;
    int nula = 0;            // digits of OdsFormat::Nule
    int poravnanje = 0;      // 0 unchanged, 1 left, 3 right
    bool tekst = false;      // every value goes in as text
    double sirinaMm = -1;    // fixed width in millimetres; -1 fits the content
};

struct OdsList
{
    QString red1;            // A1
    QString red2;            // A2
    QString naslov;          // A4 when not empty
    int redZaglavlja = 5;    // caption row, counted from 0; data follow it
    std::vector<OdsKolona> kolone;
    std::vector<std::vector<QVariant>> redovi;   // values in column order
};

// Writes the package; on failure returns false and says why in *greska.
bool zapisiOds(const OdsList& list, const QString& putanja, QString* greska = nullptr);

} // namespace vrk::izvoz
