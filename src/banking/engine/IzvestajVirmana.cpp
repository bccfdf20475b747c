/*
 * Picks the report, definition file and page measures for printing payment orders. Margins become
 * measure texts first, and the twips are read back from those texts, so both forms agree.
 */
#include "banking/engine/IzvestajVirmana.h"

#include "db/Money.h"
#include "db/SqlLiterals.h"

#include <cmath>

namespace vrk::banking {

QString meraMm(float mm)
{
    const auto m = Money::fromDouble(double(mm));
    return MojModul::SqlIznos(m) + QStringLiteral("mm");
}

double twipsMere(const QString& mera)
{
    QString t = mera.trimmed();
    if (t.endsWith(QLatin1String("mm"), Qt::CaseInsensitive))
        t.chop(2);
    bool ok = false;
    const double mm = t.toDouble(&ok);
    // 10 mm gives 566.93, rounded to 567 twips; text that is no number gives 0.
    return ok ? std::round(mm * 1440.0 / 25.4) : 0.0;
}

StranaVirmana stranaVirmana(bool pojedinacni, int velicina, float leva, float vrh, bool lomre)
{
    StranaVirmana s;
    if (pojedinacni)
        s.izvestaj = QStringLiteral("Virmani");
    else if (velicina == 2)
        s.izvestaj = QStringLiteral("VirmaniLaser");
    else if (velicina == 3)
        s.izvestaj = QStringLiteral("VirmaniLaserA4");
    else if (velicina == 0)
        s.izvestaj = QStringLiteral("Virman");
    else
        s.izvestaj = QStringLiteral("Virmani1");
    s.xmlFajl = lomre ? QStringLiteral("Plata.xml") : QStringLiteral("Finansijsko.xml");
    // The single-sheet option changes only the report name; the measures below still follow
    // velicina.
    s.svojaVelicina = velicina != 2;
    s.levaMera = meraMm(leva);
    s.vrhMera = meraMm(vrh);
    s.leva = twipsMere(s.levaMera);
    s.vrh = twipsMere(s.vrhMera);
    if (velicina == 0) {
        s.visina = true;
        s.donja = 567;
        s.visinaStrane = 5760;
        // The detail takes what the margins leave, less 15 twips: a 16 mm top margin is 907, so
        // 5760 - (907 + 567) - 15 = 4271.
        s.detalj = 5760 - (s.vrh + s.donja) - 15;
    } else if (velicina == 1) {
        s.visina = true;
        s.donja = 0;
        s.detalj = 5754;
        s.visinaStrane = 17280;
    }
    return s;
}

} // namespace vrk::banking
