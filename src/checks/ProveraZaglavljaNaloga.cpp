// Each ledger order's header says what its lines hold: the totals to the
// cent and the line count.  A booked order's header is written when it is
// posted; an order being entered gets its totals when it is closed, so only
// a closed one is held to them.  A header over no lines is named too.
#include "checks/KontrolaKnjiga.h"

namespace vrk::checks {

namespace zaglavljanaloga {

struct Tabela
{
    const char* linije;
    const char* zaglavlja;
    const char* knjiga;
    const char* uslov; // which headers are held to their lines
};

void proveri(const KontekstProvere& k, const Tabela& t, QVector<RazlikaKnjiga>& out)
{
    // The lines summed by order are the run's one pass over the line table,
    // shared with the orders' balance.
    const auto& zbirovi = k.zbiroviNaloga(QString::fromLatin1(t.linije));
    const QString sql = QStringLiteral("SELECT h.Nalog, h.UkupnoDuguje, h.UkupnoPotrazuje, h.Stavki FROM %1 h WHERE %2 "
                                       "ORDER BY h.Nalog")
                            .arg(QString::fromLatin1(t.zaglavlja), QString::fromLatin1(t.uslov));
    k.upit(sql, {}, [&](const auto& q) {
        const KontekstProvere::ZbirNaloga l = zbirovi.value(q.value(0).toString());
        const Money hd = KontekstProvere::iznos(q.value(1)), hp = KontekstProvere::iznos(q.value(2));
        const Money ld = l.duguje, lp = l.potrazuje;
        const int hs = q.value(3).toInt(), ls = l.stavki;
        const bool duguje = KontekstProvere::razlikuje(hd, ld), potrazuje = KontekstProvere::razlikuje(hp, lp);
        if (!duguje && !potrazuje && hs == ls)
            return;
        RazlikaKnjiga r;
        r.knjiga = QString::fromUtf8(t.knjiga);
        r.nalog = q.value(0).toString().trimmed();
        // The figures of the side that differs; the counts where only they do.
        r.prvi = duguje ? hd : potrazuje ? hp : Money::fromInt(hs);
        r.drugi = duguje ? ld : potrazuje ? lp : Money::fromInt(ls);
        r.opis = QStringLiteral("Nalog %1: zaglavlje %2/%3 u %4 stavki, stavke %5/%6 u %7")
                         .arg(r.nalog, KontekstProvere::novac(hd), KontekstProvere::novac(hp))
                         .arg(hs)
                         .arg(KontekstProvere::novac(ld), KontekstProvere::novac(lp))
                         .arg(ls);
        out.append(r);
    });
}

} // namespace zaglavljanaloga

void proveraZaglavljaNaloga(const KontekstProvere& k, QVector<RazlikaKnjiga>& out)
{
    using zaglavljanaloga::Tabela;
    // An order being typed gets its header totals when it is closed: only
    // a closed one is compared.
    static const Tabela tabele[] = {{"Promet", "PrometBr", "Nalozi", "1 = 1"},
                                    {"Nalog", "NalogBr", "Nalozi u pripremi", "h.Knjizeno <> 0"}};
    for (const Tabela& t : tabele)
        zaglavljanaloga::proveri(k, t, out);
}

} // namespace vrk::checks
