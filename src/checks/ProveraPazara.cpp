// A day's takings, once posted, stand for the till's receipts of that day
// in that shop: what the till's closing summed from the receipts' lines is
// what the takings carried to the ledger.  A receipt added, changed or
// cancelled after the takings were posted leaves the two apart.
#include "checks/KontrolaKnjiga.h"

#include <QtCore/QMap>

namespace vrk::checks {

void proveraPazara(const KontekstProvere& k, QVector<RazlikaKnjiga>& out)
{
    // The posted takings per shop and day (every till of the shop together).
    struct Dan
    {
        Money pazar, racuni;
    };
    QMap<QPair<QString, QDate>, Dan> dani;
    k.upit(QStringLiteral("SELECT Objekat, Datum, SUM(Ukupno) FROM Pazari WHERE COALESCE(Protokol, 0) <> 0 "
                          "GROUP BY Objekat, Datum ORDER BY Objekat, Datum"),
           {}, [&](const auto& q) {
               dani[{q.value(0).toString().trimmed(), KontekstProvere::dan(q.value(1))}].pazar +=
                   KontekstProvere::iznos(q.value(2));
           });
    if (dani.isEmpty())
        return;
    // The receipts posted to stock, by shop and day, as the till's closing
    // sums their lines.
    k.upit(QStringLiteral("SELECT h.Objekat, h.Datum, SUM(s.Iznos) FROM Izlaz0 h JOIN Izlaz s ON s.Broj = h.Broj "
                          "WHERE h.Knjizeno <> 0 GROUP BY h.Objekat, h.Datum"),
           {}, [&](const auto& q) {
               const auto it = dani.find({q.value(0).toString().trimmed(), KontekstProvere::dan(q.value(1))});
               if (it != dani.end())
                   it->racuni += KontekstProvere::iznos(q.value(2));
           });
    for (auto it = dani.cbegin(); it != dani.cend(); ++it) {
        if (!KontekstProvere::razlikuje(it->pazar, it->racuni))
            continue;
        RazlikaKnjiga r;
        r.knjiga = QStringLiteral("Pazari");
        r.objekat = it.key().first;
        r.mesec = it.key().second.toString(QStringLiteral("yyyy-MM"));
        r.dokument = it.key().second.toString(QStringLiteral("dd.MM.yyyy"));
        r.prvi = it->pazar;
        r.drugi = it->racuni;
        r.opis = QStringLiteral("Pazar objekta %1 za %2: proknjižen %3, računi kase %4")
                     .arg(r.objekat, r.dokument, KontekstProvere::novac(it->pazar), KontekstProvere::novac(it->racuni));
        out.append(r);
    }
}

} // namespace vrk::checks
