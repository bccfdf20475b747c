// A partner's open items, as the open-items views list them (the invoices
// less the payment records that name them, the payments not linked to any
// invoice), sum to the partner's balance on the account.  A payment the
// open-items run has not yet distributed, so with no record of its own,
// stands open as a whole.
#include "checks/KontrolaKnjiga.h"

namespace vrk::checks {

namespace otvorene_stavke {

void strana(const KontekstProvere& k, QVector<RazlikaKnjiga>& out, bool kupci)
{
    const QString tabela = kupci ? QStringLiteral("UplateKup") : QStringLiteral("UplateDob");
    const QString racun = kupci ? QStringLiteral("Duguje") : QStringLiteral("Potrazuje");
    const QString uplata = kupci ? QStringLiteral("Potrazuje") : QStringLiteral("Duguje");
    const QString konta = kupci ? QStringLiteral("Kupci") : QStringLiteral("Dobavljaci");
    k.upit(QStringLiteral(
               "SELECT x.Konto, x.Partner, SUM(x.Otvoreno), SUM(x.Saldo) FROM ("
               "SELECT p.Konto, p.Partner, CASE WHEN p.%2 <> 0 THEN p.%2 WHEN p.%3 <> 0 AND p.%3 > "
               "COALESCE((SELECT SUM(u.Iznos) FROM %1 u WHERE u.Dnevnik = p.Dnevnik), 0) THEN "
               "COALESCE((SELECT SUM(u.Iznos) FROM %1 u WHERE u.Dnevnik = p.Dnevnik), 0) - p.%3 ELSE 0 END "
               "AS Otvoreno, p.%2 - p.%3 AS Saldo FROM Promet p "
               "WHERE p.Konto IN (SELECT Konto FROM KontniPlan WHERE %4 <> 0) "
               "UNION ALL SELECT u.Konto, u.Partner, -u.Iznos, 0 FROM %1 u WHERE "
               "(u.Dokument LIKE 'xxxxx%' AND u.Status = 0) OR (u.Dokument NOT LIKE 'xxxxx%' AND EXISTS "
               "(SELECT 1 FROM Promet p WHERE p.Konto = u.Konto AND p.Partner = u.Partner AND p.Dokument = "
               "u.Dokument AND p.%2 <> 0))) x GROUP BY x.Konto, x.Partner ORDER BY x.Konto, x.Partner")
               .arg(tabela, racun, uplata, konta),
           {}, [&](const KontekstProvere::Red& q) {
               const Money otvoreno = KontekstProvere::iznos(q.value(2)), saldo = KontekstProvere::iznos(q.value(3));
               if (!KontekstProvere::razlikuje(otvoreno, saldo)) return;
               RazlikaKnjiga r;
               r.knjiga = kupci ? QStringLiteral("Kupci") : QStringLiteral("Dobavljači");
               r.konto = q.value(0).toString().trimmed();
               r.partner = q.value(1).toString().trimmed();
               r.prvi = otvoreno;
               r.drugi = saldo;
               r.opis = QStringLiteral("%1 %2/%3: otvorene stavke %4, saldo %5")
                            .arg(kupci ? QStringLiteral("Kupac") : QStringLiteral("Dobavljač"), r.konto, r.partner,
                                 KontekstProvere::novac(otvoreno), KontekstProvere::novac(saldo));
               out.append(r);
           });
}

} // namespace otvorene_stavke

void proveraOtvorenihStavki(const KontekstProvere& k, QVector<RazlikaKnjiga>& out)
{
    otvorene_stavke::strana(k, out, true);
    otvorene_stavke::strana(k, out, false);
}

} // namespace vrk::checks
