/*
 * Turns the numeric kind into a filled VrstaPopisa, from which the rights key, caption and number
 * label are then derived.
 */
#include "goods/count/VrstaPopisa.h"

namespace vrk::goods {

VrstaPopisa vrstaPopisa(int promena)
{
    VrstaPopisa v;
    v.promena = promena;
    switch (promena) {
    case 0:
    case 100:
    case 104: v.popis = true; v.tabela = QStringLiteral("Popis"); v.tipObjekta = 3; break;
    case 120:
    case 124:
    case 223: v.popis = true; v.tabela = QStringLiteral("Popis"); v.tipObjekta = 2; break;
    case 123: v.tabela = QStringLiteral("Nivel"); v.tipObjekta = 2; break;
    case 103: v.tabela = QStringLiteral("NivelMP"); v.tipObjekta = 3; break;
    // An unknown number keeps its promena but leaves tabela empty, so poznata() is false and
    // kljucPrava() is empty.
    default: break;
    }
    return v;
}

QString VrstaPopisa::kljucPrava() const
{
    // The key follows the table and location type, not the number: 0, 100 and 104 share "MP
    // Popis", while 120, 124 and 223 share "VP Popis".
    if (tabela == QLatin1String("Popis"))
        return tipObjekta == 3 ? QStringLiteral("MP Popis") : QStringLiteral("VP Popis");
    if (tabela == QLatin1String("Nivel"))
        return QStringLiteral("VP Nivel");
    if (tabela == QLatin1String("NivelMP"))
        return QStringLiteral("MP Nivel");
    return {};
}

QString VrstaPopisa::naslov() const
{
    return popis ? QStringLiteral("Popis") : QStringLiteral("Nivelacije");
}

QString VrstaPopisa::natpisBroja() const
{
    return popis ? QStringLiteral("Broj popisa") : QStringLiteral("Broj nivelacije");
}

} // namespace vrk::goods
