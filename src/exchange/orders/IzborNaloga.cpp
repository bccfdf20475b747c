/*
 * Turns a selection into an SQL condition and parses the typed list of kinds it may hold. Each
 * placeholder is added together with its value, so a caller must bind the values in the order they
 * were appended.
 */
#include "exchange/orders/IzborNaloga.h"

#include <QtCore/QStringList>

namespace vrk::exchange {

QString IzborNaloga::uslov(QVariantList& vrijednosti, bool saVrstama) const
{
    QStringList d;
    if (poBroju()) {
        d << QStringLiteral("Nalog >= ?") << QStringLiteral("Nalog <= ?");
        vrijednosti << odBroja << doBroja;
    } else {
        d << QStringLiteral("DatumNaloga >= ?");
        vrijednosti << odDatuma;
        const QDate kraj = doDatuma.isValid() ? doDatuma : odDatuma;
        // With 31 March as the last day, the copy asks for < 1 April and the send for <= 31 March.
        if (doKrajaDana) {
            d << QStringLiteral("DatumNaloga < ?");
            vrijednosti << kraj.addDays(1);
        } else {
            d << QStringLiteral("DatumNaloga <= ?");
            vrijednosti << kraj;
        }
    }
    if (saVrstama && !vrste.isEmpty()) {
        QStringList z;
        for (int v : vrste) {
            z << QStringLiteral("?");
            vrijednosti << v;
        }
        d << QStringLiteral("Vrsta IN (%1)").arg(z.join(QStringLiteral(", ")));
    }
    return d.join(QStringLiteral(" AND "));
}

std::optional<QList<int>> procitajVrste(const QString& tekst, QString* pogresno)
{
    QList<int> r;
    if (tekst.trimmed().isEmpty())
        return r;
    for (const QString& dio : tekst.split(u',')) {
        // Empty items fail too: "10,,11" returns nullopt with an empty pogresno.
        bool ok = false;
        const int v = dio.trimmed().toInt(&ok);
        if (!ok) {
            if (pogresno)
                *pogresno = dio.trimmed();
            return std::nullopt;
        }
        r << v;
    }
    return r;
}

} // namespace vrk::exchange
