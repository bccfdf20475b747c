// Each location's stock of an item as the lager list values it against
// what the item's goods lines leave there, the value the stock account
// carries (the stock check weighs the account against the same lines).  A
// location kept at selling prices holds every piece of an item at one price
// (a shop's with its VAT): the list values it at its quantity times that
// price, to the cent.  A location kept at purchase prices holds its goods at
// their purchase value, which the list shows (its purchase price is that
// value over the quantity).  Only the stock rows whose quantity the lines
// make are weighed, and at selling prices only those that carry a price:
// a stock row written apart from its lines is the stock table's question,
// and one no goods brought in ever priced has nothing to be valued at.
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
    k.upit(QStringLiteral("SELECT s.Objekat, s.Sifra, COALESCE(s.Zalihe, 0), COALESCE(s.Cena, 0), "
                          "COALESCE(s.NabavnaVrednost, 0), o.Tip, o.TipCene, g.v, a.NazivArtikla, g.q FROM Stanje s JOIN (%1) g ON g.Objekat = "
                          "s.Objekat AND g.Sifra = s.Sifra LEFT JOIN Objekat o ON o.Objekat = s.Objekat LEFT JOIN "
                          "Artikli a ON a.Sifra = s.Sifra ORDER BY s.Objekat, s.Sifra")
               .arg(vrednosti),
           {}, [&](const K::Red& q) {
               bool broj = false;
               const int tipCene = q.value(6).toString().trimmed().toInt(&broj);
               const bool nabavne = broj && tipCene == 1 && q.value(5).toInt() != 3;
               const Money zalihe = K::iznos(q.value(2));
               const Money cena = K::iznos(q.value(3));
               if (zalihe != K::iznos(q.value(9)) || (!nabavne && cena.isZero()))
                   return;
               const Money lagerLista = nabavne ? K::iznos(q.value(4)) : cena.multipliedBy(zalihe, 4);
               const Money roba = K::iznos(q.value(7));
               // Under half a cent apart the two differ only by the rounding
               // of their lines.
               const Money razlika = lagerLista > roba ? lagerLista - roba : roba - lagerLista;
               if (!K::razlikuje(lagerLista, roba) || razlika < Money::fromUnits(50))
                   return;
               RazlikaKnjiga r;
               r.knjiga = QStringLiteral("Lager lista");
               r.objekat = q.value(0).toString().trimmed();
               r.sifra = q.value(1).toInt();
               r.prvi = lagerLista;
               r.drugi = roba;
               const QString naziv = q.value(8).toString().trimmed();
               const QString artikal = QStringLiteral("%1/%2%3")
                                           .arg(r.objekat)
                                           .arg(r.sifra)
                                           .arg(naziv.isEmpty() ? QString() : QStringLiteral(" %1").arg(naziv));
               const ObjekatKnjiga* obj = k.objekat(r.objekat);
               if (nabavne)
                   r.opis = QStringLiteral("Lager lista %1: nabavna vrednost %2, vrednost robe %3")
                                .arg(artikal, K::novac(lagerLista), K::novac(roba));
               else
                   r.opis = QStringLiteral("Lager lista %1: %2 × %3 (%4) = %5, vrednost robe %6")
                                .arg(artikal, lager::broj(zalihe, 0), lager::broj(cena, 2),
                                     obj && obj->tip == 3 ? QStringLiteral("prodajna cena sa PDV-om")
                                                          : QStringLiteral("prodajna cena"),
                                     K::novac(lagerLista), K::novac(roba));
               out.append(r);
           });
}

} // namespace vrk::checks
