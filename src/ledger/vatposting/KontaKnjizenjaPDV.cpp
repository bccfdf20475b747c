/*
 * Holds the table of posting accounts and supplies the default account and order type for each
 * book. Every entry ties an index in the dialog's account array to the settings key under which
 * the account is remembered, so the posting code can store all accounts in one loop. Defaults come
 * from the table, except for two accounts taken from the application's own account settings.
 */
#include "ledger/vatposting/KontaKnjizenjaPDV.h"

#include "core/schema/Konta.h"

namespace vrk::ledger {

// Each polje is used as an index into PodaciKnjizenjaPDV::konto, so it must stay below 19.
const std::array<KontoKnjizenjaPDV, 16>& kontaKnjizenjaPDV()
{
    static const std::array<KontoKnjizenjaPDV, 16> t{{
        {3, 6, "dobavljača:", "DobavljaciPdv", nullptr, nullptr, true},
        {4, 7, "ulaznog PDV VS:", "PDV28", "28211", "2700", true},
        {5, 10, "kupaca:", "KupciPdv", nullptr, nullptr, false},
        {6, 9, "izlaznog PDV VS:", "PDV48", "54301", "4700", false},
        {7, 11, "pazar gotovina:", "Pazari", "25109", "24309", false},
        {8, 12, "Obaveze za PDV:", "PorezObav", "53301", "4790", true},
        {9, 13, "izlaznog PDV NS:", "Porez7", "54301", "4710", false},
        {10, 14, "ulaznog PDV NS:", "PDV287", "28211", "2710", true},
        {11, 16, "Neodbitni Ulazni PDV", "PDV2823", "28213", "2721", true},
        {12, 17, "Ulazni pdv uvoz VS:", "PDVUvozVs", "27400", "27400", true},
        {13, 18, "pazar kartica:", "PazariKartica", "24192", "24192", false},
        {14, 19, "pazar fakture:", "PazariCek", "24194", "24194", false},
        {15, 20, "pazar kredit:", "PazariKredit", "24193", "24193", false},
        {16, 21, "Ulazni pdv uvoz NS:", "PDVUvozNs", "27410", "27410", true},
        {17, 22, "ulaznog PDV SS:", "PDV2815", "28215", "2715", true},
        {18, 23, "izlaznog PDV SS:", "Porez15", "54305", "4715", false},
    }};
    return t;
}

QString podrazumevanoKontoPDV(const KontoKnjizenjaPDV& k, bool noviKontniPlan)
{
    // Boxes 3 and 5 have null defaults in the table and must be answered here, or they would come
    // out empty.
    if (k.polje == 3)
        return app::konta().KontoDobavljaci;
    if (k.polje == 5)
        return app::konta().KontoKupci;
    return QString::fromUtf8(noviKontniPlan ? k.novi : k.stari);
}

QString kljucVrsteNaloga(bool bUra)
{
    return bUra ? QStringLiteral("VrstaNaloga30") : QStringLiteral("VrstaNaloga25");
}

QString podrazumevanaVrstaNaloga(bool bUra)
{
    return bUra ? QStringLiteral("30") : QStringLiteral("25");
}

} // namespace vrk::ledger
