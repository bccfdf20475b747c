// Each journal's vouchers make its totals, and the posted journals of a
// cash desk make the balance of its account (the desk's own code).
#include "checks/KontrolaKnjiga.h"

namespace vrk::checks {

// Two independent comparisons: first every journal against its own vouchers, posted or not, then
// each desk's posted journals against the ledger.
void proveraBlagajni(const KontekstProvere& k, QVector<RazlikaKnjiga>& out)
{
    using K = KontekstProvere;
    k.upit(QStringLiteral("SELECT h.Blagajna, h.Dnevnik, h.PrometUplata, h.PrometIsplata, "
                          "(SELECT SUM(b.Uplata) FROM Blagajne b WHERE b.Broj = h.Broj), "
                          "(SELECT SUM(b.Isplata) FROM Blagajne b WHERE b.Broj = h.Broj) FROM Blagajne0 h "
                          "ORDER BY h.Blagajna, h.Dnevnik"),
           {}, [&](const K::Red& q) {
               // SUM over no vouchers gives Null, which iznos reads as zero, so a journal with
               // totals but no vouchers is reported.
               const Money u = K::iznos(q.value(2)), i = K::iznos(q.value(3)), su = K::iznos(q.value(4)),
                           si = K::iznos(q.value(5));
               const bool uplate = K::razlikuje(u, su);
               if (!uplate && !K::razlikuje(i, si)) return;
               RazlikaKnjiga r;
               r.knjiga = QStringLiteral("Blagajna");
               r.konto = q.value(0).toString().trimmed();
               r.dokument = q.value(1).toString();
               // One row per journal, even when both sides differ: the receipts' pair goes into
               // the fields first. With totals 500/200 and vouchers 500/180 the receipts agree, so
               // the row holds 200 and 180; the sentence shows all four figures.
               r.prvi = uplate ? u : i;
               r.drugi = uplate ? su : si;
               r.opis = QStringLiteral("Dnevnik blagajne %1/%2: zbirovi %3/%4, isprave %5/%6")
                            .arg(r.konto, r.dokument, K::novac(u), K::novac(i), K::novac(su), K::novac(si));
               out.append(r);
           });
    // The desk's account in each line table through its index.
    k.upit(k.naUTabeli(QStringLiteral("SELECT h.Blagajna, SUM(h.PrometUplata - h.PrometIsplata), COALESCE((SELECT "
                                      "SUM(l.Duguje - l.Potrazuje) FROM tPromet l WHERE l.Konto = h.Blagajna), 0) + "
                                      "COALESCE((SELECT SUM(l.Duguje - l.Potrazuje) FROM {L} l WHERE l.Konto = "
                                      "h.Blagajna), 0) FROM Blagajne0 h WHERE h.Knjizeno <> 0 GROUP BY h.Blagajna "
                                      "ORDER BY h.Blagajna"),
                       QStringLiteral("Promet")),
           {}, [&](const K::Red& q) {
               // Both line tables are summed in one statement, the waiting lines by name and the
               // booked ones through {L}, so the journals are counted once. Journals of 500 - 200
               // and 100 - 50 make 350, which agrees with 300 booked plus 50 waiting. A desk
               // without a posted journal gives no row here.
               const Money dnevnici = K::iznos(q.value(1)), konto = K::iznos(q.value(2));
               if (!K::razlikuje(dnevnici, konto)) return;
               RazlikaKnjiga r;
               r.knjiga = QStringLiteral("Blagajna");
               r.konto = q.value(0).toString().trimmed();
               r.prvi = dnevnici;
               r.drugi = konto;
               r.opis = QStringLiteral("Blagajna %1: dnevnici %2, konto %3")
                            .arg(r.konto, K::novac(dnevnici), K::novac(konto));
               out.append(r);
           });
}

} // namespace vrk::checks
