// The statements of the levelling prints and of the shelf labels.
#include "goods/count/StampaNivelacije.h"

#include <QtCore/QStringList>
#include <QtCore/QVariant>

namespace vrk::goods {

namespace {

// Gives the line table; the queries below get the header table by adding "0" to this name, so
// "Nivel" pairs with "Nivel0" and "NivelMP" with "NivelMP0".
QString tabele(bool veleprodaja)
{
    return veleprodaja ? QStringLiteral("Nivel") : QStringLiteral("NivelMP");
}

// The line's typed value, or the item master's.
QString iz(bool nazivi, const char* linija, const char* artikal)
{
    // The two column names are separate because a field can be named differently in the two
    // tables: the name is l.Naziv in the lines but a.NazivArtikla in the item master. Callers add
    // one alias, so the result column is called the same either way.
    return nazivi ? QStringLiteral("l.") + QLatin1String(linija) : QStringLiteral("a.") + QLatin1String(artikal);
}

} // namespace

QString upitNivelacije(bool veleprodaja, bool nazivi, bool imaTaksu)
{
    const QString t = tabele(veleprodaja);
    QStringList polja{QStringLiteral("h.Broj"),
                      QStringLiteral("h.Objekat"),
                      QStringLiteral("h.Datum"),
                      QStringLiteral("h.Dokument"),
                      QStringLiteral("a.Artikal"),
                      iz(nazivi, "Naziv", "NazivArtikla") + QStringLiteral(" AS Naziv"),
                      QStringLiteral("l.Sifra"),
                      iz(nazivi, "Barkod", "Barkod") + QStringLiteral(" AS Barkod"),
                      iz(nazivi, "Jm", "Jm") + QStringLiteral(" AS Jm")};
    // Without the column the query still yields a field named Taksa, so a reader by name finds it
    // in both cases.
    const QString taksa = imaTaksu ? QStringLiteral("a.Taksa") : QStringLiteral("0 AS Taksa");
    // The tax column moves: retail without typed names has it before Tarifa, retail with typed
    // names after Stopa, and wholesale has none. Keep both places if the field order matters to a
    // layout.
    if (!veleprodaja && !nazivi)
        polja << taksa;
    polja << QStringLiteral("l.Tarifa") << QStringLiteral("l.Stopa");
    if (!veleprodaja && nazivi)
        polja << taksa;
    polja << QStringLiteral("l.Cena") << QStringLiteral("l.KCena") << QStringLiteral("l.Kolicina") << QStringLiteral("l.Iznos");
    // The "0" is an argument of its own because "%20" in the text would be read as place marker
    // 20. The left joins keep a line whose item is not in Artikli; its a. fields come back null.
    return QStringLiteral("SELECT %1 FROM %2 l LEFT JOIN Artikli a ON a.Sifra = l.Sifra LEFT JOIN %2%3 h ON h.Broj = l.Broj "
                          "WHERE l.Broj = ?")
        .arg(polja.join(QStringLiteral(", ")), t, QStringLiteral("0"));
}

// KCena is the old price and Cena the new one. Wholesale multiplies: 100 becomes 119.00 at the old
// rate and 121.00 at the new. Retail divides: an old price of 119 gives 100.00 without tax, a new
// price of 121 gives 100.00. The rates are fixed in the text, while poreska_stopa is read from the
// line's Stopa.
QString upitNivelacijePdv(bool veleprodaja, bool nazivi)
{
    const QString t = tabele(veleprodaja);
    const QString stara = veleprodaja && nazivi ? QStringLiteral("19.0") : QStringLiteral("19.00");
    // Wholesale prices are without VAT, retail ones include it.
    const QString cene = veleprodaja ? QStringLiteral("l.KCena AS stara_cena, %1 AS stara_poreska_stopa, "
                                                      "round_he(l.KCena * 1.19, 2) AS stara_cena_sa_porezom, "
                                                      "l.Cena AS nova_cena, round_he(l.Cena * 1.21, 2) AS nova_cena_sa_porezom")
                                                          .arg(stara)
                                     : QStringLiteral("round_he(l.KCena / 1.19, 2) AS stara_cena, %1 AS stara_poreska_stopa, "
                                                      "round_he(l.KCena, 2) AS stara_cena_sa_porezom, "
                                                      "round_he(l.Cena / 1.21, 2) AS nova_cena, "
                                                      "round_he(l.Cena, 2) AS nova_cena_sa_porezom")
                                                          .arg(stara);
    // The price fields go in as %5 with their own %1 already filled, since this arg call replaces
    // its markers in one pass and does not look inside the inserted text.
    return QStringLiteral("SELECT h.Broj, o.Naziv AS magacin_naziv, h.Objekat, h.Dokument AS dokument, h.Datum AS datum, "
                          "l.RedBroj, l.Sifra, %1 AS Artikal, %2 AS artikal_naziv, %3 AS artikal_bar_kod, "
                          "%4 AS artikal_jedinica_mere, %5, l.Stopa AS poreska_stopa, l.Kolicina AS kolicina, "
                          "'Promena poreskih stopa' AS napomena, l.Tarifa AS TarifaStara, l.Tarifa "
                          "FROM %6 l LEFT JOIN Artikli a ON a.Sifra = l.Sifra LEFT JOIN %6%7 h ON h.Broj = l.Broj "
                          "LEFT JOIN Objekat o ON o.Objekat = h.Objekat WHERE l.Broj = ? ORDER BY l.RedBroj")
        .arg(iz(nazivi, "Artikal", "Artikal"), iz(nazivi, "Naziv", "NazivArtikla"), iz(nazivi, "Barkod", "Barkod"),
             iz(nazivi, "Jm", "Jm"), cene, t, QStringLiteral("0"));
}

QString pogledPdv(bool veleprodaja)
{
    return veleprodaja ? QStringLiteral("NivelacijaVP19") : QStringLiteral("NivelacijaMP19");
}

QString upitPogledaPdv(const QString& pogled)
{
    // A name of a view cannot be bound as a value, so it is put into the text; the view must offer
    // the columns Broj and RedBroj.
    return QStringLiteral("SELECT * FROM %1 WHERE Broj = ? ORDER BY RedBroj").arg(pogled);
}

bool jeNivelacijaPromeneStope(const QVariant& operater, const QDate& datum)
{
    // Three conditions hold together: an operator that is not null, a negative operator number and
    // exactly 1 July 2013. Operator -5 on that day gives true, on 2 July false, and operator 0
    // false.
    return !operater.isNull() && operater.toInt() < 0 && datum == QDate(2013, 7, 1);
}

bool pitajZaPumpu(const QString& objekat, const QDate& datum, bool pumpa)
{
    // The comparison is strict: 1 April 2015 itself gives false, 2 April true. The location code
    // is trimmed first, so "1 " counts as "1".
    return pumpa && objekat.trimmed() == QLatin1String("1") && datum > QDate(2015, 4, 1);
}

QString upitEtiketa(const QString& tabela, int promena, bool mpCena)
{
    // Kinds below 120 compare with the item's Cena, for example 103. From 120 up, as for 123, it
    // is MPCena when the option is on and NULL otherwise, so the column aCena exists in each case.
    const QString drugaCena = promena < 120 ? QStringLiteral("Artikli.Cena")
                              : mpCena      ? QStringLiteral("Artikli.MPCena")
                                            : QStringLiteral("NULL");
    // The header is the left side: a document without lines still gives
    // one (empty) label row.  The shipped label layouts also print the
    // item code and two prices of the costing labels: empty here.
    return QStringLiteral("SELECT Artikli.Barkod, Artikli.NazivArtikla, t.Cena, %1 AS aCena, Artikli.Sifra, "
                          "NULL AS Artikal, NULL AS CenaJmA, NULL AS CenaSaPopustomA FROM %2%3 AS t0 "
                          "LEFT JOIN (%2 AS t LEFT JOIN Artikli ON t.Sifra = Artikli.Sifra) ON t0.Broj = t.Broj "
                          "WHERE t0.Broj = ?")
        .arg(drugaCena, tabela, QStringLiteral("0"));
}

QString izvestajEtiketa(int promena)
{
    // The limit of 120 is the one upitEtiketa uses to choose aCena; change both together, or a
    // layout gets the other kind's second price.
    return promena < 120 ? QStringLiteral("Etikete Kalkulacija") : QStringLiteral("Etikete KalkulacijaVP");
}

} // namespace vrk::goods
