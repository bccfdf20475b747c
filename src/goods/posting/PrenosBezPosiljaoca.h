#pragma once
// A costing that moves goods between two of the firm's locations names the
// other one in its header.  Without it the goods would come from nowhere:
// the receiving location's stock would grow and no location would give
// them up.  The header refuses it at its save and the posting refuses it
// again, with the same words, for a header saved before the rule.

#include <QtCore/QString>
#include <QtCore/QtGlobal>

namespace vrk::goods {

// The costing types whose header names the location the goods come from
// (or, for the receipt typed at the sender, 137, where they go).
inline bool imaDrugiObjekat(qint32 promena)
{
    switch (promena) {
    case 106: case 107: case 110: case 111: case 127: case 130: case 137:
        return true;
    default:
        return false;
    }
}

// The box is captioned "U Objekat" only for a 137.
inline QString porukaPrenosBezDrugogObjekta(qint32 promena, const QString& dokument = QString())
{
    const bool izObjekta = promena != 137;
    const QString polje = izObjekta ? QStringLiteral("Iz Objekta") : QStringLiteral("U Objekat");
    const QString smer = izObjekta ? QStringLiteral("iz kojeg") : QStringLiteral("u koji");
    const QString ko = dokument.trimmed().isEmpty() ? QStringLiteral("Dokument")
                                                    : QStringLiteral("Dokument ") + dokument.trimmed();
    return QStringLiteral("%1 nema upisan objekat %2 se roba prenosi. Upišite ga u polje \"%3\".")
        .arg(ko, smer, polje);
}

} // namespace vrk::goods
