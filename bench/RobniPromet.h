// A seeded year of goods ledger documents for the benchmarks that read
// stock: inputs (type 125) and outputs (225) in turn over the locations,
// each of a run of items at random quantities and prices, written many
// rows to a statement in the caller's transaction; and the stock table
// those lines give.
#pragma once

#include "platform/ado/Connection.h"

#include <QtCore/QDate>
#include <QtCore/QRandomGenerator>
#include <QtCore/QStringList>

namespace vrk::bench {

struct RobniPromet
{
    int dokumenata = 0;
    int stavki = 0;
    int artikala = 0;
    QStringList objekti;   // document p goes to objekti[p % size]
    int dobavljaca = 0;    // > 0: each document has a partner "0001" ...
};

// The rows given as one multi-row insert; the list is emptied.
inline bool upisiRedove(ado::Connection& c, const QString& glava, QStringList& redovi)
{
    if (redovi.isEmpty())
        return true;
    const bool ok = c.execute(glava + QStringLiteral(" VALUES (") + redovi.join(QStringLiteral("), (")) + u')');
    redovi.clear();
    return ok;
}

// Documents 1 ... dokumenata of 2024, their protocol and number alike.
inline bool upisiRobniPromet(ado::Connection& c, QRandomGenerator& g, const RobniPromet& p)
{
    QStringList glave, stavke;
    const QString glavaRobno =
        p.dobavljaca > 0 ? QStringLiteral("INSERT INTO Robno (Protokol, Broj, Promena, Objekat, Partner, Datum)")
                         : QStringLiteral("INSERT INTO Robno (Protokol, Broj, Promena, Objekat, Datum)");
    const QString glavaStavke = QStringLiteral(
        "INSERT INTO RobnoStavke (Protokol, RedBroj, Objekat, Sifra, Ulaz, Izlaz, Cena, ProdCena, NabCena)");
    for (int d = 1; d <= p.dokumenata; ++d) {
        const QString obj = p.objekti[d % p.objekti.size()];
        const bool ulaz = g.bounded(3) != 0;
        const QString partner = p.dobavljaca > 0
                                    ? QStringLiteral("'%1', ").arg(1 + int(g.bounded(p.dobavljaca)), 4, 10, QLatin1Char('0'))
                                    : QString();
        glave << QStringLiteral("%1, %1, %2, '%3', %4'%5'")
                     .arg(d)
                     .arg(ulaz ? 125 : 225)
                     .arg(obj, partner, QDate(2024, 1, 1).addDays(d % 360).toString(Qt::ISODate));
        const int start = int(g.bounded(p.artikala));
        for (int l = 1; l <= p.stavki; ++l) {
            const int q = 1 + int(g.bounded(20));
            const int centi = 100 + int(g.bounded(5000));
            stavke << QStringLiteral("%1, %2, '%3', %4, %5, %6, %7, %7, %8")
                          .arg(d)
                          .arg(l)
                          .arg(obj)
                          .arg(1 + (start + l * 13) % p.artikala)
                          .arg(ulaz ? q : 0)
                          .arg(ulaz ? 0 : q)
                          .arg(QString::number(centi / 100.0, 'f', 2))
                          .arg(QString::number(centi / 130.0, 'f', 4));
        }
        if (stavke.size() >= 400 && (!upisiRedove(c, glavaRobno, glave) || !upisiRedove(c, glavaStavke, stavke)))
            return false;
    }
    return upisiRedove(c, glavaRobno, glave) && upisiRedove(c, glavaStavke, stavke);
}

// The stock the ledger lines give, one row per location and item.
inline bool upisiStanjeIzPrometa(ado::Connection& c)
{
    return c.execute(QStringLiteral("INSERT INTO Stanje (Objekat, Sifra, Zalihe, Rezervacija, Cena, NabCena, MPCena) "
                                    "SELECT r.Objekat, rs.Sifra, SUM(rs.Ulaz - rs.Izlaz), 0, MAX(rs.Cena), MAX(rs.NabCena), 0 "
                                    "FROM RobnoStavke rs INNER JOIN Robno r ON r.Protokol = rs.Protokol "
                                    "GROUP BY r.Objekat, rs.Sifra"));
}

} // namespace vrk::bench
