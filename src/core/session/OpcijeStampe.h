#pragma once
// Run-wide choices that printed reports follow: Cyrillic output, which
// article code the article field prints, and whether purchase prices are
// shown.  Kept for the run, never stored; False and 0 at start.  The right
// to see purchase prices is the user's flag PravoNabavneCene (PravaKorisnika).

#include <QtCore/QtGlobal>

namespace vrk::app {

struct OpcijeStampe
{
    // Print reports in Cyrillic: set only by the output dialog's box.
    bool StampaCirilicom = false;
    // The code the report field of the article code prints: 0 the article
    // code with its mask, 1 barcode, 2 id, 3 supplier's code, 4 catalogue
    // number, 5 to 8 combinations, 9 and more nothing.
    qint16 IzborSifreArtikla = 0;
    // The costing print dialog's choice "Prikaži Nabavne Cene".
    bool PrikaziNabavneCene = false;
};

OpcijeStampe& opcijeStampe();

} // namespace vrk::app
