#include "db/PoglediUsluga.h"

#include "db/ExistenceTests.h"
#include "db/Savepoint.h"
#include "db/Views.h"
#include "platform/ado/Connection.h"

namespace vrk::db {

namespace {

// One row per item with its head, customer, salesman, article and
// location; the amount before discount, the discount and the VAT each
// rounded to 2 decimals as the invoice shows them.  A head without items
// gives one row with empty item columns.
QString teloStavki(OblikUsluga oblik)
{
    const QString iznos = QStringLiteral("round_he(r.Kolicina * r.Cena, 2)");
    const QString rabat = QStringLiteral("round_he(%1 * COALESCE(r.Rabat, 0) / 100, 2)").arg(iznos);
    const QString stopa = QStringLiteral("COALESCE(r.Stopa, 0)");
    const QString oporezivo = QStringLiteral("ABS(COALESCE(r.Porez, 0))");
    const QString glava = QStringLiteral(
        "h.Dokument, h.Datum, h.Partner, p.NazivFirme, p.Mesto, p.BrojPoste, p.Ulica, p.PIB, p.RegBroj, h.Objekat, "
        "h.Valuta, h.Ugovor, h.DatumUgovora, h.DatumIzjave, h.Otpremnica, h.DatumOtpremnice, h.Profaktura, "
        "h.DatumProfakture, h.Putnik, pu.Ime, h.NacinOtpreme, h.TekstPre, h.TekstPosle, h.Opis, h.Promena, h.Naslov");
    const QString izvor = QStringLiteral(
        "FROM RacunU0 h LEFT JOIN Partneri p ON h.Partner = p.Partner "
        "LEFT JOIN Putnici pu ON h.Putnik = pu.Putnik "
        "LEFT JOIN RacunU r ON h.Broj = r.Broj LEFT JOIN Artikli a ON r.Sifra = a.Sifra "
        "LEFT JOIN Objekat o ON h.Objekat = o.Objekat");
    const QString artikal = QStringLiteral(
        "h.Broj, r.RedBroj, a.Artikal, r.Sifra, a.Barkod, a.NazivArtikla, r.Opis AS OpisArtikla, a.Jm AS JM, "
        "r.Kolicina, r.Cena, ");
    if (oblik == OblikUsluga::Stari) {
        const QString porez =
            QStringLiteral("round_he((%1 - %2) * %3 / 100 * %4, 2)").arg(iznos, rabat, stopa, oporezivo);
        const QString saPdv = QStringLiteral("(%1 - %2 + %3)").arg(iznos, rabat, porez);
        return QStringLiteral("SELECT %1%2 AS Iznos, r.Rabat, %3 AS RabatIz, %4 AS Stopa, r.Tarifa, "
                              "%5 AS IznosPoreza, %6 AS IznosSaPDV, %7, r.Konto, h.Konto AS KontoKup, "
                              "o.Naziv AS NazivObj %8")
            .arg(artikal, iznos, rabat, stopa, porez, saPdv, glava, izvor);
    }
    // Prices with VAT: the VAT is taken out of the discounted amount.
    const QString bruto = QStringLiteral("round_he(r.Kolicina * r.CenaSaPdv, 2)");
    const QString saPdv = QStringLiteral("round_he(%1 * (1 - COALESCE(r.Rabat, 0) / 100), 2)").arg(bruto);
    const QString rabatSaPdv = QStringLiteral("round_he(%1 * COALESCE(r.Rabat, 0) / 100, 2)").arg(bruto);
    const QString porez =
        QStringLiteral("round_he(%1 * %2 * 100 / (100 + %2) / 100 * %3, 2)").arg(saPdv, stopa, oporezivo);
    return QStringLiteral("SELECT %1r.CenaSaPdv, %2 AS Iznos, r.Rabat, %3 AS RabatIz, %4 AS RabatIzSaPdv, "
                          "%5 AS IznosSaPDV, r.Tarifa, %6 AS Stopa, %7 AS IznosPoreza, %8, o.Naziv AS NazivObj, "
                          "h.Konto AS KontoKup, r.Konto %9")
        .arg(artikal, iznos, rabat, rabatSaPdv, saPdv, stopa, porez, glava, izvor);
}

// Per invoice, tariff and rate, by the document VAT rule: the VAT of the
// group's summed bases (net prices: base x rate / 100) or summed gross
// (prices with VAT: gross x rate / (100 + rate)), rounded once, half to
// even, and the base beside it.  The lines are read from their table, not
// from the item view: the rule needs each line's effective rate, Stopa x
// |Porez|, which the item view does not carry; the item view's own VAT per
// line stays there as information.
QString teloPoreza(OblikUsluga oblik)
{
    const QString iznos = QStringLiteral("round_he(r.Kolicina * r.Cena, 2)");
    const QString rabat = QStringLiteral("round_he(%1 * COALESCE(r.Rabat, 0) / 100, 2)").arg(iznos);
    const QString e = QStringLiteral("(COALESCE(r.Stopa, 0) * ABS(COALESCE(r.Porez, 0)))");
    QString osnov, porez, prodVred, stopa;
    if (oblik == OblikUsluga::Stari) {
        // The old form takes the tariff's rate, the others the items' own.
        stopa = QStringLiteral("t.Republicki");
        osnov = QStringLiteral("Sum(%1 - %2)").arg(iznos, rabat);
        porez = QStringLiteral("round_he(Sum((%1 - %2) * %3) / 100, 2)").arg(iznos, rabat, e);
        prodVred = QStringLiteral("(%1 + %2)").arg(osnov, porez);
    } else {
        stopa = QStringLiteral("COALESCE(r.Stopa, 0)");
        const QString bruto = QStringLiteral("round_he(round_he(r.Kolicina * r.CenaSaPdv, 2) * (1 - COALESCE(r.Rabat, 0) "
                                             "/ 100), 2)");
        porez = QStringLiteral("round_he(Sum(%1 * %2 / (100 + %2)), 2)").arg(bruto, e);
        prodVred = QStringLiteral("Sum(%1)").arg(bruto);
        osnov = QStringLiteral("(%1 - %2)").arg(prodVred, porez);
    }
    return QStringLiteral("SELECT r.Broj, r.Tarifa, %1 AS Republicki, t.KontoR_VP, t.Fazni, %2 AS Osnov, "
                          "Sum(%3) AS RabatIz, %4 AS R_Izn, %5 AS ProdVred, t.KontoR, t.KontoR_Prenet "
                          "FROM RacunU r INNER JOIN Tarife t ON r.Tarifa = t.Tarifa "
                          "GROUP BY r.Broj, r.Tarifa, %1, t.KontoR_VP, t.Fazni, t.KontoR, t.KontoR_Prenet")
        .arg(stopa, osnov, rabat, porez, prodVred);
}

// Revenue per invoice, account and location.  Iznos less RabatIz is the
// invoice's base after discount in every form, the way each form's revenue
// lines take it (the old and 2013 forms credit Iznos + RabatIz and debit
// RabatIz, the fiscal one credits Iznos and debits RabatIz), so the revenue
// always balances the customer line.
QString teloRealizacije(OblikUsluga oblik)
{
    const QString stavke = pogledStavkiUsluga(oblik);
    QString iznos;
    switch (oblik) {
    case OblikUsluga::Stari:
        iznos = QStringLiteral("Sum(Racun.Iznos) - Sum(Racun.RabatIz)");
        break;
    case OblikUsluga::Od2013:
        iznos = QStringLiteral("Sum(Racun.IznosSaPDV) - Sum(Racun.IznosPoreza)");
        break;
    case OblikUsluga::Fiskalni:
        iznos = QStringLiteral("Sum(Racun.IznosSaPDV) - Sum(Racun.IznosPoreza) + Sum(Racun.RabatIz)");
        break;
    }
    return QStringLiteral("SELECT Racun.Broj, Racun.Konto, Racun.Objekat, %1 AS Iznos, Sum(Racun.RabatIz) AS RabatIz, "
                          "Sum(Racun.IznosSaPDV) AS IznosSaPDV, Sum(Racun.IznosPoreza) AS IznosPoreza "
                          "FROM %2 AS Racun GROUP BY Racun.Broj, Racun.Konto, Racun.Objekat")
        .arg(iznos, stavke);
}

bool napravi(ado::Connection& c, const QString& ime, const QString& telo, bool zameni, QString* greska)
{
    if (!zameni && catalogHasRelation(c, ime, RelationKind::TableOrView))
        return true;
    if (ModSQLBuild::KreirajView(ime, telo, &c))
        return true;
    if (greska)
        *greska = ime;
    return false;
}

} // namespace

QString pogledStavkiUsluga(OblikUsluga oblik)
{
    switch (oblik) {
    case OblikUsluga::Stari:
        return QStringLiteral("RacuniSviUsluge1");
    case OblikUsluga::Od2013:
        return QStringLiteral("RacuniSviUsluge2");
    case OblikUsluga::Fiskalni:
        break;
    }
    return QStringLiteral("RacuniSviUsluge21");
}

QString pogledPorezaUsluga(OblikUsluga oblik)
{
    switch (oblik) {
    case OblikUsluga::Stari:
        return QStringLiteral("PorezRacuniUslPDV");
    case OblikUsluga::Od2013:
        return QStringLiteral("PorezRacuniUslPDV2");
    case OblikUsluga::Fiskalni:
        break;
    }
    return QStringLiteral("PorezRacuniUslPDV21");
}

QString pogledRealizacijeUsluga(OblikUsluga oblik)
{
    switch (oblik) {
    case OblikUsluga::Stari:
        return QStringLiteral("RealizRacuniUsluge");
    case OblikUsluga::Od2013:
        return QStringLiteral("RealizRacuniUsluge2");
    case OblikUsluga::Fiskalni:
        break;
    }
    return QStringLiteral("RealizRacuniUsluge21");
}

QStringList poglediUsluga(OblikUsluga oblik)
{
    return {pogledStavkiUsluga(oblik), pogledPorezaUsluga(oblik), pogledRealizacijeUsluga(oblik)};
}

bool napraviPogledeUsluga(ado::Connection& c, OblikUsluga oblik, bool zameni, QString* greska)
{
    // The views made over the item view must go before it can be replaced.
    if (zameni)
        for (const QString& ime : {pogledRealizacijeUsluga(oblik), pogledPorezaUsluga(oblik)})
            if (catalogHasRelation(c, ime, RelationKind::View)) {
                ado::Transaction t(c);
                Savepoint sp(c);
                if (c.execute(QStringLiteral("DROP VIEW ") + ime))
                    sp.release();
                // A view that would not go is replaced below or told there.
                (void)t.commit();
            }
    return napravi(c, pogledStavkiUsluga(oblik), teloStavki(oblik), zameni, greska)
           && napravi(c, pogledPorezaUsluga(oblik), teloPoreza(oblik), zameni, greska)
           && napravi(c, pogledRealizacijeUsluga(oblik), teloRealizacije(oblik), zameni, greska);
}

bool napraviPogledUsluga(ado::Connection& c, OblikUsluga oblik, const QString& pogled, QString* greska)
{
    if (!napravi(c, pogledStavkiUsluga(oblik), teloStavki(oblik), false, greska))
        return false;
    if (pogled.compare(pogledPorezaUsluga(oblik), Qt::CaseInsensitive) == 0)
        return napravi(c, pogled, teloPoreza(oblik), false, greska);
    if (pogled.compare(pogledRealizacijeUsluga(oblik), Qt::CaseInsensitive) == 0)
        return napravi(c, pogled, teloRealizacije(oblik), false, greska);
    return pogled.compare(pogledStavkiUsluga(oblik), Qt::CaseInsensitive) == 0;
}

bool zameniPoglediPorezaUsluga(ado::Connection& c, QString* greska)
{
    for (OblikUsluga oblik : {OblikUsluga::Stari, OblikUsluga::Od2013, OblikUsluga::Fiskalni}) {
        const QString ime = pogledPorezaUsluga(oblik);
        if (catalogHasRelation(c, ime, RelationKind::View) && !napravi(c, ime, teloPoreza(oblik), true, greska))
            return false;
    }
    return true;
}

QString oznakaUsluga2013()
{
    return QStringLiteral("RacuniSviUsluge2_13");
}

bool napraviOznakuUsluga2013(ado::Connection& c)
{
    return ModSQLBuild::KreirajView(oznakaUsluga2013(), teloStavki(OblikUsluga::Od2013), &c);
}

bool popuniNasloveUsluga(ado::Connection& c)
{
    // A correlated subquery: the UPDATE ... FROM form is not SQLite's.
    return c.execute(QStringLiteral(
        "UPDATE RacunU0 SET Naslov = (SELECT SUBSTR(v.OpisPromene, 1, 50) FROM VrstePromena v "
        "WHERE v.Promena = RacunU0.Promena) "
        "WHERE (Naslov IS NULL OR Naslov = '') AND EXISTS (SELECT 1 FROM VrstePromena v "
        "WHERE v.Promena = RacunU0.Promena AND v.OpisPromene IS NOT NULL)"));
}

} // namespace vrk::db
