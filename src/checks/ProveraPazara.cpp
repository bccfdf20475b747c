// A day's takings, once posted, stand for the walk-in customer's receipts
// of that day in that shop: what the till's closing summed from those
// receipts' lines is the takings' total ("Ukupno") that the posting
// carries to the ledger by rate.  A receipt added, changed or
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
        bool kasa = false; // the till has receipts of the day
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
    // The receipts of the day posted to stock that reach the ledger only
    // through the takings (the walk-in customer's, and any of a kind the
    // ledger does not take by itself), as the till's closing sums their
    // lines: a line's value to the cent less its discount to the cent.  A
    // named buyer's receipt the till posts on its own: the takings carry it
    // apart ("Racuni").
    k.upit(QStringLiteral("SELECT h.Objekat, h.Datum, SUM(round_he(COALESCE(s.Kolicina, 0) * COALESCE(s.Cena, 0), 2) - "
                          "round_he(COALESCE(s.Kolicina, 0) * COALESCE(s.Cena, 0) * COALESCE(s.Rabat, 0) / 100.0, 2)) "
                          "FROM Izlaz0 h JOIN Izlaz s ON s.Broj = h.Broj LEFT JOIN VrstePromena v ON v.Promena = "
                          "h.Promena WHERE h.Knjizeno <> 0 AND (TRIM(COALESCE(h.Partner, '')) = '0000' OR %1 OR "
                          "COALESCE(v.VrstaNaloga, 0) = 0 OR COALESCE(v.KFinansijsko, 0) = 0) GROUP BY h.Objekat, "
                          "h.Datum")
               .arg(k.podesavanja().knjiziPazar ? QStringLiteral("0 = 1") : QStringLiteral("h.Promena = 206")),
           {}, [&](const auto& q) {
               const auto it = dani.find({q.value(0).toString().trimmed(), KontekstProvere::dan(q.value(1))});
               if (it != dani.end()) {
                   it->racuni += KontekstProvere::iznos(q.value(2));
                   it->kasa = true;
               }
           });
    for (auto it = dani.cbegin(); it != dani.cend(); ++it) {
        // Takings typed by hand for a shop without a till have no receipts
        // to answer to.
        if (!it->kasa || !KontekstProvere::razlikuje(it->pazar, it->racuni))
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
