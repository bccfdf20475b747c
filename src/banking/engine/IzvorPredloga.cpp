/*
 * Turns the evidence kept with a proposal into the sentence shown for the line, the kind of source
 * deciding which key fields go into it.
 */
#include "banking/engine/IzvorPredloga.h"

namespace vrk::banking {

QString IzvorPredloga::tekst() const
{
    switch (vrsta) {
    case Vrsta::Nema:
        return QString();
    case Vrsta::PartnerPoRacunu:
        return QStringLiteral("Partner po žiro računu %1 (%2, %3)")
            .arg(racun, tacno ? QStringLiteral("tačan zapis") : QStringLiteral("isti broj računa"), tabela);
    case Vrsta::KontoUKontnomPlanu:
        return QStringLiteral("Konto vezan za žiro račun %1 u kontnom planu (%2)")
            .arg(racun, tacno ? QStringLiteral("tačan zapis") : QStringLiteral("isti broj računa"));
    case Vrsta::KontoPoRacunu:
        // The number changes its meaning with tacno: when true it is the row's id, as in "red 12";
        // when false it is the count of agreeing rows, as in "3 reda".
        return tacno ? QStringLiteral("Naučeni konto za žiro račun %1, ista svrha (red %2)").arg(racun).arg(id)
                     : QStringLiteral("Naučeni konto za žiro račun %1, %2 reda sa istim kontom").arg(racun).arg(broj);
    case Vrsta::VlastitoPravilo:
        return tacno ? QStringLiteral("Naučeno pravilo %1, ista svrha").arg(id)
                     : QStringLiteral("Naučeno pravilo %1, najčešće potvrđeno").arg(id);
    case Vrsta::DrugeFirme:
        return QStringLiteral("Pravila drugih firmi: %1 se slažu").arg(broj);
    }
    return QString();
}

} // namespace vrk::banking
