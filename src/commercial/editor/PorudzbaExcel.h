#pragma once
// The presale order shown, laid out on a new sheet: the letterhead (the
// user's template or a drawn one), a ruled table of the order's lines and
// the closing line with the firm's place and the order's date.  The two
// presale forms differ in the columns that feed it (OblikPorudzbe's Vrsta).

#include "commercial/editor/OblikPorudzbe.h"

#include <QtCore/QString>

namespace vrk::ado {
class Recordset;
}
namespace vrk::izvoz {
class XlsxRadniList;
}

namespace vrk::commercial {

// The name of the template beside the program.
inline const char* const kPredlozakPorudzbe = "Porudzba.xlsx";

// What tells apart the documents laid out on this sheet (the presale
// orders and the receiving documents share it).
struct OblikLista
{
    // The letterhead from the partner's own columns (Partner, NazivFirme,
    // Mesto, Ulica) and a fixed title, as the warehouse-system order has
    // it; otherwise from the header's Naslov, firma, Adresa and Opis.
    bool poPartneru = false;
    int cifreArtikla = 8;                        // least digits of column A
    QString kolicina = QStringLiteral("Kolicina"); // the lines' quantity column
    bool paketi = false;                         // "#Pak" and the lines' Paketa in G
    bool opis = false;                           // the header's Opis in row 8
    // A header without a Naslov column empties the template's "naslov";
    // one without an Opis column still gets the drawn row 8 laid out.
    bool bezKolonaPrazno = false;
};
OblikLista oblikLista(Vrsta v);

// zaglavlje on the document, stavke its lines (read from the first to the
// end; nullptr or closed: no lines).  predlozak: the template's path, used
// when it exists; one that cannot be read is logged under izvor and the
// letterhead is drawn instead.  A column the records lack leaves its cell
// empty.
void dokumentNaList(izvoz::XlsxRadniList& list, const OblikLista& oblik, const ado::Recordset& zaglavlje,
                    ado::Recordset* stavke, const QString& predlozak, const QString& izvor);

// The order's sheet: dokumentNaList in the form's shape.
void porudzbaNaList(izvoz::XlsxRadniList& list, Vrsta vrsta, const ado::Recordset& zaglavlje,
                    ado::Recordset* stavke, const QString& predlozak, const QString& izvor);

} // namespace vrk::commercial
