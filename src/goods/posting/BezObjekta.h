#pragma once
// Stock rows of no location belong to no warehouse: every posting that
// writes them refuses such a document first, with the same words.

#include <QtCore/QString>
#include <QtCore/QVariant>

namespace vrk::goods {

// Whether a header's location, as read (Null, empty or blanks), names none.
inline bool bezObjekta(const QVariant& objekat) { return objekat.isNull() || objekat.toString().trimmed().isEmpty(); }

inline QString porukaBezObjekta(const QString& dokument)
{
    return QStringLiteral("Dokument ") + dokument
           + QStringLiteral(" nema upisan objekat i ne može se proknjižiti u robno knjigovodstvo. "
                            "Upišite objekat u zaglavlje dokumenta.");
}

} // namespace vrk::goods
