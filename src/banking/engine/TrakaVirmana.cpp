/*
 * Assembles the strip in a single pass, so a line and its share of the total come from the same
 * item.
 */
#include "banking/engine/TrakaVirmana.h"

#include "platform/core/VbFormat.h"

namespace vrk::banking {

QString iznosNaTraci(Money iznos)
{
    return VbFormat::money(iznos, QStringLiteral("#,##0.00")).rightJustified(22, u' ');
}

QList<RedTrake> linijeTrake(const QString& nazivFirme, const QString& mestoFirme, const QDate& dan,
                            const QString& glavniRacun, const QList<StavkaTrake>& stavke)
{
    QList<RedTrake> r{{nazivFirme, false},
                      {mestoFirme, false},
                      {dan.toString(QStringLiteral("dd.MM.yyyy")), false},
                      {glavniRacun, true},
                      {QStringLiteral(" "), false}};
    Money ukupno;
    for (const StavkaTrake& s : stavke) {
        // A skipped item gives neither a line nor a sum, so the total matches the lines above it.
        // With nothing marked the strip still ends in the rule and a zero total.
        if (s.ok.isNull() || !s.ok.toBool())
            continue;
        r << RedTrake{iznosNaTraci(s.iznos), false};
        ukupno += s.iznos;
    }
    r << RedTrake{QString(22, u'='), false} << RedTrake{iznosNaTraci(ukupno), true};
    return r;
}

} // namespace vrk::banking
