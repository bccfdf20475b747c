/*
 * Builds the three layouts of the VAT return as constant tables and answers lookups on them. Each
 * builder ties box indices to columns, lists the printed lines by those same indices, and sets the
 * sums, buttons and switches. The tables depend on each other: a line names a box only by index,
 * so an index used in a line but absent from the column map would have no column behind it. The
 * finished layouts are built once, shared read-only, and searched backwards when a column's line
 * number is wanted.
 */
#include "vat/forms/frmPrPdv2Izgled.h"

namespace vrk::vat {

namespace {

// These two headings are shared by all three layouts, so an edit here shows in each of them. The
// third heading is written out in every builder because its text differs before 2006.
const char* const kIzlazni = "IZLAZNI PDV NA ISPORUKE PROIZVODA I USLUGA";
const char* const kUlazni = "ULAZNI PDV (PRETPOREZ) PRI NABAVCI  PROIZVODA I USLUGA";

// Both box indices are -1, which makes brojLinije pass over headings. The text has letters outside
// ASCII, so its bytes must be UTF-8.
RedObrasca naslov(const char* t)
{
    return {QString::fromUtf8(t), -1, -1, 0};
}

// The number comes first in the call but last in RedObrasca. All three are plain ints, so swapping
// them would still compile.
RedObrasca linija(int broj, const char* t, int levo, int desno = -1)
{
    return {QString::fromUtf8(t), levo, desno, broj};
}

// Uses every box index from 0 to 21, the full range of the window's box array. Rounding of Polje20
// and the newer behaviours stay at their defaults, both on.
IzgledObrasca od2025()
{
    IzgledObrasca o;
    o.izgled = IzgledPrijave::Od2025;
    o.naslov = QStringLiteral("Mesečna prijava za obračun PDV / PR PDV-2 od 2025 godine");
    // An index does not mean the same column in every layout: 14 is Polje10_15 here but Polje10_7
    // from 2006, and 15 is Polje13_15 here but Polje13_7 there. Code that needs a certain column
    // must go through this map.
    o.kolone = {{10, "Polje10"},         {14, "Polje10_15"},     {20, "Polje10_7"}, {0, "Polje11"},
                {1, "Polje12"},          {21, "PoljeEl"},        {2, "Polje13"},    {15, "Polje13_15"},
                {17, "Polje13_7"},       {3, "Polje14"},         {4, "Polje15"},    {16, "Polje16_I"},
                {5, "Polje16"},          {6, "Polje17"},         {18, "PoljeEl_Izlazni"},
                {19, "PoljeEl_Ulazni"},  {7, "Polje18"},         {8, "Polje19"},    {9, "Polje20"},
                {11, "Polje21"},         {12, "Polje22"},        {13, "Polje23"}};
    // Each number is written twice, in the caption and as the first argument, and captions also
    // quote other lines in their formulas. Renumbering a line means changing all of these
    // together.
    o.redovi = {linija(10, "10. Oporezivi promet po stopi 21%", 10),
                linija(11, "11. Oporezivi promet po stopi 15%", 14),
                linija(12, "12. Oporezivi promet po stopi 7%", 20),
                linija(13, "13. Oporezivi promet po stopi od 0 %", 0),
                linija(14, "14. Oslobođjeni promet (bez pdv)", 1),
                linija(15, "15. Promet prirodnog gasa, električne energije", 21),
                naslov(kIzlazni),
                linija(16, "16. PDV na domaći promet proizvoda i usluga 21%", 2),
                linija(17, "17. PDV na domaći promet proizvoda i usluga 15%", 15),
                linija(18, "18. PDV na domaći promet proizvoda i usluga 7%", 17),
                naslov(kUlazni),
                linija(19, "19. Ulazni PDV na domaći promet", 3),
                linija(20, "20. PDV Plaćen na uvoz", 4),
                linija(21, "21. PDV na usluge inostranih lica", 16, 5),
                linija(22, "22. Paušalna naknada po stopi od 8% poljoprivrednik", 6),
                linija(23, "23. PDV na promet prirodnog gasa, el. energije", 18, 19),
                naslov("Obracun OBAVEZE/PDV KREDITA"),
                linija(24, "24. Ukupan izlazni PDV na isporuke (16+17+18+21)", 7),
                linija(25, "25.Ukupan ulazni PDV - pretporez (19+20+21+22)", 8),
                linija(26, "26. Ulazni PDV bez prava na odbitak", 9),
                linija(27, "27. Ulazni PDV sa pravom na odbitak (25-26)", 11),
                linija(28, "28. DOSPJELI PDV ZA UPLATU (24 - 27)", 12),
                // The credit line carries no number of its own on the
                // paper form; it follows the payable line.
                linija(29, "29. PDV KREDIT (27 - 24)", 13)};
    o.okidaci = {2, 3, 4, 5, 6, 14, 15};
    o.izlazniPdv = {QStringLiteral("Polje13"), QStringLiteral("Polje13_7"), QStringLiteral("Polje13_15"),
                    QStringLiteral("Polje16_I")};
    o.dugmad = {true, true, true, true, true, true, true, true};
    o.ponovoCitaPreKnjizenja = true;
    return o;
}

IzgledObrasca od2006()
{
    IzgledObrasca o;
    o.izgled = IzgledPrijave::Od2006;
    o.naslov = QStringLiteral("Mesečna prijava za obračun PDV / PR PDV-2");
    o.kolone = {{10, "Polje10"}, {14, "Polje10_7"}, {0, "Polje11"},  {1, "Polje12"},  {2, "Polje13"},
                {15, "Polje13_7"}, {3, "Polje14"},  {4, "Polje15"},  {16, "Polje16_I"}, {5, "Polje16"},
                {6, "Polje17"},  {7, "Polje18"},    {8, "Polje19"},  {9, "Polje20"},  {11, "Polje21"},
                {12, "Polje22"}, {13, "Polje23"}};
    o.redovi = {linija(10, "10. Oporezivi promet po višoj stopi", 10),
                linija(11, "11. Oporezivi promet po nižoj stopi", 14),
                linija(12, "12. Oporezivi promet po stopi od 0 %", 0),
                linija(13, "13. Oslobođjeni promet (bez pdv)", 1),
                naslov(kIzlazni),
                linija(14, "14. PDV na domaći promet proizvoda i usluga Viša st.", 2),
                linija(15, "15. PDV na domaći promet proizvoda i usluga niža st.", 15),
                naslov(kUlazni),
                linija(16, "16. PDV plaćen dobavljačima u domaćem prometu", 3),
                linija(17, "17. PDV Plaćen na uvoz", 4),
                linija(18, "18. PDV Plaćen na usluge inostranih lica", 16, 5),
                linija(19, "19. Paušalna naknada po stopi od 5%", 6),
                naslov("Obracun OBAVEZE/PDV KREDITA"),
                linija(20, "20. Ukupan izlazni PDV na isporuke (kol 14+15+18)", 7),
                linija(21, "21. Ukupan ULAZNI PDV (16 + 17 + 18 + 19)", 8),
                linija(22, "22. Ulazni PDV bez prava na odbitak", 9),
                linija(23, "23. Ulazni PDV sa pravom na odbitak (21 - 22)", 11),
                linija(24, "24. DOSPJELI PDV ZA UPLATU (20 - 23)", 12),
                linija(25, "25. PDV KREDIT (23 - 20)", 13)};
    o.okidaci = {2, 3, 4, 5, 6, 14, 15};
    o.izlazniPdv = {QStringLiteral("Polje13"), QStringLiteral("Polje13_7"), QStringLiteral("Polje16_I")};
    o.dugmad = {true, true, true, true, true, true, true, true};
    return o;
}

// The smallest layout, with boxes 0 to 13 only. The foreign services line has a single box, so the
// input column Polje16 sits on the left here, not on the right as in the newer layouts.
IzgledObrasca pre2006()
{
    IzgledObrasca o;
    o.izgled = IzgledPrijave::Pre2006;
    o.naslov = QStringLiteral("Mesečna prijava za obračun PDV / PR PDV-2");
    o.kolone = {{10, "Polje10"}, {0, "Polje11"},  {1, "Polje12"},  {2, "Polje13"},  {3, "Polje14"},
                {4, "Polje15"},  {5, "Polje16"},  {6, "Polje17"},  {7, "Polje18"},  {8, "Polje19"},
                {9, "Polje20"},  {11, "Polje21"}, {12, "Polje22"}, {13, "Polje23"}};
    o.redovi = {linija(10, "10. Oporezivi promet po višoj stopi", 10),
                linija(11, "11. Oporezivi promet po stopi od 0 %", 0),
                linija(12, "12. Oslobođjeni promet (bez pdv)", 1),
                naslov(kIzlazni),
                linija(13, "13. PDV na domaći promet proizvoda i usluga", 2),
                naslov(kUlazni),
                linija(14, "14. PDV plaćen dobavljačima u domaćem prometu", 3),
                linija(15, "15. PDV Plaćen na uvoz", 4),
                linija(16, "16. PDV Plaćen na usluge inostranih lica", 5),
                linija(17, "17. Paušalna naknada po stopi od 3%", 6),
                naslov("ОБРАЧУН ОБАВЕЗЕ / КРЕДИТА"),
                linija(18, "18. Ukupan izlazni PDV na isporuke (kol 13)", 7),
                linija(19, "19. Ukupan ULAZNI PDV (14 + 15 + 16 + 17)", 8),
                linija(20, "20. Ulazni PDV bez prava na odbitak", 9),
                linija(21, "21. Ulazni PDV sa pravom na odbitak (19 - 20)", 11),
                linija(22, "22. DOSPJELI PDV ZA UPLATU (18 - 21)", 12),
                linija(23, "23. PDV KREDIT (21 - 18)", 13)};
    o.okidaci = {2, 3, 4, 5, 6};
    o.izlazniPdv = {QStringLiteral("Polje13")};
    o.zaokruziPolje20 = false;
    // Buttons 5, 6 and 7 do not exist in this layout.
    o.dugmad = {true, true, true, true, true, false, false, false};
    o.novije = false;
    return o;
}

} // namespace

// The reference stays valid until the program ends, and callers share the same object.
const IzgledObrasca& IzgledObrasca::za(IzgledPrijave izgled)
{
    // The first call builds all three layouts, whichever is asked for; later calls only choose
    // one.
    static const IzgledObrasca a = od2025(), b = od2006(), c = pre2006();
    switch (izgled) {
    case IzgledPrijave::Od2025: return a;
    case IzgledPrijave::Od2006: return b;
    // Leaves the switch for the final return, so a value matching neither newer layout also gets
    // the oldest one.
    case IzgledPrijave::Pre2006: break;
    }
    return c;
}

// Searches the lines for the box tied to the column, so the answer depends on the layout:
// Polje10_7 gives 12 in the 2025 layout (box 20) and 11 in the 2006 one (box 14).
int IzgledObrasca::brojLinije(const QString& kolona) const
{
    for (const RedObrasca& r : redovi) {
        // The index test must come first: value() on a missing key returns an empty string, so
        // without it a heading would match an empty column name.
        if (r.levo >= 0 && kolone.value(r.levo).compare(kolona, Qt::CaseInsensitive) == 0)
            return r.broj;
        if (r.desno >= 0 && kolone.value(r.desno).compare(kolona, Qt::CaseInsensitive) == 0)
            return r.broj;
    }
    // No line shows the column, as with PoljeEl in the two older layouts.
    return 0;
}

} // namespace vrk::vat
