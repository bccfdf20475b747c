// The ledger's orders: every order, automatic or booked, debits what it
// credits; each automatic order's header says what its lines hold.
#include "checks/KontrolaKnjiga.h"

namespace vrk::checks {

// Works from the per-order debit and credit sums that zbiroviNaloga gives for a table, so a
// finding names the order and its two totals, not the line that upsets them.
void proveraNalogaURavnotezi(const KontekstProvere& k, QVector<RazlikaKnjiga>& out)
{
    // Automatic orders in tPromet are gone through before the booked ones in Promet, so their
    // findings come first in out.
    for (const bool automatski : {true, false}) {
        const QString tabela = automatski ? QStringLiteral("tPromet") : QStringLiteral("Promet");
        const auto& zbirovi = k.zbiroviNaloga(tabela);
        for (auto it = zbirovi.cbegin(); it != zbirovi.cend(); ++it) {
            const Money d = it->duguje, p = it->potrazuje;
            if (!KontekstProvere::razlikuje(d, p)) continue;
            RazlikaKnjiga r;
            r.knjiga = automatski ? QStringLiteral("Automatski nalozi") : QStringLiteral("Nalozi");
            r.nalog = it.key();
            r.prvi = d;
            r.drugi = p;
            r.opis = QStringLiteral("%1 %2: duguje %3, potražuje %4")
                         .arg(automatski ? QStringLiteral("Automatski nalog") : QStringLiteral("Nalog"), r.nalog,
                              KontekstProvere::novac(d), KontekstProvere::novac(p));
            out.append(r);
        }
    }
}

// The totals to the cent and the line count: a header still without lines
// holds none.
void proveraZaglavljaAutomatskihNaloga(const KontekstProvere& k, QVector<RazlikaKnjiga>& out)
{
    // The lines are counted and summed in subqueries, not joined, so a header without lines still
    // comes back, with a count of 0 and NULL sums. The walk starts from the headers: lines whose
    // order has no header do not show up here.
    k.upit(QStringLiteral("SELECT h.Nalog, h.UkupnoDuguje, h.UkupnoPotrazuje, h.Stavki, "
                          "(SELECT COUNT(*) FROM tPromet l WHERE l.Nalog = h.Nalog), "
                          "(SELECT SUM(l.Duguje) FROM tPromet l WHERE l.Nalog = h.Nalog), "
                          "(SELECT SUM(l.Potrazuje) FROM tPromet l WHERE l.Nalog = h.Nalog) FROM tPrometBr h "
                          "ORDER BY h.Nalog"),
           {}, [&](const KontekstProvere::Red& q) {
               const Money hd = KontekstProvere::iznos(q.value(1)), hp = KontekstProvere::iznos(q.value(2)),
                           ld = KontekstProvere::iznos(q.value(5)), lp = KontekstProvere::iznos(q.value(6));
               // A NULL Stavki reads as 0, which agrees with a header that has no lines.
               const int hs = q.value(3).toInt(), ls = q.value(4).toInt();
               const bool duguje = KontekstProvere::razlikuje(hd, ld);
               const bool potrazuje = KontekstProvere::razlikuje(hp, lp);
               if (!duguje && !potrazuje && hs == ls) return;
               RazlikaKnjiga r;
               r.knjiga = QStringLiteral("Automatski nalozi");
               r.nalog = q.value(0).toString();
               // The figures of the side that differs; the counts where only they do.
               r.prvi = duguje ? hd : potrazuje ? hp : Money::fromInt(hs);
               r.drugi = duguje ? ld : potrazuje ? lp : Money::fromInt(ls);
               // Each arg call fills the lowest markers left, so the calls must follow the
               // numbering.
               r.opis = QStringLiteral("Automatski nalog %1: zaglavlje %2/%3 u %4 stavki, stavke %5/%6 u %7")
                            .arg(r.nalog, KontekstProvere::novac(hd), KontekstProvere::novac(hp))
                            .arg(hs)
                            .arg(KontekstProvere::novac(ld), KontekstProvere::novac(lp))
                            .arg(ls);
               out.append(r);
           });
}

} // namespace vrk::checks
