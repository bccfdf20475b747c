#pragma once
// The kinds of documents the count and levelling editor keeps: counts in
// Popis0/Popis, wholesale levellings in Nivel0/Nivel, retail ones in
// NivelMP0/NivelMP.  The kind fixes the tables, the type of location
// offered and the rights key; nothing else names a table.

#include <QtCore/QString>

namespace vrk::goods {

struct VrstaPopisa
{
    int promena = -1;
    bool popis = false;     // a count (else a levelling)
    QString tabela;         // the line table; the header is tabela + "0"; empty: unknown kind
    int tipObjekta = 0;     // 3 shops, 2 warehouses, 0 none

    bool poznata() const { return !tabela.isEmpty(); }
    QString zaglavlje() const { return tabela + QLatin1Char('0'); }
    // Opening-stock counts carry no book side.
    bool pocetnoStanje() const { return promena == 100 || promena == 120; }
    // The rights key of the kind's documents ("MP Popis" ...), empty for an unknown kind.
    QString kljucPrava() const;
    QString naslov() const;        // the window's caption
    QString natpisBroja() const;   // the label of the number box
};

VrstaPopisa vrstaPopisa(int promena);

} // namespace vrk::goods
