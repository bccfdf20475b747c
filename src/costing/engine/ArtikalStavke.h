#pragma once
// An article accepted for a costing line fills the line: the engine loads
// it (name, unit, tariff, first prices, stocks), and the line takes its
// tariff and rates, its input-VAT rate from the header, its prices, and for
// transfers, returns and write-offs the quantity and the purchase price
// that stock gives.

#include "costing/engine/StopaUlaznogPdv.h"

#include <QtCore/QString>
#include <QtCore/QVariant>

namespace vrk::costing {

class CelijeStavke;
class Kalkulacija;
struct UsloviStavke;

// What the header and the form hold for the line.
struct ZaglavljeArtikla
{
    QString Objekat;          // the costing's location
    StopeZaglavlja stope;
    QVariant Knjizeno;        // null: neither posted nor unposted
    QString objekatPrenosa;   // the location typed as the other side of the transfer
    bool imaRed = true;       // the lines stand on a row
};

struct PrihvacenArtikal
{
    double pakovanje = 0;        // pack size proposed as a transfer's quantity
    QString status;              // for the status panel; empty: none
    bool zvuk = false;           // nothing in stock: the user is warned with a beep
    bool podnozjeKolicine = false;
    QString kolicinaPodnozje;    // the quantity footer, when podnozjeKolicine
};

// kucano: the code as typed.  The engine's article object stands on the
// article accepted.
PrihvacenArtikal PopuniStavkuArtikla(Kalkulacija& k, CelijeStavke& c, const UsloviStavke& u,
                                     const ZaglavljeArtikla& z, const QString& kucano);

} // namespace vrk::costing
