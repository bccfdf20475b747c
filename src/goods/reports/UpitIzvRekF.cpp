#include "goods/reports/UpitIzvRekF.h"

#include "db/KljucPerioda.h"
#include "db/Vrednosti.h"

#include <QtCore/QStringList>

namespace vrk::goods {

namespace {

const QString H = QStringLiteral("$Tabela0$.");

QString h(const char* kolona)
{
    return H + QString::fromLatin1(kolona);
}

// Without the counts of items and the weights, which read single lines,
// the amounts come from one row per document and effective rate.
bool poStopamaIzvRekF(const UlazIzvRekF& u)
{
    return !u.omra && !u.tezina;
}

// Half to even to a whole number of a double that holds either an integer
// plus exactly one half or a value no tie is near, on the server: a tie is
// found exactly (x - floor(x) is exact) and goes to the even neighbour,
// 2 * floor((x + 0.5) / 2), which is exact for any tie below 2^52 and right
// for negative ties too (-2.5 gives -2, -3.5 gives -4).  Any other value has
// one nearest integer, which the server's round gives on every platform; only
// its choice at a tie is left to the platform.  The argument is written out
// several times, so it should be columns of the level below and a few
// operators.
QString celiParni(const QString& x)
{
    return QStringLiteral("CASE WHEN %1 - floor(%1) = 0.5 THEN 2 * floor((%1 + 0.5) / 2) ELSE round(%1) END").arg(x);
}

// The server's form of the rows per document and rate (see izvorStavki).
// The amounts are carried in whole cents, as doubles holding integers
// (exact far beyond any invoice), so that no level needs the numeric
// rounding routine on a line: a line's amount is its four-decimal value
// times 100 (exact in numeric, then an exact double, its ties exact too)
// rounded half to even, its discount the cents times a whole percentage over
// 100, rounded so (the quotient of two integers is correctly rounded, so a
// tie stays a tie and nothing else becomes one), and a rate's VAT the same of
// the rate's summed base.  A discount or rate with a fraction takes round_he
// on numerics in cents, exact too.  The sums of cents are exact, so the rows
// equal the embedded database's to the cent.  Numerics all the way are as
// exact but take about three times as long over a year's lines.
//
// The lines level reads each column once and ends with OFFSET 0: the
// server copies a derived table's formulas into every use above it.  The
// lines come in document and rate order (the order the server's helper
// processes read and sort them in), so that each rate's group streams out
// without a table of all groups in memory.  A document without lines has no
// row here: the header join above gives it the same empty amounts.
//
// The purchase value is read only where it is shown.
QString izvorPoStopamaServera(bool nabavne, bool usluge, const QString& saPdv, const QString& bruto)
{
    // Each rounding reads columns of the level below it: the cents and the
    // discount on the grouping of the lines, the VAT on the rate's sums.
    const QString x = QStringLiteral("CAST(COALESCE(l.Iznos, 0) * 100 AS DOUBLE PRECISION)");
    const QString e = QStringLiteral("CAST(COALESCE(l.Stopa, 0) * ABS(COALESCE(l.Porez, 0)) AS DOUBLE PRECISION)");
    // Only service lines may be priced with VAT; the other tables leave out
    // what only such lines need.  The gross is already to the cent.
    const QString saPdvRedovi =
        usluge ? QStringLiteral(", %1 AS SaPdv, CAST(100 * %2 AS DOUBLE PRECISION) AS B").arg(saPdv, bruto) : QString();
    const QString redovi =
        QStringLiteral("SELECT l.Broj, %1 AS E, %2 AS X, CAST(COALESCE(l.Rabat, 0) AS DOUBLE PRECISION) AS RP, "
                       "%3 AS NabVr%4 "
                       "FROM $Tabela$ l INNER JOIN $Tabela0$ hh ON hh.Broj = l.Broj$STAVKE$ "
                       "ORDER BY l.Broj, E%5 OFFSET 0")
            .arg(e, x, nabavne ? QStringLiteral("l.Kolicina * l.NabCena") : QStringLiteral("0"), saPdvRedovi,
                 usluge ? QStringLiteral(", SaPdv") : QString());
    const QString centi = celiParni(QStringLiteral("s.X"));
    // A share in cents of a whole in cents: half to even of the quotient
    // where the percentage is whole, else round_he on numerics.
    auto udeo = [](const QString& z, const QString& p, const QString& delilac) {
        return QStringLiteral("CASE WHEN %2 = trunc(%2) THEN %4 "
                              "ELSE CAST(round_he(CAST(%1 AS NUMERIC) * CAST(%2 AS NUMERIC) / (%3), 0) "
                              "AS DOUBLE PRECISION) END")
            .arg(z, p, delilac, celiParni(QStringLiteral("(%1) * %2 / (%3)").arg(z, p, delilac)));
    };
    const QString rabat =
        QStringLiteral("SUM(CASE WHEN s.RP = 0 THEN 0 ELSE %1 END)").arg(udeo(centi, QStringLiteral("s.RP"), QStringLiteral("100")));
    const QString nab = nabavne ? QStringLiteral("SUM(s.NabVr)") : QStringLiteral("0");
    const QString zbirovi =
        QStringLiteral("SELECT s.Broj, s.E%1, SUM(%2) AS C, %3 AS R, %4 AS NabVr%5 FROM (%6) s "
                       "GROUP BY s.Broj, s.E%1 ORDER BY s.Broj OFFSET 0")
            .arg(usluge ? QStringLiteral(", s.SaPdv") : QString(), centi, rabat, nab,
                 usluge ? QStringLiteral(", SUM(s.B) AS B") : QString(), redovi);
    // The rate's VAT in cents of its base in cents, on (100 + E) of the
    // gross where the price holds the VAT.
    const QString pdvOsnove = udeo(QStringLiteral("g.C - g.R"), QStringLiteral("g.E"), QStringLiteral("100"));
    QString stope;
    if (usluge) {
        const QString pdvBruta = udeo(QStringLiteral("g.B"), QStringLiteral("g.E"), QStringLiteral("100 + g.E"));
        stope = QStringLiteral("SELECT g.Broj, g.R, g.NabVr, CASE WHEN g.SaPdv = 1 THEN %1 ELSE %2 END AS P, "
                               "CASE WHEN g.SaPdv = 1 THEN g.B - %1 ELSE g.C - g.R END AS V FROM (%3) g")
                    .arg(pdvBruta, pdvOsnove, zbirovi);
    } else {
        stope = QStringLiteral("SELECT g.Broj, g.R, g.NabVr, %1 AS P, g.C - g.R AS V FROM (%2) g").arg(pdvOsnove, zbirovi);
    }
    // Every row here has a line (the one chosen under an item filter), which
    // is all the code column stands for above.
    return QStringLiteral("(SELECT d.Broj, 1 AS Sifra, SUM(d.R) / 100 AS RabatC, %1 AS NabVr, "
                          "SUM(d.P) / 100 AS PdvDok, SUM(d.V) / 100 AS VpC FROM (%2) d GROUP BY d.Broj)")
        .arg(nabavne ? QStringLiteral("SUM(d.NabVr)") : QStringLiteral("0"), stope);
}

// The lines as the amounts read them: per line the amount and the
// discount to the cent and the base; per document and effective rate the
// rule's VAT of the rate's summed base.  Lines priced with VAT (service
// invoices so marked) sum their gross per rate and take the VAT out of it.
//
// Per document and rate, the source is one grouped pass over the chosen
// documents and their lines, read in key order: each row carries its
// rate's VAT, and the documents are looked up by their key from it.  Where
// single lines are counted or weighed, every line is a row and the rate's
// VAT rides on its first line (a numbering window), so that any grouping
// of whole documents sums it once.
QString izvorStavki(const UlazIzvRekF& u)
{
    const bool usluge = u.tabelaStavki.compare(QLatin1String("RacunU"), Qt::CaseInsensitive) == 0;
    const bool robne = u.tabelaStavki.compare(QLatin1String("Racun"), Qt::CaseInsensitive) == 0;
    const QString iznos = QStringLiteral("round_he(COALESCE(l.Iznos, 0), 2)");
    QString rabat;
    if (robne && u.omra && u.godina > QLatin1String("2013") && u.imaIznosRabat)
        rabat = QStringLiteral("round_he(COALESCE(l.IznosRabat, 0) + COALESCE(l.IznosRabatEx, 0), 2)");
    else if (robne && u.omra && u.godina <= QLatin1String("2013") && u.imaRabatEx)
        rabat = QStringLiteral("round_he(%1 * (COALESCE(l.Rabat, 0) + COALESCE(l.RabatEx, 0)) / 100, 2)").arg(iznos);
    else
        rabat = QStringLiteral("round_he(%1 * COALESCE(l.Rabat, 0) / 100, 2)").arg(iznos);
    const QString saPdv = usluge ? QStringLiteral("CASE WHEN COALESCE(hh.CeneSaPdv, 0) <> 0 THEN 1 ELSE 0 END")
                                 : QStringLiteral("0");
    const QString bruto = QStringLiteral(
        "round_he(round_he(COALESCE(l.Kolicina, 0) * COALESCE(l.CenaSaPdv, 0), 2) * (100 - COALESCE(l.Rabat, 0)) / 100, 2)");
    const bool poStopama = poStopamaIzvRekF(u);
    // A document without lines keeps its row there, with no amounts.
    const QString spoj = poStopama ? QStringLiteral(" FROM $Tabela0$ hh LEFT JOIN $Tabela$ l ON l.Broj = hh.Broj")
                                   : QStringLiteral(" FROM $Tabela$ l INNER JOIN $Tabela0$ hh ON hh.Broj = l.Broj");
    const QString nivo1 =
        QStringLiteral("SELECT hh.Broj, l.Broj AS LBroj, l.RedBroj, l.Sifra, l.Kolicina, l.NabCena, %1 AS IznosC, "
                       "%2 AS RabatC, %3 AS SaPdv, %4 AS BrutoC, COALESCE(l.Stopa, 0) * ABS(COALESCE(l.Porez, 0)) AS E"
                       "%5$STAVKE$")
            .arg(iznos, rabat, saPdv, bruto, spoj);
    const QString vrednost = QStringLiteral("CASE WHEN s.SaPdv = 1 THEN s.BrutoC ELSE s.IznosC - s.RabatC END");
    const QString pdv = QStringLiteral("CASE WHEN %1.SaPdv = 1 THEN round_he(%1.Z * %1.E / (100 + %1.E), 2) "
                                       "ELSE round_he(%1.Z * %1.E / 100, 2) END");
    if (poStopama && u.dialect == ado::Dialect::Postgres)
        return izvorPoStopamaServera(u.nabavne, usluge, saPdv, bruto);
    if (poStopama) {
        // The grouping keys stand bare beside their sums: one pass, each
        // rate's VAT rounded once.
        const QString z = QStringLiteral("SUM(CASE WHEN s.LBroj IS NOT NULL THEN %1 END)").arg(vrednost);
        const QString pdvStope = QStringLiteral("CASE WHEN s.SaPdv = 1 THEN round_he(%1 * s.E / (100 + s.E), 2) "
                                                "ELSE round_he(%1 * s.E / 100, 2) END")
                                     .arg(z);
        return QStringLiteral("(SELECT s.Broj, MIN(s.Sifra) AS Sifra, "
                              "SUM(CASE WHEN s.LBroj IS NOT NULL THEN s.RabatC END) AS RabatC, "
                              "SUM(s.Kolicina * s.NabCena) AS NabVr, %1 AS PdvDok, "
                              "CASE WHEN s.SaPdv = 1 THEN %2 - round_he(%2 * s.E / (100 + s.E), 2) ELSE %2 END AS VpC "
                              "FROM (%3) s GROUP BY s.Broj, s.E, s.SaPdv)")
            .arg(pdvStope, z, nivo1);
    }
    const QString nivo2 = QStringLiteral(
        "SELECT s.*, %1 AS V, ROW_NUMBER() OVER (PARTITION BY s.Broj, s.E ORDER BY s.RedBroj) AS Rb, "
        "SUM(%1) OVER (PARTITION BY s.Broj, s.E) AS Z FROM (%2) s").arg(vrednost, nivo1);
    const QString nivo3 = QStringLiteral(
        "SELECT t.Broj, t.Sifra, t.Kolicina, t.NabCena, t.SaPdv, t.V, t.RabatC, "
        "CASE WHEN t.Rb <> 1 THEN 0 ELSE %1 END AS PdvDok FROM (%2) t").arg(pdv.arg(QStringLiteral("t")), nivo2);
    return QStringLiteral(
               "(SELECT w.Broj, w.Sifra, w.Kolicina, w.NabCena, w.Kolicina * w.NabCena AS NabVr, w.PdvDok, w.RabatC, "
               "CASE WHEN w.SaPdv = 1 THEN w.V - w.PdvDok ELSE w.V END AS VpC FROM (%1) w)")
        .arg(nivo3);
}

QString lista(const QStringList& l)
{
    return l.join(QStringLiteral(", "));
}

// Header fields written as H.X in a list.
QStringList hs(std::initializer_list<const char*> imena)
{
    QStringList l;
    for (const char* i : imena) {
        const QString s = QString::fromLatin1(i);
        l << (s.startsWith(QLatin1String("H.")) ? H + s.mid(2) : s);
    }
    return l;
}

QString od(int sablon, const UlazIzvRekF& u)
{
    // The grouped rows per document come first on the embedded database,
    // which then looks each document up by its key.  The server cannot
    // tell how many rows a grouping over a grouping gives and takes them for
    // a handful, so that it would look up every document and customer one
    // by one: with the headers first it meets the rows in one ordered pass.
    // Both forms give the same rows: the source holds a row for every
    // document the header's terms choose, or, under an item filter, for
    // every document with such a line, which the condition then asks for.
    const QString glava = poStopamaIzvRekF(u) && u.dialect != ado::Dialect::Postgres
                              ? QStringLiteral("FROM ($IZVOR$ $Tabela$ INNER JOIN $Tabela0$ ON $Tabela0$.Broj = $Tabela$.Broj)")
                              : QStringLiteral("FROM ($Tabela0$ LEFT JOIN $IZVOR$ $Tabela$ ON $Tabela0$.Broj = $Tabela$.Broj)");
    const QString partneri = QStringLiteral(" LEFT JOIN Partneri ON $Tabela0$.Partner = Partneri.Partner");
    const QString povrati = QStringLiteral(" LEFT JOIN TipPovrata ON $Tabela0$.TipPovrataId = TipPovrata.Id");
    const QString putnici = QStringLiteral(" LEFT JOIN Putnici ON $Tabela0$.Putnik = Putnici.putnik");
    switch (sablon) {
    case 1:
        return glava + partneri + QStringLiteral(" $USLOV$ ");
    case 5:
        return glava + partneri + putnici + QStringLiteral(" $USLOV$ ");
    case 6:
        return glava + QStringLiteral(" LEFT JOIN Partneri ON SUBSTR($Tabela0$.Partner, 1, 4) = Partneri.Partner $USLOV$ ");
    case 11: // kind 1 with return reasons
        return glava + povrati + partneri + QStringLiteral(" $USLOV$ ");
    case 15: // kind 5 with return reasons
        return glava + partneri + povrati + putnici + QStringLiteral(" $USLOV$ ");
    }
    return {};
}

struct Oblik
{
    QStringList kolone, grupe, redosled;
    QString rep = QStringLiteral(",$Tabela0$.Placeno, $Tabela0$.Placanje ");
    int from = 1;
};

} // namespace

QString periodIzvRekF(const UlazIzvRekF& u)
{
    if (u.period < 1 || u.period > 4)
        return {};
    return db::kljucPerioda(u.dialect, static_cast<db::JedinicaPerioda>(u.period), QStringLiteral("$Tabela0$.Datum"));
}

QString blokAIzvRekF(const UlazIzvRekF& u)
{
    QString a = QStringLiteral("Sum($Tabela$.VpC + $Tabela$.RabatC) AS Iznos,"
                               "Sum($Tabela$.RabatC) AS \"Iznos rabata\","
                               "Sum($Tabela$.VpC) AS \"VP iznos\","
                               "Sum($Tabela$.PdvDok) AS PDV,"
                               "Sum($Tabela$.VpC + $Tabela$.PdvDok) AS \"Fakt iznos\",");
    if (u.omra)
        a += QStringLiteral(" Count(DISTINCT $Tabela$.Sifra) as SD, Count(DISTINCT $Tabela0$.Broj) as BrFak, ");
    if (u.vrsta == 5 && u.omra)
        a += QStringLiteral(" Count($Tabela$.Sifra) as StavkiFakt, case when Count($Tabela$.Sifra) = 0 then "
                            "cast(0 as decimal(7,2)) else round_he(Count($Tabela$.Sifra) * 1.0 / "
                            "Count(DISTINCT $Tabela0$.Broj), 2) end as ProsStavki,");
    if (u.tezina)
        a += QStringLiteral("Sum($Tabela$.Kolicina*Artikli.NetoTezina) AS Tezina,"
                            "Sum($Tabela$.Kolicina*Artikli.Tezina) as BrutoTezina,"
                            "Sum($Tabela$.Kolicina / (case When Artikli.Pakovanje = 0 then 1 Else Artikli.Pakovanje end)) "
                            "as Paketa,"
                            "Sum($Tabela$.Kolicina*Artikli.Zapremina) as Zapremina,");
    if (u.nabavne)
        a += QStringLiteral("Sum($Tabela$.NabVr) AS \"Nab Cena\", "
                            "Sum($Tabela$.VpC + $Tabela$.RabatC - $Tabela$.NabVr) AS Marza ");
    else
        a += QStringLiteral(" 0 AS \"Nab Cena\", 0 as Marza ");
    return a;
}

QString sablonIzvRekF(const UlazIzvRekF& u)
{
    const QString kljuc = periodIzvRekF(u);
    const QString P = kljuc.isEmpty() ? QString() : kljuc + QStringLiteral(" as Period,");
    const QString G = kljuc.isEmpty() ? QString() : kljuc + QStringLiteral(",");
    const QString G2 = kljuc.isEmpty() ? QString() : QStringLiteral(",") + kljuc;
    const QString A = blokAIzvRekF(u);
    const bool povrat = u.omra && u.dokument == 231;

    Oblik d;   // detail
    Oblik z;   // summary key
    QStringList zGrupeRedosled; // kind 6: the group-first list differs
    bool detalj = !u.zbirno;
    bool samoPeriodPrvo = false;
    switch (u.vrsta) {
    case 1:
    default:
        detalj = true;
        if (u.tezina) {
            d.kolone = hs({"H.Datum", "H.Valuta", "H.Dokument", "SUBSTR($Tabela0$.Partner, 1, 4) as Partner",
                           "H.Partner as Kupac", "Partneri.NazivFirme", "Partneri.Mesto", "Partneri.Ulica as Adresa",
                           "H.Putnik as PRS", "Partneri.Bonitet as BP"});
            d.grupe = hs({"H.Datum", "H.Valuta", "H.Dokument", "SUBSTR($Tabela0$.Partner, 1, 4)", "H.Partner",
                          "Partneri.NazivFirme", "Partneri.Mesto", "Partneri.Ulica", "H.Putnik", "Partneri.Bonitet"});
            d.rep = QStringLiteral(" ");
        } else {
            d.kolone = hs({"H.Dokument", "H.Objekat", "H.Datum", "H.Partner", "Partneri.NazivFirme", "H.Putnik as PRS",
                           "Partneri.Tip", "Partneri.Kategorija as KP", "Partneri.Bonitet as BP"});
            d.grupe = hs({"H.Dokument", "H.Objekat", "H.Datum", "H.Partner", "Partneri.NazivFirme", "H.Putnik",
                          "Partneri.Tip", "Partneri.Kategorija", "Partneri.Bonitet", "H.Placeno", "H.Placanje"});
            if (povrat) {
                d.kolone.insert(6, QStringLiteral("TipPovrata.Naziv as TipPovrata"));
                d.grupe << QStringLiteral("TipPovrata.Id") << QStringLiteral("TipPovrata.Naziv");
                d.from = 11;
            }
        }
        d.redosled = hs({"H.Dokument"});
        if (u.period != 1)
            d.redosled << h("Datum");
        break;
    case 2:
        d.kolone = hs({"H.Objekat", "H.Dokument", "H.Datum", "H.Partner", "H.Putnik as PRS", "Partneri.Tip",
                       "Partneri.Kategorija as KP", "Partneri.Bonitet as BP"});
        d.grupe = hs({"H.Dokument", "H.Objekat", "H.Datum", "H.Partner", "H.Putnik", "Partneri.Tip",
                      "Partneri.Kategorija", "Partneri.Bonitet", "H.Placeno", "H.Placanje"});
        d.redosled = hs({"H.Objekat", "H.Dokument", "H.Placanje"});
        z.kolone = z.grupe = z.redosled = hs({"H.Objekat"});
        break;
    case 3:
        d.kolone = hs({"H.Partner", "Partneri.NazivFirme", "H.Putnik", "Partneri.Tip", "Partneri.Kategorija as KP",
                       "Partneri.Bonitet as BP", "H.Dokument", "H.Objekat", "H.Datum"});
        d.grupe = hs({"H.Dokument", "H.Objekat", "H.Datum", "H.Partner", "Partneri.NazivFirme", "H.Putnik",
                      "Partneri.Tip", "Partneri.Kategorija", "Partneri.Bonitet", "H.Placeno", "H.Placanje"});
        d.redosled = hs({"H.Partner", "H.Dokument", "H.Placanje"});
        z.kolone = z.grupe = hs({"H.Partner", "Partneri.NazivFirme"});
        z.redosled = hs({"H.Partner"});
        break;
    case 4:
        d.kolone = hs({"Partneri.Mesto", "H.Dokument", "H.Objekat", "H.Datum", "H.Partner", "H.Putnik",
                       "Partneri.Tip", "Partneri.Kategorija"});
        d.grupe = hs({"H.Dokument", "Partneri.Mesto", "H.Objekat", "H.Datum", "H.Partner", "H.Putnik",
                      "Partneri.Tip", "Partneri.Kategorija", "Partneri.Bonitet", "H.Placeno", "H.Placanje"});
        d.redosled = hs({"Partneri.Mesto", "H.Dokument", "H.Placanje"});
        z.kolone = z.grupe = z.redosled = hs({"Partneri.Mesto"});
        break;
    case 5:
        d.kolone = hs({"H.Putnik", "Putnici.Ime", "H.Dokument", "H.Objekat", "H.Datum", "H.Partner"});
        d.grupe = hs({"H.Dokument", "H.Putnik", "Putnici.Ime", "H.Objekat", "H.Datum", "H.Partner", "H.Placeno",
                      "H.Placanje"});
        d.redosled = hs({"H.Putnik", "H.Dokument", "H.Placanje"});
        z.kolone = z.grupe = hs({"H.Putnik", "Putnici.Ime"});
        z.redosled = hs({"H.Putnik"});
        d.from = z.from = 5;
        if (povrat) {
            d.kolone << QStringLiteral("TipPovrata.Naziv as TipPovrata");
            d.grupe << QStringLiteral("TipPovrata.Id") << QStringLiteral("TipPovrata.Naziv");
            z.kolone << QStringLiteral("TipPovrata.Naziv as TipPovrata");
            z.grupe << QStringLiteral("TipPovrata.Naziv");
            d.from = z.from = 15;
        }
        break;
    case 6:
        d.from = z.from = 6;
        if (!u.zbirno) {
            // Per customer code, in the period-first shape.
            samoPeriodPrvo = true;
            detalj = false;
            z.kolone = hs({"H.Partner as Kupac", "Partneri.NazivFirme as \"Naziv Kupca\"", "H.Putnik as SR",
                           "Partneri.Tip", "Partneri.Kategorija as KP", "Partneri.Bonitet as BP"});
            z.grupe = hs({"H.Partner", "Partneri.NazivFirme", "H.Putnik", "Partneri.Tip", "Partneri.Kategorija",
                          "Partneri.Bonitet"});
            z.redosled = hs({"H.Partner", "H.Putnik"});
        } else {
            z.kolone = hs({"SUBSTR($Tabela0$.Partner, 1, 4) as Partner", "Partneri.NazivFirme", "H.Putnik as SR",
                           "Partneri.Bonitet as BP"});
            z.grupe = hs({"SUBSTR($Tabela0$.Partner, 1, 4)", "Partneri.NazivFirme", "H.Putnik", "Partneri.Bonitet"});
            zGrupeRedosled =
                hs({"SUBSTR($Tabela0$.Partner, 1, 4)", "H.Putnik", "Partneri.Bonitet", "Partneri.NazivFirme"});
            z.redosled = hs({"SUBSTR($Tabela0$.Partner, 1, 4)"});
        }
        break;
    }

    QString s;
    if (detalj) {
        s = QStringLiteral(" SELECT ") + P + lista(d.kolone) + QStringLiteral(", ") + A + d.rep + od(d.from, u)
            + QStringLiteral("GROUP BY ") + G + lista(d.grupe) + QStringLiteral(" order by ") + G + lista(d.redosled);
    } else if (!u.redosled || samoPeriodPrvo) {
        s = QStringLiteral(" SELECT ") + P + lista(z.kolone) + QStringLiteral(", ") + A + od(z.from, u)
            + QStringLiteral("GROUP BY ") + G + lista(z.grupe) + QStringLiteral(" order by ") + G + lista(z.redosled);
    } else {
        const QStringList& grupe = zGrupeRedosled.isEmpty() ? z.grupe : zGrupeRedosled;
        s = QStringLiteral(" SELECT ") + lista(z.kolone) + QStringLiteral(", ") + P + A + od(z.from, u)
            + QStringLiteral("GROUP BY ") + lista(grupe) + G2 + QStringLiteral(" order by ") + lista(z.redosled) + G2;
    }
    return s.replace(QStringLiteral("$IZVOR$"), izvorStavki(u));
}

UslovIzvRekF napraviUslovIzvRekF(const FilterIzvRekF& f, const QString& tabela0, const QString& tabela,
                                 ado::Dialect dialect)
{
    Q_UNUSED(dialect);
    UslovIzvRekF r;
    QString c;
    QVariantList p;
    auto dodaj = [&c](const QString& term) {
        if (!c.isEmpty())
            c += QStringLiteral(" and ");
        c += term;
    };
    // A term over the header alone narrows the lines too, before their VAT
    // is summed per document: the work follows the documents chosen.
    QStringList zaglavlje;
    QVariantList zaglavljeP;
    auto dodajH = [&](const QString& term, const QVariant& v = QVariant(), bool vrednost = false) {
        dodaj(term);
        zaglavlje << QString(term).replace(QStringLiteral("$Tabela$."), QStringLiteral("hh."));
        if (vrednost) {
            p << v;
            zaglavljeP << v;
        }
    };
    // Dates compare by day; the to-day is taken whole.  A box that holds
    // no date sets a bound no document meets.
    auto datum = [](const QString& t) { return MojModul::ProcitajUnetiDatum(t); };
    const QString od = f.odDatuma.trimmed(), doo = f.doDatuma.trimmed();
    if (!od.isEmpty()) {
        const auto d = datum(od);
        if (d) {
            dodajH(QStringLiteral("$Tabela$.Datum >= ?"), *d, true);
        } else {
            dodajH(QStringLiteral("$Tabela$.Datum >= NULL"));
        }
    }
    if (!doo.isEmpty()) {
        const auto d = datum(doo);
        if (d) {
            dodajH(QStringLiteral("$Tabela$.Datum < ?"), d->addDays(1), true);
        } else {
            dodajH(QStringLiteral("$Tabela$.Datum <= NULL"));
        }
    }
    if (f.jedanObjekat && !f.objekat.trimmed().isEmpty()) {
        dodajH(QStringLiteral("$Tabela$.Objekat = ?"), f.objekat, true);
    }
    if (!f.kupac.trimmed().isEmpty()) {
        // A prefix: the typed text is matched literally, its own % and _ too.
        QString k = f.kupac;
        k.replace(QLatin1Char('\\'), QStringLiteral("\\\\"))
            .replace(QLatin1Char('%'), QStringLiteral("\\%"))
            .replace(QLatin1Char('_'), QStringLiteral("\\_"));
        dodajH(QStringLiteral(" $Tabela$.Partner LIKE ? ESCAPE '\\' "), k + QLatin1Char('%'), true);
    }
    if (f.putnikIzabran && !f.putnik.trimmed().isEmpty()) {
        dodajH(QStringLiteral(" $Tabela$.Putnik = ? "), f.putnik, true);
    }
    if (!f.mesto.isEmpty()) {
        dodaj(QStringLiteral(" Partneri.Mesto = ? "));
        p << f.mesto;
    }
    auto broj = [](const QString& t, qint32& v) {
        bool ok = false;
        v = t.trimmed().toInt(&ok);
        return ok;
    };
    qint32 n = 0;
    if (broj(f.tip, n) && n != 0) {
        dodaj(QStringLiteral(" Partneri.Tip = ? "));
        p << n;
    }
    if (!f.kategorija.trimmed().isEmpty()) {
        dodaj(QStringLiteral(" Partneri.Kategorija = ? "));
        p << f.kategorija;
    }
    if (!f.bonitet.trimmed().isEmpty() && broj(f.bonitet, n)) {
        dodaj(QStringLiteral(" Partneri.Bonitet = ? "));
        p << n;
    }
    if (f.dokument > 0) {
        dodajH(QStringLiteral(" $Tabela$.Promena = ?"), f.dokument, true);
    }
    if (!f.kategorijaArtikla.isEmpty()) {
        // The lines are narrowed where their VAT is summed; a document
        // without such a line drops out.
        dodaj(QStringLiteral(" $Tabela1$.Sifra IS NOT NULL"));
        zaglavlje << QStringLiteral("SUBSTR(CAST(l.Sifra AS VARCHAR(20)), 1, 3) = ?");
        zaglavljeP << f.kategorijaArtikla;
    }
    if (f.placeno == 1)
        dodajH(QStringLiteral(" $Tabela$.Placeno <> 0 "));
    else if (f.placeno == 2)
        dodajH(QStringLiteral(" COALESCE($Tabela$.Placeno, 0) = 0 "));
    if (f.placanje > 0) {
        dodajH(QStringLiteral(" $Tabela$.Placanje=? "), f.placanje, true);
    }
    if (f.tipPovrata >= 0) {
        dodajH(QStringLiteral(" $Tabela$.TipPovrataId=? "), f.tipPovrata, true);
    }
    if (f.knjizeni)
        dodajH(QStringLiteral(" $Tabela$.Knjizeno <> 0 "));
    if (!zaglavlje.isEmpty()) {
        r.stavke = QStringLiteral(" WHERE ") + zaglavlje.join(QStringLiteral(" and "));
        r.parametriStavki = zaglavljeP;
    }
    if (!c.isEmpty())
        c = QStringLiteral(" where ") + c;
    if (f.tezina)
        c = QStringLiteral(" LEFT OUTER JOIN ARTIKLI ON $Tabela1$.Sifra = Artikli.Sifra ") + c;
    c.replace(QStringLiteral("$Tabela$"), tabela0).replace(QStringLiteral("$Tabela1$"), tabela);
    r.tekst = c;
    r.parametri = p;
    return r;
}

UpitIzvRekF sastaviUpitIzvRekF(const QString& sablon, const QString& tabela0, const QString& tabela,
                               const UslovIzvRekF& uslov)
{
    QString s = sablon;
    s.replace(QStringLiteral("$Tabela0$"), tabela0)
        .replace(QStringLiteral("$Tabela$"), tabela)
        .replace(QStringLiteral("$STAVKE$"), uslov.stavke)
        .replace(QStringLiteral("$USLOV$"), uslov.tekst);
    // The line filter stands in the FROM part, before the condition.
    return {s, uslov.parametriStavki + uslov.parametri};
}

QString izvestajIzvRekF(int vrsta, bool zbirno, bool redosled, int period)
{
    QString ime = (vrsta == 1 || !zbirno ? QStringLiteral("RekIzlaz") : QStringLiteral("RekIzlazZbir"))
                  + QString::number(vrsta);
    if (!redosled && period != 0)
        ime += QLatin1Char('g');
    return ime;
}

} // namespace vrk::goods
