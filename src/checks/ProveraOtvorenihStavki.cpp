// A partner's open items, as the statement of open items lists them, sum
// to the partner's balance on the account: the invoices, less the payment
// records that lower them, less the records that stand as payments of their
// own, less what no record carries of a payment line.  Which payment counts
// where is the statement's own rule (openitems/engine/UplateIzvoda.h); an
// invoice and the storno that takes it back whole, left off the statement,
// add up to nothing here.
#include "checks/KontrolaKnjiga.h"
#include "openitems/engine/UplateIzvoda.h"

#include <map>
#include <tuple>

namespace vrk::checks {

namespace otvorene_stavke {

void strana(const KontekstProvere& k, QVector<RazlikaKnjiga>& out, bool kupci)
{
    namespace iu = openitems::izvod_uplate;
    const QString tabela = iu::tabelaZapisa(kupci);
    const QString racun = iu::kolonaRacuna(kupci);
    const QString uplata = iu::kolonaUplate(kupci);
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
    k.upit(QStringLiteral("SELECT p.Konto, p.Partner, SUM(CASE WHEN p.%1 <> 0 THEN p.%1 WHEN %2 THEN -%3 ELSE 0 "
                          "END), SUM(p.%1 - p.%4) FROM Promet p WHERE p.Konto IN (SELECT Konto FROM KontniPlan "
                          "WHERE %5 <> 0) GROUP BY p.Konto, p.Partner")
               .arg(racun, iu::imaNerasporedjeno(QStringLiteral("p"), kupci),
                    iu::nerasporedjeno(QStringLiteral("p"), kupci), uplata, konta),
           {}, [&](const KontekstProvere::Red& q) {
               Zbir& z = zbirovi[kljuc(q)];
               z.otvoreno += KontekstProvere::iznos(q.value(2));
               z.saldo += KontekstProvere::iznos(q.value(3));
           });
    k.upit(QStringLiteral("SELECT u.Konto, u.Partner, -SUM(u.Iznos) FROM %1 u WHERE %2 OR %3 GROUP BY u.Konto, u.Partner")
               .arg(tabela, iu::placaRacun(QStringLiteral("u"), kupci), iu::uplataZaSebe(QStringLiteral("u"), kupci)),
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
