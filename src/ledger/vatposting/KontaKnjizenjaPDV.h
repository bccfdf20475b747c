#pragma once
// The sixteen accounts the VAT-book posting asks for, with their captions,
// settings keys and the defaults of the old and the new chart, and the keys
// of the order kind of each book.  The dialog and the run read the same table.

#include <QtCore/QString>

#include <array>

namespace vrk::ledger {

struct KontoKnjizenjaPDV
{
    int polje;           // index of the Text1 box
    int labela;          // index of its Label1 caption
    const char* natpis;
    const char* kljuc;   // key in section "Konta"
    const char* stari;   // default with the old chart (nullptr: the general account)
    const char* novi;    // default with the new chart (nullptr: the general account)
    bool ulaz;           // a box of the input book (else of the output book)
};

// Boxes 3 to 18 in order of their index.
const std::array<KontoKnjizenjaPDV, 16>& kontaKnjizenjaPDV();

// The default of a box for the chart in use: the suppliers and customers
// boxes take the general accounts, the others the table's texts.
QString podrazumevanoKontoPDV(const KontoKnjizenjaPDV& k, bool noviKontniPlan);

// The settings key and default of the order kind of a book.
QString kljucVrsteNaloga(bool bUra);
QString podrazumevanaVrstaNaloga(bool bUra);

} // namespace vrk::ledger
