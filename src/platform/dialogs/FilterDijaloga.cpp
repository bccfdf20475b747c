#include "platform/dialogs/FilterDijaloga.h"

#include <QtCore/QStringList>

namespace vrk {

QString qtFilterDijaloga(const QString& filter)
{
    if (!filter.contains(u'|'))
        return filter;
    const QStringList delovi = filter.split(u'|');
    QStringList filteri;
    for (qsizetype i = 0; i < delovi.size(); i += 2) {
        QString natpis = delovi.at(i).trimmed();
        if (i + 1 >= delovi.size()) {
            // A caption without patterns: Qt reads it as its own pattern list.
            if (!natpis.isEmpty())
                filteri << natpis;
            break;
        }
        QStringList obrasci;
        for (const QString& o : delovi.at(i + 1).split(u';'))
            if (!o.trimmed().isEmpty())
                obrasci << o.trimmed();
        // The dialog takes the patterns from the caption's last parentheses,
        // separated by spaces: the caption's own list gives way to them.
        // A caption's own words in parentheses ("(PIB 12345)") stay.
        if (natpis.endsWith(u')')) {
            const qsizetype otvorena = natpis.lastIndexOf(u'(');
            if (otvorena >= 0 && natpis.indexOf(u'*', otvorena) >= 0)
                natpis = natpis.left(otvorena).trimmed();
        }
        const QString lista = obrasci.isEmpty() ? QStringLiteral("*") : obrasci.join(u' ');
        filteri << (natpis.isEmpty() ? lista : natpis) + QStringLiteral(" (") + lista + u')';
    }
    return filteri.join(QStringLiteral(";;"));
}

} // namespace vrk
