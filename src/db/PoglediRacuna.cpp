#include "db/PoglediRacuna.h"

#include "db/ExistenceTests.h"
#include "db/PoglediUsluga.h"
#include "db/Savepoint.h"
#include "db/Views.h"
#include "platform/ado/Connection.h"

namespace vrk::db {

namespace {

const QString kStavke = QStringLiteral("RacuniSviVP");
const QString kRekap = QStringLiteral("RacuniRekPdv");
const QString kPorez = QStringLiteral("PorezRacuniPDV");
const QString kZalihe = QStringLiteral("RacuniSviVPZalihe");

bool imaIznosRabata(ado::Connection& c)
{
    for (const QString& k : catalogColumns(c, QStringLiteral("Racun")))
        if (k.compare(QLatin1String("IznosRabata"), Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

// The whole number at or below x.  A cast to integer truncates on one
// database and rounds on the other; the correction makes both agree.
QString dole(const QString& x)
{
    return QStringLiteral("(CASE WHEN CAST(%1 AS BIGINT) > %1 THEN CAST(%1 AS BIGINT) - 1 ELSE CAST(%1 AS BIGINT) END)")
        .arg(x);
}

// The whole number of x towards zero.
QString celi(const QString& x)
{
    return QStringLiteral("(CASE WHEN %1 >= 0 THEN %2 ELSE -%3 END)")
        .arg(x, dole(x), dole(QStringLiteral("(-(%1))").arg(x)));
}

// The line's amount and discount each to the cent, as the invoice shows
// them and the document's VAT rule takes them: 1.25 less 10 % is
// 1.25 - 0.12 = 1.13, not 1.25 x 0.9 = 1.125 rounded.
QString rabatIz(bool iznosRabata)
{
    return iznosRabata ? QStringLiteral("round_he(COALESCE(r.IznosRabata, 0), 2)")
                       : QStringLiteral("round_he(round_he(r.Iznos, 2) * COALESCE(r.Rabat, 0) / 100, 2)");
}

QString osnovica(bool iznosRabata)
{
    return QStringLiteral("(round_he(r.Iznos, 2) - %1)").arg(rabatIz(iznosRabata));
}

// The line's effective rate: its rate times |Porez| (0 for an exempt line).
QString efektivnaStopa()
{
    return QStringLiteral("(COALESCE(r.Stopa, 0) * ABS(COALESCE(r.Porez, 0)))");
}

// The line's own VAT, informative only: no total adds it up.
QString porez(bool iznosRabata)
{
    return QStringLiteral("round_he(%1 * %2 / 100, 2)").arg(osnovica(iznosRabata), efektivnaStopa());
}

bool napravi(ado::Connection& c, const QString& ime, const QString& tekst, QString* greska)
{
    if (catalogHasRelation(c, ime, RelationKind::TableOrView))
        return true;
    ado::Transaction t(c);
    bool ok = false;
    {
        Savepoint sp(c);
        ok = sp.isActive() && ModSQLBuild::KreirajView(ime, tekst, &c) && sp.release();
    }
    ok = t.commit() && ok;
    if (!ok && greska)
        *greska = ime;
    return ok;
}

bool imaKolone(ado::Connection& c, const QString& pogled, const QStringList& kolone)
{
    const QStringList sve = catalogColumns(c, pogled);
    for (const QString& k : kolone) {
        bool ima = false;
        for (const QString& s : sve)
            ima = ima || s.compare(k, Qt::CaseInsensitive) == 0;
        if (!ima)
            return false;
    }
    return true;
}

bool odbaciPogled(ado::Connection& c, const QString& ime)
{
    if (!catalogHasRelation(c, ime, RelationKind::View))
        return true;
    return c.execute(QStringLiteral("DROP VIEW ") + ime);
}

} // namespace

QString tekstRacuniSviVP(ado::Connection& c)
{
    const bool ir = imaIznosRabata(c);
    const QString kolPak = QStringLiteral("(r.Kolicina / a.Pakovanje)");
    const QString bezPak = QStringLiteral("a.Pakovanje IS NULL OR round_he(a.Pakovanje * 10000, 0) = 0");
    return QStringLiteral(
               "SELECT r.Broj, r.RedBroj, a.Artikal, r.Sifra, a.NazivArtikla, a.Barkod, a.ISBN AS KatBroj, "
               "r.Opis AS OpisArtikla, a.Jm AS JM, r.Kolicina, r.Cena, r.Iznos, r.Rabat, %1 AS RabatIz, r.Stopa, "
               "r.Tarifa, %2 AS IznosPoreza, h.Dokument, h.Datum, h.Partner, p.NazivFirme, p.Mesto, p.BrojPoste, "
               "p.Ulica, p.PIB, p.RegBroj, h.Objekat, h.Valuta, h.Izjava, h.DatumIzjave, h.Otpremnica, "
               "h.DatumOtpremnice, h.Profaktura, h.DatumProfakture, h.Putnik, pu.Ime AS ime, h.NacinOtpreme, "
               "h.TekstPre, h.TekstPosle, h.Opis, r.Porez, h.Promena, o.Naziv AS NazivObj, "
               "round_he(r.Kolicina * COALESCE(a.Tezina, 0), 4) AS TezinaF, "
               "round_he(r.Kolicina * COALESCE(a.NetoTezina, 0), 4) AS NetoTezinaF, "
               "CASE WHEN %3 THEN 0 ELSE %4 END AS ZapreminaF, "
               "CASE WHEN %3 THEN CAST('0' AS VARCHAR(20)) "
               "WHEN CAST(round_he(r.Kolicina * 10000, 0) AS BIGINT) % CAST(round_he(a.Pakovanje * 10000, 0) AS BIGINT) = 0 "
               "THEN CAST(CAST(round_he(%5, 0) AS BIGINT) AS VARCHAR(20)) "
               "ELSE CAST(%6 AS VARCHAR(20)) || '+' END AS Paketa "
               "FROM Racun0 h LEFT JOIN Partneri p ON h.Partner = p.Partner "
               "LEFT JOIN Objekat o ON h.Objekat = o.Objekat "
               "LEFT JOIN Putnici pu ON h.Putnik = pu.Putnik "
               "INNER JOIN Racun r ON h.Broj = r.Broj "
               "LEFT JOIN Artikli a ON r.Sifra = a.Sifra")
        .arg(rabatIz(ir), porez(ir), bezPak,
             celi(QStringLiteral("(round_he(%1, 0) * COALESCE(a.Zapremina, 0))").arg(kolPak)), kolPak, dole(kolPak));
}

// Per invoice, tariff and rate.  The VAT is the document's rule: the rate
// applied to the rate's summed bases, rounded once; where several tariffs
// share a rate each gets its own base's VAT and the last of them (by name)
// the rest, so the rows add up to the rate's VAT exactly.
QString tekstRacuniRekPdv(ado::Connection& c)
{
    const bool ir = imaIznosRabata(c);
    const QString tarife =
        QStringLiteral("(SELECT r.Broj, r.Tarifa, r.Stopa AS Republicki, %1 AS E, round_he(Sum(%2), 2) AS Osnov "
                       "FROM Racun r GROUP BY r.Broj, r.Tarifa, r.Stopa, %1)")
            .arg(efektivnaStopa(), osnovica(ir));
    const QString svoj = QStringLiteral("round_he(%1.Osnov * %1.E / 100, 2)");
    // An exempt line of a taxed tariff has a rate of its own (0) but stays
    // in its tariff's row.
    return QStringLiteral("SELECT u.Broj, u.Tarifa, u.Republicki, round_he(Sum(u.Osnov), 2) AS Osnov, "
                          "round_he(Sum(u.R_izn), 2) AS R_izn FROM ("
                          "SELECT t.Broj, t.Tarifa, t.Republicki, t.Osnov, "
                          "CASE WHEN COALESCE(t.Tarifa, '') < s.Poslednja THEN %2 "
                          "ELSE round_he(s.Osnov * t.E / 100, 2) - (s.Svojih - %2) END AS R_izn "
                          "FROM %1 t INNER JOIN (SELECT x.Broj, x.E, Max(COALESCE(x.Tarifa, '')) AS Poslednja, "
                          "Sum(x.Osnov) AS Osnov, Sum(%3) AS Svojih FROM %1 x GROUP BY x.Broj, x.E) s "
                          "ON s.Broj = t.Broj AND s.E = t.E) u GROUP BY u.Broj, u.Tarifa, u.Republicki")
        .arg(tarife, svoj.arg(QStringLiteral("t")), svoj.arg(QStringLiteral("x")));
}

// By tariff: the VAT is the rate of the tariff's summed bases, to the cent,
// as the document VAT rule gives it (a tariff has one rate).
QString tekstPorezRacuniPDV(bool akciza)
{
    return QStringLiteral("SELECT Racun.Broj, Racun.Tarifa, Tarife.Republicki, Tarife.KontoR_VP, Tarife.Fazni, "
                          "Sum(Racun.Iznos) AS Osnov, Sum(Racun.RabatIz) AS RabatIz, "
                          "round_he(Sum((Racun.Iznos - Racun.RabatIz) * COALESCE(Racun.Stopa, 0) "
                          "* ABS(COALESCE(Racun.Porez, 0))) / 100, 2) AS R_izn, "
                          "Tarife.KontoR, Tarife.KontoR_Prenet")
           + (akciza ? QStringLiteral(", Sum(Racun.AkcizaIznos) AS Akciza_izn") : QString())
           + QStringLiteral(" FROM RacuniSviVP AS Racun INNER JOIN Tarife ON Racun.Tarifa = Tarife.Tarifa"
                            " GROUP BY Racun.Broj, Racun.Tarifa, Tarife.Republicki, Tarife.KontoR_VP, Tarife.Fazni,"
                            " Tarife.KontoR, Tarife.KontoR_Prenet");
}

QString tekstRacuniSviVPZalihe()
{
    return QStringLiteral("SELECT h.Broj, r.RedBroj, r.Sifra, h.Objekat, r.Kolicina, s.Zalihe "
                          "FROM Racun0 h INNER JOIN Racun r ON h.Broj = r.Broj "
                          "INNER JOIN Stanje s ON h.Objekat = s.Objekat AND r.Sifra = s.Sifra");
}

QStringList poglediRacuna()
{
    return {kStavke, kRekap, kPorez, kZalihe};
}

bool napraviPogledeRacuna(ado::Connection& c, QString* greska)
{
    // Each is tried even when one before it failed: the stock view needs
    // none of the others, and a reader of one view must not go without it.
    QString prva;
    bool ok = napravi(c, kStavke, tekstRacuniSviVP(c), &prva);
    ok = napravi(c, kRekap, tekstRacuniRekPdv(c), ok ? &prva : nullptr) && ok;
    const bool akciza = imaKolone(c, kStavke, {QStringLiteral("AkcizaIznos")});
    ok = napravi(c, kPorez, tekstPorezRacuniPDV(akciza), ok ? &prva : nullptr) && ok;
    ok = napravi(c, kZalihe, tekstRacuniSviVPZalihe(), ok ? &prva : nullptr) && ok;
    if (!ok && greska)
        *greska = prva;
    return ok;
}

bool pogledRacunaPun(ado::Connection& c, const QString& pogled)
{
    if (pogled.compare(kStavke, Qt::CaseInsensitive) == 0)
        return imaKolone(c, pogled, {QStringLiteral("NazivArtikla"), QStringLiteral("Dokument"),
                                     QStringLiteral("TezinaF"), QStringLiteral("Paketa")});
    return imaKolone(c, pogled, {QStringLiteral("Dokument"), QStringLiteral("OpisArtikla"),
                                 QStringLiteral("NazivObj"), QStringLiteral("KontoKup")});
}

bool zameniUskePoglede(ado::Connection& c, QString* greska)
{
    if (catalogHasRelation(c, kStavke, RelationKind::View) && !pogledRacunaPun(c, kStavke)) {
        // The view over it goes first: the server refuses to drop a view another one reads.
        if (!odbaciPogled(c, kPorez) || !odbaciPogled(c, kStavke)) {
            if (greska)
                *greska = kStavke;
            return false;
        }
    }
    if (MojModul::PostojiTabela(QStringLiteral("Racun"), &c) && !napraviPogledeRacuna(c, greska))
        return false;
    for (OblikUsluga oblik : {OblikUsluga::Stari, OblikUsluga::Od2013, OblikUsluga::Fiskalni}) {
        const QString stavke = pogledStavkiUsluga(oblik);
        if (catalogHasRelation(c, stavke, RelationKind::View) && !pogledRacunaPun(c, stavke)
            && !napraviPogledeUsluga(c, oblik, true, greska))
            return false;
    }
    const QString oznaka = oznakaUsluga2013();
    if (catalogHasRelation(c, oznaka, RelationKind::View) && !pogledRacunaPun(c, oznaka)
        && !napraviOznakuUsluga2013(c)) {
        if (greska)
            *greska = oznaka;
        return false;
    }
    return true;
}

bool zameniPogledePdv(ado::Connection& c, QString* greska)
{
    const QString rekap21 = QStringLiteral("RacuniRekPDV21");
    auto neuspeh = [greska](const QString& ime) {
        if (greska)
            *greska = ime;
        return false;
    };
    // A line view the database brought carries the excise amount; it is kept.
    if (catalogHasRelation(c, kStavke, RelationKind::View) && !imaKolone(c, kStavke, {QStringLiteral("AkcizaIznos")})) {
        // The view over it goes first: the server refuses to drop a view another one reads.
        if (!odbaciPogled(c, kPorez) || !odbaciPogled(c, kStavke))
            return neuspeh(kStavke);
    }
    if (!odbaciPogled(c, kRekap))
        return neuspeh(kRekap);
    const bool imao21 = catalogHasRelation(c, rekap21, RelationKind::View);
    if (imao21 && !odbaciPogled(c, rekap21))
        return neuspeh(rekap21);
    if (!MojModul::PostojiTabela(QStringLiteral("Racun"), &c))
        return true;
    if (!napraviPogledeRacuna(c, greska))
        return false;
    if (imao21 && !napravi(c, rekap21, tekstRacuniRekPdv(c), greska))
        return false;
    return true;
}

} // namespace vrk::db
