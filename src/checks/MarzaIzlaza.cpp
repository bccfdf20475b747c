// The margin that goods leaving a warehouse kept at selling prices take off
// its margin account: each output that reaches the ledger takes its goods
// off the stock at their selling value and their cost at their purchase
// value, and the margin between the two off the margin account, rounded per
// document as its posting rounds them.  A transfer's pair is its transfer's
// (the margin check counts it with the transfer); a count stays in the
// goods ledger; a document waiting for its order is not on the account yet.
#include "checks/KontrolaKnjiga.h"

#include <QtCore/QSet>

namespace vrk::checks {

QMap<QString, Money> marzaIzlaza(const KontekstProvere& k)
{
    QSet<qint32> bezNaloga;
    for (const DokumentBezNaloga& d : k.dokumentiBezNaloga())
        bezNaloga.insert(d.protokol);
    QMap<QString, Money> out;
    k.upit(QStringLiteral(
               "SELECT s.Protokol, s.Objekat, CASE WHEN round_he(SUM(COALESCE(s.IznosIzlaz, 0)), 2) <> 0 THEN "
               "round_he(SUM(COALESCE(s.IznosIzlaz, 0)), 2) ELSE round_he(SUM(COALESCE(s.Izlaz, 0) * "
               "COALESCE(s.Cena, 0)), 2) END - round_he(SUM(COALESCE(s.Izlaz, 0) * COALESCE(s.NabCena, 0)), 2) "
               "FROM RobnoStavke s JOIN Robno r ON r.Protokol = s.Protokol JOIN VrstePromena v ON v.Promena = "
               "r.Promena WHERE v.UI = 'I' AND COALESCE(v.KFinansijsko, 0) <> 0 AND COALESCE(v.VrstaNaloga, 0) <> 0 "
               "AND r.Promena >= 200 AND r.Protokol NOT IN (SELECT Protokol1 FROM Robno WHERE Protokol1 <> 0 AND "
               "Protokol1 <> Protokol) AND r.Protokol NOT IN (SELECT Protokol FROM Popis0 WHERE Protokol <> 0) "
               "GROUP BY s.Protokol, s.Objekat"),
           {}, [&](const KontekstProvere::Red& q) {
               if (bezNaloga.contains(q.value(0).toInt()))
                   return;
               out[q.value(1).toString().trimmed().toUpper()] += KontekstProvere::iznos(q.value(2));
           });
    return out;
}

} // namespace vrk::checks
