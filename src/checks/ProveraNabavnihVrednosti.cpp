// Each location's purchase value of an item is what its lines leave, walked
// in the order they were posted: an input adds its quantity at its purchase
// price, an output takes its quantity off at the price its line carries.
// The till's lines and a transfer's output half carry none of their own:
// they take the goods off at the location's average, its purchase value
// over its quantity before the line, so that the purchase value stays the
// quantity at the average price.  Each such line whose location had stock
// is compared with that average, and what the stock holds with where the
// walk ends, to the cent.
#include "checks/KontrolaKnjiga.h"

#include <QtCore/QMap>

namespace vrk::checks {

void proveraNabavnihVrednosti(const KontekstProvere& k, QVector<RazlikaKnjiga>& out)
{
    using K = KontekstProvere;
    struct Hod
    {
        Money kolicina, vrednost;
    };
    QMap<QPair<QString, qint32>, Hod> hod;
    k.upit(QStringLiteral(
               "SELECT s.Objekat, s.Sifra, COALESCE(s.Ulaz, 0), COALESCE(s.Izlaz, 0), COALESCE(s.NabCena, 0), "
               "CASE WHEN s.Protokol IN (SELECT Protokol FROM Izlaz0 WHERE Protokol <> 0) OR EXISTS (SELECT 1 "
               "FROM Robno u WHERE u.Protokol1 = s.Protokol AND u.Protokol <> s.Protokol) THEN 1 ELSE 0 END, "
               "r.Dokument, r.Protokol, r.Promena FROM RobnoStavke s JOIN Robno r ON r.Protokol = s.Protokol "
               "LEFT JOIN VrstePromena vp ON vp.Promena = r.Promena WHERE (CASE WHEN vp.Promena IS NULL THEN 1 "
               "ELSE COALESCE(vp.Zalihe, 0) END) = 1 AND s.Objekat IS NOT NULL ORDER BY s.Objekat, s.Sifra, "
               "s.Protokol, s.RedBroj"),
           {}, [&](const K::Red& q) {
               const QPair<QString, qint32> kljuc{q.value(0).toString().trimmed(), q.value(1).toInt()};
               Hod& h = hod[kljuc];
               const Money ulaz = K::iznos(q.value(2)), izlaz = K::iznos(q.value(3)), cena = K::iznos(q.value(4));
               const Money izlazi = izlaz - (ulaz < Money() ? ulaz : Money());
               if (q.value(5).toInt() != 0 && izlazi > Money() && h.kolicina > Money()) {
                   bool ok = true;
                   const Money prosek = h.vrednost.dividedBy(h.kolicina, &ok);
                   if (ok && K::razlikuje(cena.multipliedBy(izlazi, 4), prosek.multipliedBy(izlazi, 4))) {
                       RazlikaKnjiga r;
                       r.knjiga = QStringLiteral("Nabavne vrednosti");
                       r.objekat = kljuc.first;
                       r.sifra = kljuc.second;
                       r.dokument = q.value(6).toString().trimmed();
                       r.protokol = q.value(7).toInt();
                       r.promena = q.value(8).toInt();
                       r.prvi = cena;
                       r.drugi = prosek.rounded(4, Rounding::HalfEven);
                       r.opis = QStringLiteral("Nabavna vrednost %1/%2: %3 skida %4 po %5, a prosek je %6")
                                    .arg(r.objekat)
                                    .arg(r.sifra)
                                    .arg(r.dokument, K::novac(izlazi), cena.toString(4, QLatin1Char(',')),
                                         r.drugi.toString(4, QLatin1Char(',')));
                       out.append(r);
                   }
               }
               h.kolicina += ulaz - izlaz;
               h.vrednost += cena.multipliedBy(ulaz - izlaz, 4);
           });
    k.upit(QStringLiteral("SELECT Objekat, Sifra, COALESCE(NabavnaVrednost, 0) FROM Stanje ORDER BY Objekat, Sifra"),
           {}, [&](const K::Red& q) {
               const QPair<QString, qint32> kljuc{q.value(0).toString().trimmed(), q.value(1).toInt()};
               const Money stanje = K::iznos(q.value(2)), linije = hod.value(kljuc).vrednost;
               if (!K::razlikuje(stanje, linije)) return;
               RazlikaKnjiga r;
               r.knjiga = QStringLiteral("Nabavne vrednosti");
               r.objekat = kljuc.first;
               r.sifra = kljuc.second;
               r.prvi = stanje;
               r.drugi = linije;
               r.opis = QStringLiteral("Nabavna vrednost %1/%2: zaliha %3, njene stavke %4")
                            .arg(r.objekat)
                            .arg(r.sifra)
                            .arg(K::novac(stanje), K::novac(linije));
               out.append(r);
           });
}

} // namespace vrk::checks
