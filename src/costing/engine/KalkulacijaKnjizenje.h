#pragma once
// What a costing posting reads once at its start and every step uses: the
// header's values, the purchase value of the lines by VAT band and the key
// the posting writes under.

#include "costing/engine/Kalkulacija.h"

namespace vrk::costing {

struct Kalkulacija::Knjizenje
{
    QString objekat, uObjekat, dokument, partner, brFakture, fakturaZtr, ikof;
    QDate datum, datumFakture, dospece;  // no due date: a null date
    bool ceneFazno = false;
    qint32 protokol = 0;   // the header's key
    qint32 promena = 0;
    Money iznos, iznosPdv, stopaPdv, iznosPdv2, stopaPdv2, iznosPdv3, stopaPdv3;
    int tipkPdv = 0, tipuPdv = 0;
    // Purchase value without input VAT by the rate of the line's tariff.
    Money osnovicaNula, osnovicaNs, osnovicaSs, osnovicaOs;
    qint32 lProtokol = 0;        // the key everything is written under
    qint32 protokolPrenosa = 0;  // the transfer counterpart's key
    bool trgKnjigaNova = false;  // the costing had no trade-book row before
};

} // namespace vrk::costing
