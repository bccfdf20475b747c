#pragma once
// What sets the three layouts of the VAT return window apart, as data: the
// window caption, the amount boxes and their lines, the buttons, the boxes
// whose leaving recomputes the totals and the sum of the output VAT, and the
// behaviours only the newer layouts have.

#include "vat/prijava/PdvObrTabela.h"

#include <QtCore/QList>
#include <QtCore/QMap>
#include <QtCore/QSet>
#include <QtCore/QString>
#include <QtCore/QStringList>

#include <array>

namespace vrk::vat {

// One line of the amounts panel: a heading (no box) or a caption with one
// box, or two (output side left, input side right).
struct RedObrasca
{
    QString natpis;
    int levo = -1;
    int desno = -1;
    // The number the return prints beside the line (0 for a heading).
    int broj = 0;
};

struct IzgledObrasca
{
    IzgledPrijave izgled = IzgledPrijave::Od2025;
    QString naslov;
    // txtPolje index -> column.
    QMap<int, QString> kolone;
    QList<RedObrasca> redovi;
    // Boxes whose leaving recomputes the totals.
    QSet<int> okidaci;
    // The columns summed into Polje18.
    QStringList izlazniPdv;
    // Polje20 rounded like the other operands (the newer layouts) or taken
    // as stored (before 2006).
    bool zaokruziPolje20 = true;
    // Buttons 0 to 7 the layout has.
    std::array<bool, 8> dugmad{};
    // The newer layouts: lock, audit stamps, month with two digits, the
    // invoice-date box, the year preset, the computation saves.
    bool novije = true;
    // The 2025 layout re-reads its rows before it posts.
    bool ponovoCitaPreKnjizenja = false;

    static const IzgledObrasca& za(IzgledPrijave izgled);
    // The form line number of a column (the credit line of 2025 is 29).
    int brojLinije(const QString& kolona) const;
};

} // namespace vrk::vat
