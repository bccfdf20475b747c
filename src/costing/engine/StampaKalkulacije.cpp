// The layout tables of the costing print and its report query.
#include "costing/engine/StampaKalkulacije.h"

#include "db/ExistenceTests.h"
#include "platform/ado/Connection.h"

#include <QtCore/QStringList>

namespace vrk::costing {

namespace {

// Type 114 is tested before the packaging module, so it keeps its own layout there. The landscape
// branch returns before either test and has no separate layout for them.
IzvestajStampe maloprodajna(const UsloviStampe& u, const std::function<bool()>& pitajPumpu)
{
    // These two types leave jeUvoz false even when the costing has dependent-cost rows.
    const bool bezUvoza = u.promena == 108 || u.promena == 109;
    IzvestajStampe r;
    if (u.landscape) {
        r.naziv = QStringLiteral("Kalkulacija MP");
        if (bezUvoza)
            return r;
        r.jeUvoz = u.zavisniTroskovi;
        // The callback stands last, so it runs after the other conditions hold, and it is tested
        // first because calling an empty std::function throws.
        if (u.objekat == QLatin1String("1") && u.pumpa && pitajPumpu && pitajPumpu())
            r.naziv = QStringLiteral("Kalkulacija MP PUMPA");
        return r;
    }
    if (bezUvoza) {
        r.naziv = QStringLiteral("Kalkulacija MP1");
    } else if (u.promena == 114) {
        r.naziv = QStringLiteral("Kalkulacija MPReklasacija");
    } else if (u.ambalaza) {
        r.naziv = QStringLiteral("Kalkulacija MP1 amb");
    } else {
        r.naziv = QStringLiteral("Kalkulacija MP1");
        r.jeUvoz = u.zavisniTroskovi;
    }
    return r;
}

// How jeUvoz is set depends on the type: 128 and 129 leave it off, 126 looks at the dependent
// costs alone, and the rest also accept input-VAT book type 4.
IzvestajStampe veleprodajna(const UsloviStampe& u)
{
    const bool uvoz = u.tipkPdv == 4 || u.zavisniTroskovi;
    IzvestajStampe r;
    const QString siroka = u.landscape ? QStringLiteral("Kalkulacija VP2") : QStringLiteral("Kalkulacija VP");
    if (u.promena == 128 || u.promena == 129) {
        r.naziv = siroka;
    } else if (u.promena == 126) {
        r.naziv = siroka;
        r.jeUvoz = u.zavisniTroskovi;
    } else {
        r.jeUvoz = uvoz;
        // Packaging outranks both the paper width and the location. Otherwise a location of type
        // 51 printed upright gets the NC MAT layout, and the same one in landscape gets VP2.
        if (u.ambalaza)
            r.naziv = QStringLiteral("Kalkulacija VP nc");
        else if (!u.landscape
                 && (u.tipObjekta == 51 || (u.tipCeneObj == 1 && u.hotel && u.tipObjekta == 2)))
            r.naziv = QStringLiteral("Kalkulacija VP NC MAT");
        else
            r.naziv = siroka;
    }
    return r;
}

} // namespace

IzvestajStampe izvestajKalkulacije(const UsloviStampe& u, const std::function<bool()>& pitajPumpu)
{
    // The engine's tip picks the family, 121 still retail and 122 wholesale, while promena picks
    // the layout within it. Neither branch fills naslov; the title comes from naslovKalkulacije.
    return u.tip > 121 ? veleprodajna(u) : maloprodajna(u, pitajPumpu);
}

QString naslovKalkulacije(const QString& nazivPromene)
{
    return nazivPromene + QStringLiteral(" br.");
}

IzvestajStampe izvestajOtpremnice(qint32 promena, int godina, bool ceneNaOtpremnici)
{
    IzvestajStampe r;
    // The year 2012 still counts as old. The price choice matters for delivery notes from 2013 on;
    // a receipt ignores it.
    const bool stara = godina <= 2012;
    if (promena == 110) {
        r.naslov = QStringLiteral("Prijemnica br.");
        r.naziv = stara ? QStringLiteral("Kalkulacija Prijemnica") : QStringLiteral("Kalkulacija Prijemnica saPDV");
    } else {
        r.naslov = QStringLiteral("Otpremnica br.");
        r.naziv = stara                ? QStringLiteral("Kalkulacija Otpremnica")
                  : ceneNaOtpremnici ? QStringLiteral("Kalkulacija Otpremnica saPDV")
                                     : QStringLiteral("Kalkulacija Otpremnica saPDV bez cena");
    }
    return r;
}

// A list of 5 gives "t1.Broj = 5", and 5 with 7 gives "t1.Broj In (5,7)". The alias t1 must stay
// the one upitStampeKalkulacije gives to the lines table.
QString uslovStampe(const QList<qint32>& brojevi)
{
    if (brojevi.size() == 1)
        return QStringLiteral("t1.Broj = ") + QString::number(brojevi.first());
    QStringList b;
    for (qint32 n : brojevi)
        b << QString::number(n);
    return QStringLiteral("t1.Broj In (") + b.join(u',') + u')';
}

// Builds one of two SELECTs and then patches the VAT columns by text replacement. Both must
// therefore keep the exact text "t0.IznosPDV2, " with its comma and space, or the replacement
// silently finds nothing.
QString upitStampeKalkulacije(const UpitStampe& u)
{
    const QString t = u.tabela0;
    const bool mp = t.compare(QLatin1String("KalkMP"), Qt::CaseInsensitive) == 0;
    const QString stavke =
        QStringLiteral("t1.Broj, t1.RedBroj, t1.Sifra, t1.Tarifa, t1.Kolicina, t1.FakCena, t1.Rabat, t1.MarzaPr, "
                       "t1.ZavTrosak, t1.ZavTrosakPr, t1.NabCena, t1.Marza, t1.Cena, ")
        + (mp ? QStringLiteral("t1.PrCenaKom, ") : QString())
        + QStringLiteral("t1.Taksa, t1.Stopa, t1.Republicki, t1.r_izn, t1.pdr_izn, t1.NCena, t1.ProdCenaMag");
    // The header first, its lines joined: a costing without lines gives no
    // rows, as the condition is on the lines' number.
    const QString spoj = QStringLiteral("%1 t0 LEFT JOIN %2 t1 ON t1.Broj = t0.Broj").arg(t + u'0', t);
    QString sql;
    // Article data comes from the lines themselves here, without a join to Artikli, so the line
    // order and package options have no effect on this form.
    if (u.unosNaziva) {
        sql = QStringLiteral("SELECT t1.Sifra AS Art, t1.Naziv AS Naz, t1.Jm AS Jma, t1.Artikal, t1.Barkod, ") + stavke
              + QStringLiteral(", t0.Dokument, t0.Iznos AS IznosF, t0.IznosPDV, t0.IznosPDV2, t0.Datum, t0.Partner, "
                               "t0.BrFakture, t0.DatumFakture, t0.Objekat, t0.Promena, t0.Dospece, "
                               "Partneri.NazivFirme, Partneri.Mesto, Partneri.PIB, Objekat.Naziv, "
                               "Objekat.Racunopolagac FROM ((")
              + spoj
              + QStringLiteral(") LEFT JOIN Partneri ON t0.Partner = Partneri.Partner) "
                               "LEFT JOIN Objekat ON t0.Objekat = Objekat.Objekat WHERE ")
              + u.uslov + QStringLiteral(" ORDER BY t1.Broj, t1.Tarifa, t1.RedBroj");
    } else {
        sql = QStringLiteral("SELECT Artikli.Artikal AS Art, Artikli.SifraKodDobavljaca, Artikli.Barkod, "
                             "Artikli.NazivArtikla AS Naz, Artikli.Jm AS Jma, t0.Dokument, t0.Iznos AS IznosF, "
                             "t0.IznosPDV, t0.IznosPDV2, t0.Datum, t0.Partner, t0.BrFakture, t0.DatumFakture, "
                             "t0.Objekat, t0.U_Objekat, t0.Promena, t0.Dospece, Partneri.NazivFirme, Partneri.Mesto, "
                             "Partneri.PIB, Partneri.RegBroj, Objekat.Naziv, Objekat.Racunopolagac, ")
              + stavke;
        // A quantity of 12 in packages of 6 compares 120000 with 60000, leaves no remainder and
        // gives "2"; 13 gives "2+". The tests for a null or 0 size come first, so such an article
        // never reaches the division.
        if (u.paketi && u.dialect == ado::Dialect::Postgres) {
            // Whole packages of the article's size, four decimals counting:
            // the exact count of a whole multiple, else the whole packages
            // and a "+".
            sql += QStringLiteral(
                ", Artikli.Pakovanje, CASE WHEN Artikli.Pakovanje IS NULL THEN '0' "
                "WHEN Artikli.Pakovanje = 0 THEN '0' "
                "WHEN CAST(trunc(t1.Kolicina * 10000) AS bigint) % CAST(trunc(Artikli.Pakovanje * 10000) AS bigint) = 0 "
                "THEN CAST(CAST(round(t1.Kolicina / Artikli.Pakovanje) AS bigint) AS varchar(7)) "
                "ELSE CAST(CAST(floor(t1.Kolicina / Artikli.Pakovanje) AS bigint) AS varchar(6)) || '+' END AS Paketa");
        }
        sql += QStringLiteral(" FROM (((") + spoj
               + QStringLiteral(") LEFT JOIN Partneri ON t0.Partner = Partneri.Partner) "
                                "LEFT JOIN Objekat ON t0.Objekat = Objekat.Objekat) "
                                "LEFT JOIN Artikli ON t1.Sifra = Artikli.Sifra WHERE ")
               + u.uslov;
        // Types below 122 have a fixed order by tariff and ignore redosled.
        if (u.promena < 122) {
            sql += QStringLiteral(" ORDER BY t1.Broj, t1.Tarifa, t1.RedBroj");
        } else {
            static const char* const redosledi[] = {" ORDER BY t1.RedBroj", " ORDER BY t1.Sifra",
                                                    " ORDER BY Artikli.Artikal", " ORDER BY Artikli.Barkod"};
            // The array positions are the values of redosled, and the bound keeps a stray number
            // inside the array: 7 sorts by barcode, -1 by line.
            sql += QLatin1String(redosledi[qBound(0, u.redosled, 3)]);
        }
    }
    // The third rate's VAT completes the input VAT the print totals; tables
    // without it read a zero in its place.
    sql.replace(QStringLiteral("t0.IznosPDV2, "), u.struktura25 ? QStringLiteral("t0.IznosPDV2, t0.IznosPDV3, ")
                                                                : QStringLiteral("t0.IznosPDV2, t0.IznosPDV * 0 AS IznosPDV3, "));
    // This must follow the replacement for the third rate, which searches for the same text: once
    // "t0.IznosPDV2, " is gone, IznosPDV3 could no longer be put in. With neither structure
    // present, both columns are selected as zeros.
    if (!u.struktura06)
        sql.replace(QStringLiteral("t0.IznosPDV2, "), QStringLiteral("t0.IznosPDV * 0 AS IznosPDV2, "));
    return sql;
}

// Both ways out empty the connection's error list, including errors that were there before the
// call.
bool PostojiZapisnik(ado::Connection& con, const QString& tabela0, qint32 broj)
{
    const QString tabela = tabela0 + u'Z';
    if (!MojModul::PostojiTabela(tabela, &con)) {
        con.clearErrors();
        return false;
    }
    const QVariant n =
        con.scalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE Broj = ?").arg(tabela), {broj});
    con.clearErrors();
    // A count that could not be read is reported as no record, so false does not prove that none
    // exists.
    return n.isValid() && n.toInt() > 0;
}

QString upitZapisnika(const QString& tabela0, qint32 broj)
{
    // The inner join drops record lines whose costing has no header, while the left join keeps
    // lines whose article is unknown. For "Kalk" and 5 it reads Kalk0 and KalkZ where z.Broj = 5.
    return QStringLiteral("SELECT z.*, t0.Dokument, t0.Datum, t0.Objekat, t0.Partner, t0.BrFakture, t0.DatumFakture, "
                          "Artikli.Barkod, Artikli.NazivArtikla FROM (%1 t0 INNER JOIN %2 z ON t0.Broj = z.Broj) "
                          "LEFT JOIN Artikli ON z.Sifra = Artikli.Sifra WHERE z.Broj = %3 ORDER BY z.RedBroj")
        .arg(tabela0 + u'0', tabela0 + u'Z')
        .arg(broj);
}

} // namespace vrk::costing
