/*
 * Looks a location code up in table Objekat and answers yes or no; every refusal goes through one
 * local function, so the message and the false result stay together.
 */
#include "master/locations/ProveraObjekta.h"

#include "platform/ado/Connection.h"

#include <QtSql/QSqlQuery>

namespace vrk::master {

QString porukaNepostojecegObjekta(const QString& sifra)
{
    return QStringLiteral("Objekat %1 ne postoji u šifarniku objekata.").arg(sifra);
}

bool proveriObjekat(ado::Connection& con, const QString& sifra, QString* poruka, QString* sifraUBazi)
{
    auto odbij = [&](const QString& tekst) {
        if (poruka)
            *poruka = tekst;
        return false;
    };
    const QString trazena = sifra.trimmed();
    if (trazena.isEmpty())
        return odbij(porukaNepostojecegObjekta(trazena));
    QSqlQuery q;
    // Both sides are compared in capitals, so " m01 " finds a row stored as M01. An unreadable
    // table is told apart from an unknown code by its message only.
    if (!con.select(q, QStringLiteral("SELECT Objekat FROM Objekat WHERE UPPER(Objekat) = ?"), {trazena.toUpper()}))
        return odbij(con.lastErrorText().isEmpty() ? QStringLiteral("Šifarnik objekata nije pročitan.")
                                                   : con.lastErrorText());
    if (!q.next())
        return odbij(porukaNepostojecegObjekta(trazena));
    if (sifraUBazi)
        *sifraUBazi = q.value(0).toString().trimmed();
    return true;
}

} // namespace vrk::master
