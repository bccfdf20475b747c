/*
 * Holds the fixed list of right keys from which UserAdminDialog::fillRights builds the first rows
 * of its grid, one row for each key in the order given here.
 */
#include "platform/security/RightKeys.h"

namespace vrk::security {

// Keep the keys distinct under Rights::fold. rowOfKey stops at the first match, so a second
// spelling, say "robno" beside "Robno", would get a row whose boxes are never ticked from stored
// rights. The spelling matters too: collectRights grants under the text of the row, so a right
// stored as "Glavna Knjiga" is ticked in the row "Glavna knjiga" and handed back in that form.
QStringList knownRightKeys()
{
    // Built at the first call and then kept; the returned QStringList is a cheap, implicitly
    // shared copy.
    static const QStringList keys = {
        QStringLiteral("Admin"), QStringLiteral("Artikli"), QStringLiteral("CeneMP"),
        QStringLiteral("CenePromenaNabCeneMP"), QStringLiteral("CenePromenaNabCeneVP"),
        QStringLiteral("CeneRobno"), QStringLiteral("CeneVP"), QStringLiteral("DUDEdoror"),
        QStringLiteral("F12"), QStringLiteral("Fakture"), QStringLiteral("FaktureCena"),
        QStringLiteral("FaktureMeni"), QStringLiteral("FaktureRabat"), QStringLiteral("FaktureValuta"),
        QStringLiteral("FinAutoNalozi"), QStringLiteral("FinBlagajna"), QStringLiteral("FinEBank"),
        QStringLiteral("FinFakture"), QStringLiteral("FinIzvestaji"), QStringLiteral("FinKD"),
        QStringLiteral("FinKontniPlan"), QStringLiteral("FinOS"), QStringLiteral("Finansijsko"),
        QStringLiteral("Glavna knjiga"), QStringLiteral("IOS"), QStringLiteral("IzvestajiRobno"),
        QStringLiteral("KreditKontrola"), QStringLiteral("MP Faktura"), QStringLiteral("MP Izvestaji"),
        QStringLiteral("MP Kalk"), QStringLiteral("MP KalkMagacin"), QStringLiteral("MP Knjige"),
        QStringLiteral("MP Nivel"), QStringLiteral("MP Pazar"), QStringLiteral("MP Popis"),
        QStringLiteral("Maloprodaja"), QStringLiteral("Materijalno"), QStringLiteral("Nabavne cene"),
        QStringLiteral("OmraMeni"), QStringLiteral("Partneri"), QStringLiteral("Period"),
        QStringLiteral("Proizvodnja"), QStringLiteral("RabatnaPolitika"), QStringLiteral("Robno"),
        QStringLiteral("SUPERUSER"), QStringLiteral("SefProdavnice"), QStringLiteral("Sifarnici"),
        QStringLiteral("Ulaz robe"), QStringLiteral("VP Faktura"), QStringLiteral("VP Kalk"),
        QStringLiteral("VP KalkMagacin"), QStringLiteral("VP Knjige"), QStringLiteral("VP Nivel"),
        QStringLiteral("VP Otpr. Diskont"), QStringLiteral("VP Otpremnica"), QStringLiteral("VP Popis"),
        QStringLiteral("VP Porudzba"), QStringLiteral("VP Profaktura"), QStringLiteral("VP ZabranaMinus"),
        QStringLiteral("Virmani"), QStringLiteral("Voridudavev"), QStringLiteral("WMSNajava"),
        QStringLiteral("WMSPorudzba"), QStringLiteral("Zalihe"),
    };
    return keys;
}

} // namespace vrk::security
