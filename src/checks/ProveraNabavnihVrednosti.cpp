// Each location's purchase value of an item is what its lines leave, walked
// in the order they were posted: an input adds its quantity at its purchase
// price, an output takes its quantity off at the price its line carries;
// at a location kept at purchase prices a line's value-only amounts count.
// The till's lines and a transfer's output half carry none of their own:
// they take the goods off at the location's average, its purchase value
// over its quantity before the line, so that the purchase value stays the
// quantity at the average price.  Each such line whose location had stock
// is compared with that average, and what the stock holds with where the
// walk ends, to the cent.  A storno's paired line takes back what its
// original's paired line moved, at the price that one moved it at (the
// storno names the posting it reverses): it is compared with that line.
#include "checks/KontrolaKnjiga.h"

#include "db/ExistenceTests.h"

#include <QtCore/QMap>
#include <QtCore/QSet>

namespace vrk::checks {

void proveraNabavnihVrednosti(const KontekstProvere& k, QVector<RazlikaKnjiga>& out)
{
    using K = KontekstProvere;
    struct Hod
    {
        Money kolicina, vrednost;
    };
    QMap<QPair<QString, qint32>, Hod> hod;
    // The stornos among the costings and the postings they reverse; books
    // whose costings predate the link have none.
    QStringList storna;
    for (const char* tabela : {"KalkMP0", "Kalk0"})
        if (db::catalogColumns(k.radna(), QLatin1String(tabela)).contains(QStringLiteral("StorniraProtokol"),
                                                                          Qt::CaseInsensitive))
            storna << QStringLiteral("SELECT Protokol, StorniraProtokol FROM %1 WHERE StorniraProtokol <> 0 AND "
                                     "Protokol <> 0")
                          .arg(QLatin1String(tabela));
    const QString povratStorna =
        storna.isEmpty()
            ? QString()
            : QStringLiteral(" AND NOT EXISTS (SELECT 1 FROM Robno u JOIN (%1) st ON st.Protokol = u.Protokol "
                             "JOIN Robno o ON o.Protokol = st.StorniraProtokol JOIN RobnoStavke os ON os.Protokol = "
                             "o.Protokol1 WHERE u.Protokol1 = s.Protokol AND u.Protokol <> s.Protokol AND os.Objekat = "
                             "s.Objekat AND os.Sifra = s.Sifra AND COALESCE(os.NabCena, 0) = COALESCE(s.NabCena, 0))")
                  .arg(storna.join(QStringLiteral(" UNION ALL ")));
    // Where a location keeps its stock at purchase prices a line's value-only
    // amounts (a count's value difference) are purchase value as well.  A
    // price type kept as text (older books) is a selling price.
    QSet<QString> nabavni;
    if (db::catalogColumns(k.radna(), QStringLiteral("Objekat")).contains(QStringLiteral("TipCene"), Qt::CaseInsensitive))
        k.upit(QStringLiteral("SELECT Objekat, TipCene FROM Objekat"), {}, [&](const K::Red& q) {
            const QVariant tip = q.value(1);
            if (!tip.isNull() && tip.typeId() != QMetaType::QString && tip.toInt() == 1)
                nabavni.insert(q.value(0).toString().trimmed().toUpper());
        });
    k.upit(QStringLiteral(
               "SELECT s.Objekat, s.Sifra, COALESCE(s.Ulaz, 0), COALESCE(s.Izlaz, 0), COALESCE(s.NabCena, 0), "
               "CASE WHEN s.Protokol IN (SELECT Protokol FROM Izlaz0 WHERE Protokol <> 0) OR (EXISTS (SELECT 1 "
               "FROM Robno u WHERE u.Protokol1 = s.Protokol AND u.Protokol <> s.Protokol)%1) THEN 1 ELSE 0 END, "
               "r.Dokument, r.Protokol, r.Promena, COALESCE(s.IznosUlaz, 0) - COALESCE(s.IznosIzlaz, 0) FROM RobnoStavke s JOIN Robno r ON r.Protokol = s.Protokol "
               "LEFT JOIN VrstePromena vp ON vp.Promena = r.Promena WHERE (CASE WHEN vp.Promena IS NULL THEN 1 "
               "ELSE COALESCE(vp.Zalihe, 0) END) = 1 AND s.Objekat IS NOT NULL ORDER BY s.Objekat, s.Sifra, "
               "s.Protokol, s.RedBroj")
               .arg(povratStorna),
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
               if (nabavni.contains(kljuc.first.toUpper()))
                   h.vrednost += K::iznos(q.value(9));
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
