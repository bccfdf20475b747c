/*
 * Supplies the print query, the layout name and the mail link of an offer or a supplier order.
 * Both queries take one bound value, the Broj of the header. The supplier order delivers its
 * stored columns as they are, while the offer also works out amount, discount and tax for each
 * line in SQL.
 */
#include "commercial/offers/StampaPonude.h"

#include "reports/engine/Report.h"
#include "reports/engine/ReportField.h"

namespace vrk::commercial::ponude {

QString upitStampe(Dokument d, Money opstaStopa)
{
    if (d == Dokument::Porudzba)
        // Every line, also one whose article is gone (its columns empty).
        return QStringLiteral(
            "SELECT l.*, h.Dokument, h.Objekat, h.Datum, h.Partner, h.Firma, h.Adresa, h.Naslov, h.Opis, "
            "a.Artikal, a.Barkod, a.NazivArtikla AS Naziv, a.ISBN AS KatBroj, a.Pakovanje "
            "FROM (Porudzba l LEFT JOIN Porudzba0 h ON l.Broj = h.Broj) LEFT JOIN Artikli a ON l.Sifra = a.Sifra "
            "WHERE h.Broj = ? ORDER BY l.RedBroj");
    // The rate is written into the SQL as text with two decimals, because it is needed inside
    // expressions and Broj is to remain the only bound value.
    const QString stopa = QStringLiteral("COALESCE(Racun.Stopa, %1)").arg(opstaStopa.toString(2));
    const QString rabat = QStringLiteral("COALESCE(Racun.Rabat, 0)");
    const QString iznos = QStringLiteral("round_he(Racun.Kolicina * Racun.Cena, 2)");
    // For quantity 3, price 19.99, discount 10 and rate 20: Iznos is 59.97, RabatIz 6.00 (from
    // 5.997) and IznosPoreza 10.79 (from 10.7946). The tax starts from the unrounded discount, not
    // from RabatIz. A line without its article still prints, with empty article columns; an offer
    // without lines gives no rows.
    return QStringLiteral(
               "SELECT Racun.Broj, Racun.RedBroj, a.Artikal, a.Sifra, a.Barkod, a.NazivArtikla, a.JM, Racun.Kolicina, "
               "Racun.Cena, NULL AS OpisArtikla, %1 AS Iznos, %2 AS Rabat, round_he(%1 * %2 / 100, 2) AS RabatIz, "
               "%3 AS Stopa, round_he(%1 * (1 - %2 / 100) * %3 / 100, 2) AS IznosPoreza, "
               "Racun0.Dokument, Racun0.Datum, Racun0.Partner, p.NazivFirme, p.Mesto, p.BrojPoste, p.Ulica, p.PIB, "
               "p.RegBroj, Racun0.Objekat, Racun0.Opis "
               "FROM (Ponuda0 Racun0 LEFT JOIN Partneri p ON Racun0.Partner = p.Partner) "
               "INNER JOIN (Ponuda Racun LEFT JOIN Artikli a ON Racun.Sifra = a.Sifra) ON Racun0.Broj = Racun.Broj "
               "WHERE Racun.Broj = ? ORDER BY Racun.RedBroj")
        .arg(iznos, rabat, stopa);
}

QString izvestajPonude(const QString& prikaz)
{
    // Only the last character counts: "001" gives the first layout, while "010" or an empty text
    // gives the second.
    return prikaz.endsWith(u'1') ? QStringLiteral("OtpremnicaVP") : QStringLiteral("FakturaSvRbr");
}

QString linkZaSlanje(Dokument d)
{
    return d == Dokument::Ponuda ? QStringLiteral("mailto:?Subject=Ponuda") : QStringLiteral("mailto:?Subject=Narudzba");
}

} // namespace vrk::commercial::ponude
