// A posted goods document of a type that goes to the ledger, with money in
// it, has its automatic order.  An inventory count goes into the goods
// ledger and the stock only.  A till sale to the walk-in customer "0000"
// writes no ledger line (the shop's takings carry it there), and the
// takings' own type posts only in the variant that books retail outputs at
// selling prices with their stock.  A transfer's output half has no order
// of its own: its receipt's order carries both locations, and so does the
// order of any transfer that names its paired half (a shop's return to the
// warehouse pairs a negative input with it).
#include "checks/KontrolaKnjiga.h"

namespace vrk::checks {

void proveraAutomatskihNaloga(const KontekstProvere& k, QVector<RazlikaKnjiga>& out)
{
    const bool pazarSeKnjizi = k.podesavanja().knjiziPazar;
    k.upit(QStringLiteral(
               "SELECT r.Protokol, r.Promena, r.Dokument, r.Partner, "
               "(SELECT COUNT(*) FROM Izlaz0 i WHERE i.Protokol = r.Protokol), r.Objekat FROM Robno r "
               "JOIN VrstePromena v ON v.Promena = r.Promena WHERE v.KFinansijsko <> 0 AND r.Protokol NOT IN "
               "(SELECT Protokol FROM Popis0 WHERE Protokol <> 0) "
               "AND EXISTS (SELECT 1 FROM RobnoStavke s WHERE s.Protokol = r.Protokol AND "
               "(COALESCE(s.IznosUlaz, 0) <> 0 "
               "OR COALESCE(s.IznosIzlaz, 0) <> 0 OR ((COALESCE(s.Ulaz, 0) <> 0 OR COALESCE(s.Izlaz, 0) <> 0) AND "
               "COALESCE(s.Cena, 0) <> 0))) AND NOT EXISTS (SELECT 1 FROM tPromet t WHERE t.Protokol = r.Protokol) "
               "AND NOT EXISTS (SELECT 1 FROM Promet p WHERE p.Protokol = r.Protokol) "
               "AND NOT EXISTS (SELECT 1 FROM Robno u WHERE u.Protokol1 = r.Protokol AND u.Protokol <> "
               "r.Protokol AND (u.Promena + 100 = r.Promena OR (EXISTS (SELECT 1 FROM VrstePromena w "
               "WHERE w.Promena = u.Promena AND w.Interni <> 0) AND (EXISTS (SELECT 1 FROM tPromet t2 "
               "WHERE t2.Protokol = u.Protokol) OR EXISTS (SELECT 1 FROM Promet p2 WHERE p2.Protokol = "
               "u.Protokol))))) ORDER BY r.Protokol"),
           {}, [&](const KontekstProvere::Red& q) {
               const int promena = q.value(1).toInt();
               const bool kasa = q.value(4).toInt() > 0;
               if (kasa && q.value(3).toString().trimmed() == QLatin1String("0000")) return;
               if (promena == 206 && !pazarSeKnjizi) return;
               RazlikaKnjiga r;
               r.knjiga = QStringLiteral("Robna dokumenta");
               r.protokol = q.value(0).toInt();
               r.promena = promena;
               r.dokument = q.value(2).toString().trimmed();
               r.partner = q.value(3).toString().trimmed();
               r.objekat = q.value(5).toString().trimmed();
               r.opis = QStringLiteral("Dokument %1 (vrsta %2, protokol %3) proknjižen je bez automatskog naloga")
                            .arg(r.dokument)
                            .arg(promena)
                            .arg(r.protokol);
               out.append(r);
           });
}

} // namespace vrk::checks
