#pragma once
// Printing payment orders through a report: which report fits the paper,
// the definition file, and the page handed to the report window.

#include <QtCore/QString>

namespace vrk::banking {

struct StranaVirmana
{
    QString izvestaj;           // "Virmani", "VirmaniLaser", ...
    QString xmlFajl;            // "Finansijsko.xml", or "Plata.xml" for the payroll edition
    QString levaMera, vrhMera;  // the margins as measure texts ("12.5000mm")
    double leva = 0, vrh = 0;   // the same in twips
    bool svojaVelicina = false; // paper size 256 and page width 11520
    bool visina = false;        // the bottom margin, detail and page height below apply
    double donja = 0, detalj = 0, visinaStrane = 0;
};

// A margin in millimetres as the measure text: four decimals with a point,
// "0" for zero, then "mm".
QString meraMm(float mm);
// A measure text in millimetres as whole twips (16mm: 907).
double twipsMere(const QString& mera);

// pojedinacni: single sheets; velicina: the size option 0-3.
StranaVirmana stranaVirmana(bool pojedinacni, int velicina, float leva, float vrh, bool lomre);

} // namespace vrk::banking
