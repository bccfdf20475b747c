#pragma once
// A document that moves goods between two of the firm's locations names the
// other one in its header.  Without it the goods would come from nowhere
// (the receiving location's stock would grow and no location would give
// them up) or go nowhere (a delivery note to a shop that names no shop
// would take them off the stock onto an expense).  The header refuses it
// at its save and the posting refuses it again, with the same words, for a
// header saved before the rule.  Write-offs and internal outputs to an
// expense name no other location and are not among these types.

#include <QtCore/QString>
#include <QtCore/QtGlobal>

namespace vrk::goods {

// The types whose header names the location the goods come from (the
// transfer costings, and the internal receipt 133 of the goods documents)
// or, for the receipt typed at the sender (137) and the outputs that send
// goods to another location (the delivery notes 207, 210, 227, the output
// into another location 233 and the material delivery note 247), where
// they go.
inline bool imaDrugiObjekat(qint32 promena)
{
    switch (promena) {
    case 106: case 107: case 110: case 111: case 127: case 130: case 133: case 137:
    case 207: case 210: case 227: case 233: case 247:
        return true;
    default:
        return false;
    }
}

// Whether the other location of a transfer is where its goods go.  The box
// is captioned "Iz Objekta" for every input but the 137, yet a 111 typed at
// the shop that gives the goods names there the warehouse that takes them.
inline bool drugiObjekatPrimaRobu(qint32 promena, bool izProdavnice)
{
    return promena >= 200 || promena == 137 || (promena == 111 && izProdavnice);
}

// The box is captioned "Iz Objekta" for an input, "U Objekat" for the 137
// and for an output; `izProdavnice`: the document's own location is a shop.
inline QString porukaPrenosBezDrugogObjekta(qint32 promena, const QString& dokument = QString(),
                                            bool izProdavnice = false)
{
    const bool izObjekta = promena < 200 && promena != 137;
    const QString polje = izObjekta ? QStringLiteral("Iz Objekta") : QStringLiteral("U Objekat");
    const QString smer = drugiObjekatPrimaRobu(promena, izProdavnice) ? QStringLiteral("u koji") : QStringLiteral("iz kojeg");
    const QString ko = dokument.trimmed().isEmpty() ? QStringLiteral("Dokument")
                                                    : QStringLiteral("Dokument ") + dokument.trimmed();
    return QStringLiteral("%1 nema upisan objekat %2 se roba prenosi. Upišite ga u polje \"%3\".")
        .arg(ko, smer, polje);
}

} // namespace vrk::goods
