// A partner's open items, as the open-items views list them (the invoices
// less the payment records that name them, the payments not linked to any
// invoice), sum to the partner's balance on the account.  A payment the
// open-items run has not yet distributed, so with no record of its own,
// stands open as a whole.
#include "checks/KontrolaKnjiga.h"

#include <map>
#include <tuple>

namespace vrk::checks {

namespace otvorene_stavke {

void strana(const KontekstProvere& k, QVector<RazlikaKnjiga>& out, bool kupci)
{
    const QString tabela = kupci ? QStringLiteral("UplateKup") : QStringLiteral("UplateDob");
    const QString racun = kupci ? QStringLiteral("Duguje") : QStringLiteral("Potrazuje");
    const QString uplata = kupci ? QStringLiteral("Potrazuje") : QStringLiteral("Duguje");
    const QString konta = kupci ? QStringLiteral("Kupci") : QStringLiteral("Dobavljaci");
    // The account's lines grouped as its index keeps them, the payment
    // records grouped apart, then both put together by account and partner
    // (a partner without any is its own group, ahead of the others).
    struct Zbir
    {
        Money otvoreno, saldo;
    };
    using Kljuc = std::tuple<QString, bool, QString>; // account, partner given, partner
    std::map<Kljuc, Zbir> zbirovi;
    const auto kljuc = [](const KontekstProvere::Red& q) {
        return Kljuc{q.value(0).toString(), !q.value(1).isNull(), q.value(1).toString()};
    };
    k.upit(QStringLiteral("SELECT p.Konto, p.Partner, SUM(CASE WHEN p.%2 <> 0 THEN p.%2 WHEN p.%3 <> 0 AND p.%3 > "
                          "COALESCE((SELECT SUM(u.Iznos) FROM %1 u WHERE u.Dnevnik = p.Dnevnik), 0) THEN "
                          "COALESCE((SELECT SUM(u.Iznos) FROM %1 u WHERE u.Dnevnik = p.Dnevnik), 0) - p.%3 ELSE 0 "
                          "END), SUM(p.%2 - p.%3) FROM Promet p WHERE p.Konto IN (SELECT Konto FROM KontniPlan "
                          "WHERE %4 <> 0) GROUP BY p.Konto, p.Partner")
               .arg(tabela, racun, uplata, konta),
           {}, [&](const KontekstProvere::Red& q) {
               Zbir& z = zbirovi[kljuc(q)];
               z.otvoreno += KontekstProvere::iznos(q.value(2));
               z.saldo += KontekstProvere::iznos(q.value(3));
           });
    k.upit(QStringLiteral("SELECT u.Konto, u.Partner, -SUM(u.Iznos) FROM %1 u WHERE (u.Dokument LIKE 'xxxxx%' AND "
                          "u.Status = 0) OR (u.Dokument NOT LIKE 'xxxxx%' AND EXISTS (SELECT 1 FROM Promet p WHERE "
                          "p.Konto = u.Konto AND p.Partner = u.Partner AND p.Dokument = u.Dokument AND p.%2 <> 0)) "
                          "GROUP BY u.Konto, u.Partner")
               .arg(tabela, racun),
           {}, [&](const KontekstProvere::Red& q) { zbirovi[kljuc(q)].otvoreno += KontekstProvere::iznos(q.value(2)); });
    for (const auto& [kl, z] : zbirovi) {
        if (!KontekstProvere::razlikuje(z.otvoreno, z.saldo)) continue;
        RazlikaKnjiga r;
        r.knjiga = kupci ? QStringLiteral("Kupci") : QStringLiteral("Dobavljači");
        r.konto = std::get<0>(kl).trimmed();
        r.partner = std::get<2>(kl).trimmed();
        r.prvi = z.otvoreno;
        r.drugi = z.saldo;
        r.opis = QStringLiteral("%1 %2/%3: otvorene stavke %4, saldo %5")
                     .arg(kupci ? QStringLiteral("Kupac") : QStringLiteral("Dobavljač"), r.konto, r.partner,
                          KontekstProvere::novac(z.otvoreno), KontekstProvere::novac(z.saldo));
        out.append(r);
    }
}

} // namespace otvorene_stavke

void proveraOtvorenihStavki(const KontekstProvere& k, QVector<RazlikaKnjiga>& out)
{
    otvorene_stavke::strana(k, out, true);
    otvorene_stavke::strana(k, out, false);
}

} // namespace vrk::checks
