// Each location's stock of an item as the lager list shows it, its
// quantity at the price the location keeps it at, against what the goods
// lines leave of its value, which is what the stock account carries (the
// stock check weighs the account against the same lines).  A location kept
// at selling prices holds every piece of an item at one price (a shop's
// with its VAT): the value is the quantity at that price to the cent.  A
// location kept at purchase prices holds its goods at their average
// purchase price, which the stock row keeps to four decimals: the quantity
// at that price may stand off the value by the rounding of the price (half
// its last decimal a piece), and by no more.  Only the items the stock
// table lists are weighed: the lager list shows no other.
#include "checks/KontrolaKnjiga.h"


namespace vrk::checks {

namespace lager {

using K = KontekstProvere;

// A figure as the sentence shows it: its decimals down to `najmanje`,
// beyond them only where it has them.
QString broj(Money m, int najmanje)
{
    QString t = m.toString(4, QLatin1Char(','));
    const qsizetype zarez = t.indexOf(u',');
    while (t.size() > zarez + 1 + najmanje && t.endsWith(u'0'))
        t.chop(1);
    if (t.endsWith(u','))
        t.chop(1);
    return t;
}

} // namespace lager

void proveraLagerListe(const KontekstProvere& k, QVector<RazlikaKnjiga>& out)
{
    using lager::K;
    // The lines' value per location and item, by the rule the stock table
    // is built with: only the lines of documents that move the quantity on
    // hand, each side's value taken to the fourth decimal.
    const QString vrednosti = QStringLiteral(
        "SELECT rs.Objekat, rs.Sifra, SUM(CASE WHEN COALESCE(rs.Ulaz, 0) = 0 THEN 0 ELSE round_he(rs.Ulaz * "
        "COALESCE(rs.Cena, 0), 4) END + COALESCE(rs.IznosUlaz, 0) - CASE WHEN COALESCE(rs.Izlaz, 0) = 0 THEN 0 ELSE "
        "round_he(rs.Izlaz * COALESCE(rs.Cena, 0), 4) END - COALESCE(rs.IznosIzlaz, 0)) AS v, round_he(SUM(COALESCE(rs.Ulaz, "
        "0) - COALESCE(rs.Izlaz, 0)), 4) AS q FROM RobnoStavke rs "
        "JOIN Robno r ON r.Protokol = rs.Protokol LEFT JOIN VrstePromena vp ON vp.Promena = r.Promena WHERE (CASE "
        "WHEN vp.Promena IS NULL THEN 1 ELSE COALESCE(vp.Zalihe, 0) END) = 1 AND rs.Objekat IS NOT NULL GROUP BY "
        "rs.Objekat, rs.Sifra");
    // Older databases keep the price type as text: those are read as
    // selling prices, as the location object reads them.
    k.upit(QStringLiteral("SELECT s.Objekat, s.Sifra, COALESCE(s.Zalihe, 0), COALESCE(s.Cena, 0), COALESCE(s.NabCena, "
                          "0), o.Tip, o.TipCene, g.v, a.NazivArtikla, g.q FROM Stanje s JOIN (%1) g ON g.Objekat = "
                          "s.Objekat AND g.Sifra = s.Sifra LEFT JOIN Objekat o ON o.Objekat = s.Objekat LEFT JOIN "
                          "Artikli a ON a.Sifra = s.Sifra ORDER BY s.Objekat, s.Sifra")
               .arg(vrednosti),
           {}, [&](const K::Red& q) {
               bool broj = false;
               const int tipCene = q.value(6).toString().trimmed().toInt(&broj);
               const bool nabavne = broj && tipCene == 1 && q.value(5).toInt() != 3;
               const Money zalihe = K::iznos(q.value(2));
               const Money cena = K::iznos(q.value(nabavne ? 4 : 3));
               // A stock row whose quantity its lines do not make is the
               // stock table's own question, and one with no price (no
               // goods brought in have set one) has nothing to value at.
               if (zalihe != K::iznos(q.value(9)) || cena.isZero())
                   return;
               const Money lagerLista = cena.multipliedBy(zalihe, 4);
               const Money roba = K::iznos(q.value(7));
               // Under half a cent apart the two differ only by the rounding of
               // their lines; the average price's own rounding, at most half
               // of its last decimal a piece, is no disagreement either.
               const Money razlika = lagerLista > roba ? lagerLista - roba : roba - lagerLista;
               const Money kolicina = zalihe < Money() ? -zalihe : zalihe;
               const Money dozvoljeno = Money::fromUnits(49) + (nabavne ? Money::fromDouble(kolicina.toDouble() / 20000.0) : Money());
               if (!K::razlikuje(lagerLista, roba) || razlika <= dozvoljeno)
                   return;
               RazlikaKnjiga r;
               r.knjiga = QStringLiteral("Lager lista");
               r.objekat = q.value(0).toString().trimmed();
               r.sifra = q.value(1).toInt();
               r.prvi = lagerLista;
               r.drugi = roba;
               const ObjekatKnjiga* obj = k.objekat(r.objekat);
               const QString vrsta = nabavne                   ? QStringLiteral("nabavna cena")
                                     : obj && obj->tip == 3 ? QStringLiteral("prodajna cena sa PDV-om")
                                                            : QStringLiteral("prodajna cena");
               const QString naziv = q.value(8).toString().trimmed();
               r.opis = QStringLiteral("Lager lista %1/%2%3: %4 × %5 (%6) = %7, vrednost robe %8")
                            .arg(r.objekat)
                            .arg(r.sifra)
                            .arg(naziv.isEmpty() ? QString() : QStringLiteral(" %1").arg(naziv),
                                 lager::broj(zalihe, 0), lager::broj(cena, 2), vrsta,
                                 K::novac(lagerLista), K::novac(roba));
               out.append(r);
           });
}

} // namespace vrk::checks
