/*
 * Looks up one item code in Artikli and words the message for the codes that were not found. The
 * writer of the lines asks for each code, gathers the missing ones and passes them on together.
 */
#include "commercial/editor/ArtikliStavki.h"

#include "platform/ado/Connection.h"

#include <QtCore/QStringList>
#include <QtCore/QVariant>

namespace vrk::commercial {

bool artikalPostoji(ado::Connection& con, qint32 sifra, bool* ok)
{
    const QVariant n = con.scalar(QStringLiteral("SELECT COUNT(*) FROM Artikli WHERE Sifra = ?"), {sifra});
    // A count gives a row even for no match, so an invalid value means that the read failed. The
    // result is then false as well, and only *ok tells this from a missing item.
    if (ok)
        *ok = n.isValid();
    return n.toInt() > 0;
}

QString porukaNepostojecihArtikala(const QList<qint32>& sifre)
{
    // No missing codes give an empty text, so a caller can test the text itself before showing it.
    if (sifre.isEmpty())
        return {};
    if (sifre.size() == 1)
        return QStringLiteral("Artikal sa šifrom %1 ne postoji u šifarniku artikala; ta stavka nije upisana.")
            .arg(sifre.first());
    QStringList t;
    for (qint32 s : sifre)
        t << QString::number(s);
    return QStringLiteral("Artikli sa šiframa %1 ne postoje u šifarniku artikala; te stavke nisu upisane.")
        .arg(t.join(QStringLiteral(", ")));
}

} // namespace vrk::commercial
