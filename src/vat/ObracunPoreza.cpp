/*
 * Turns two date texts into a period, sums the books ira and ura over it and lays the sums out as
 * printable lines. PeriodIzTeksta gives the PeriodObracuna that CitajSume binds into its queries,
 * and the resulting SumeObracuna is all that RedoviObracuna needs besides the rates. Both of the
 * latter take dvaStope and must get the same value, because the reduced-rate sums stay zero when
 * CitajSume was called without it. Only CitajSume touches the database.
 */
#include "vat/ObracunPoreza.h"

#include "db/ExistenceTests.h"
#include "db/Formatiranje.h"
#include "db/Vrednosti.h"
#include "platform/ado/Connection.h"

#include <QtSql/QSqlQuery>

namespace vrk::vat {

namespace {

QDate procitajDatum(const QString& t)
{
    const QString s = t.trimmed();
    for (const char* f : {"d.M.yyyy", "d.M.yy", "d.M.yyyy.", "yyyy-MM-dd"}) {
        QDate d = QDate::fromString(s, QLatin1String(f));
        if (d.isValid()) {
            // Qt reads a two-digit year as 19yy, so 5.3.25 arrives as 1925 and is moved to 2025,
            // while 5.3.60 stays in 1960.
            if (QLatin1String(f) == QLatin1String("d.M.yy") && d.year() < 1950)
                d = d.addYears(100);
            return d;
        }
    }
    return {};
}

QString promet(Money m)
{
    return MojModul::PoravnajBroj(m.toDouble(), QStringLiteral("0.00"), 0);
}

QString porez(Money m)
{
    return MojModul::PoravnajBroj(m.toDouble(), QStringLiteral("#,##0.00"), 0);
}

QString red(const QString& natpis, int sirina, const QString& iznos)
{
    // Padding makes the amounts start in one column when the font has a fixed pitch. A label that
    // fills or exceeds the width still gets one space before its amount.
    return (natpis.size() >= sirina ? natpis + QLatin1Char(' ') : natpis.leftJustified(sirina, QLatin1Char(' '))) + iznos;
}

QString stopa(int s)
{
    // The number takes two places, so 7 prints as " 7%" and lines up with "17%" and with the fixed
    // " 0%" in the labels.
    return QStringLiteral("%1%").arg(s, 2);
}

} // namespace

bool PeriodIzTeksta(const QString& od, const QString& doDatuma, const QString& godina, const QDate& danas,
                    PeriodObracuna& p)
{
    p = {};
    // A working year that is not a positive number falls back to today's year.
    const int g = godina.toInt() > 0 ? godina.toInt() : danas.year();
    if (!od.trimmed().isEmpty()) {
        const QDate d = procitajDatum(od);
        if (!d.isValid())
            return false;
        if (!doDatuma.trimmed().isEmpty()) {
            p.od = d;
            p.doDatuma = procitajDatum(doDatuma);
            // An unreadable to-date still returns true; the caller learns of it through prazan,
            // and CitajSume then reports zeros.
            p.prazan = !p.doDatuma.isValid();
            return true;
        }
        // Only the month of the typed date counts: 15.3.2024 with working year 2025 gives 1.3.2025
        // to 31.3.2025.
        p.od = QDate(g, d.month(), 1);
    } else {
        // January wraps to month 12 within year g: on 10 January 2025 with working year 2024 the
        // period is December 2024.
        const int mesec = danas.month() == 1 ? 12 : danas.month() - 1;
        p.od = QDate(g, mesec, 1);
    }
    // Stepping to the next month and back one day finds the last day for any month length, such as
    // 29.2.2024.
    p.doDatuma = p.od.addMonths(1).addDays(-1);
    return true;
}

bool CitajSume(ado::Connection& con, const PeriodObracuna& p, bool dvaStope, const QString& godina, SumeObracuna& s)
{
    s = {};
    // This must come before the queries, since the end date of an empty period is invalid and
    // cannot be bound as a limit.
    if (p.prazan)
        return true;
    const QString uslov = QStringLiteral("Datum >= ? AND Datum <= ?");
    const QVariantList v = {p.od, p.doDatuma};
    QStringList kolone = {QStringLiteral("IznosRn"), QStringLiteral("NePodl"), QStringLiteral("Oslob"),
                          QStringLiteral("Nulta"), QStringLiteral("OsnObvez"), QStringLiteral("PorObvez"),
                          QStringLiteral("OsnPotr"), QStringLiteral("PorPotr")};
    if (dvaStope) {
        kolone << QStringLiteral("OsnObvezNS") << QStringLiteral("PorObvezNS") << QStringLiteral("OsnPotrNS")
               << QStringLiteral("PorPotrNS") << QStringLiteral("OsnovicaNS");
        // The year is tested first, so the catalog is read only for years after 2024. The column
        // test is needed too, because a SUM over a column the table lacks would fail the whole
        // query.
        s.ss = godina > QLatin1String("2024")
               && MojModul::PostojiPolje(db::catalogColumns(con, QStringLiteral("ira")), QStringLiteral("OsnovicaSS"));
        if (s.ss)
            kolone << QStringLiteral("OsnovicaSS") << QStringLiteral("OsnObvezSS") << QStringLiteral("PorObvezSS")
                   << QStringLiteral("OsnPotrSS") << QStringLiteral("PorPotrSS");
    }
    QStringList sume;
    for (const QString& k : kolone)
        sume << QStringLiteral("SUM(%1)").arg(k);
    QSqlQuery q;
    if (!con.select(q, QStringLiteral("SELECT %1 FROM ira WHERE %2").arg(sume.join(QStringLiteral(", ")), uslov), v)
        || !q.next())
        return false;
    // Entry i receives the sum of kolone[i], so both lists must keep the same order and a new
    // column goes into the same place in each. kolone has 8, 13 or 18 names; targets beyond its
    // length keep the zero set at the start.
    Money* izlaz[] = {&s.iznos,      &s.nePodl,     &s.oslob,      &s.nulta,      &s.osnObvez,   &s.porObvez,
                      &s.osnPotr,    &s.porPotr,    &s.osnObvezNS, &s.porObvezNS, &s.osnPotrNS,  &s.porPotrNS,
                      &s.osnovicaNS, &s.osnovicaSS, &s.osnObvezSS, &s.porObvezSS, &s.osnPotrSS,  &s.porPotrSS};
    for (int i = 0; i < kolone.size(); ++i)
        *izlaz[i] = MojModul::ZaokruziIznos(q.value(i), 2);
    q.finish();
    if (!con.select(q, QStringLiteral("SELECT SUM(CASE WHEN Tip = 4 THEN PorOdbi ELSE 0 END), "
                                      "SUM(CASE WHEN Tip <> 4 THEN PorOdbi ELSE 0 END), "
                                      "SUM(CASE WHEN Tip <> 4 THEN PorNeodbi ELSE 0 END) FROM ura WHERE ")
                                   + uslov,
                    v)
        || !q.next())
        return false;
    s.uvoz = MojModul::ZaokruziIznos(q.value(0), 2);
    s.porOdbi = MojModul::ZaokruziIznos(q.value(1), 2);
    s.porNeOdbi = MojModul::ZaokruziIznos(q.value(2), 2);
    return true;
}

QList<LinijaObracuna> RedoviObracuna(const SumeObracuna& s, bool dvaStope, int opsta, int nizaStopa, int stopa15)
{
    QList<LinijaObracuna> l;
    const auto dodaj = [&](const QString& t, double razmak = 0, bool bold = false) {
        l << LinijaObracuna{t, bold, razmak};
    };
    const auto zbirPdv = [](Money a, Money b) { return porez(a) + QStringLiteral(" + ") + porez(b) + QStringLiteral(" = ") + porez(a + b); };
    const QString nePoOdbitku = QStringLiteral("   - PDV plaćen dobavljacu koji se ne može odbuti");
    // Starts with the general rate only; the layout with two rates adds the others further down,
    // before any total is printed.
    Money izlazni = s.porObvez + s.porPotr;
    const Money ulazni = s.porOdbi + s.uvoz;
    // The 0% row shows the supplies at 0%, the exempt row the exempt ones,
    // as the book's own columns name them.
    if (!dvaStope) {
        dodaj(red(QStringLiteral("10 - Oporezivi promet (isporuke) po Višoj stopi"), 49, promet(s.iznos - s.nePodl)));
        dodaj(red(QStringLiteral("11 - Oporezivi promet (isporuke) po stopi od  0%"), 49, promet(s.nulta)));
        dodaj(red(QStringLiteral("12 - Oslobodjeni promet - isporuke"), 49, promet(s.oslob)));
        dodaj(red(QStringLiteral("13 - PDV na domaći promet proizvoda i usluga"), 49, zbirPdv(s.porObvez, s.porPotr)), 570);
        dodaj(red(QStringLiteral("14 - PDV plaćen dobavljačima u domaćem prometu"), 49, porez(s.porOdbi)), 855);
        dodaj(red(QStringLiteral("15 - PDV plaćen na uvoz"), 49, porez(s.uvoz)));
        dodaj(red(nePoOdbitku, 58, porez(s.porNeOdbi)));
        dodaj(red(QStringLiteral("18 - Ukupan izlazni PDV  (13)"), 35, porez(izlazni)), 570, true);
        dodaj(red(QStringLiteral("19 - Ukupan ulazni PDV (14 + 15)"), 35, porez(ulazni)), 0, true);
        // This row and the next split one difference: output VAT 500 against input 300 gives 200
        // payable and 0 credit, the reverse gives 0 and 200, and equal amounts give 0 in both.
        dodaj(red(QStringLiteral("20 - Dospjeli PDV za uplatu 18-19"), 35,
                  porez(izlazni > ulazni ? izlazni - ulazni : Money())), 0, true);
        dodaj(red(QStringLiteral("21 - PDV Kredit (19 - 18)"), 35, porez(ulazni >= izlazni ? ulazni - izlazni : Money())),
              0, true);
        return l;
    }
    izlazni += s.porObvezNS + s.porPotrNS;
    if (s.ss)
        izlazni += s.porObvezSS + s.porPotrSS;
    // The general-rate turnover is what remains of the total: 1000 less 100 not subject to VAT,
    // 107 at the reduced rate and 115 at 15% leaves 678.
    const Money opstiPromet = s.iznos - (s.nePodl + s.osnovicaNS + (s.ss ? s.osnovicaSS : Money()));
    dodaj(red(QStringLiteral("10 - Oporezivi promet (isporuke) po stopi od ") + stopa(opsta), 49, promet(opstiPromet)));
    const Money niza = s.osnObvezNS + s.porObvezNS + s.osnPotrNS + s.porPotrNS;
    QString r11 = promet(niza);
    // niza is rebuilt from bases and VAT that were each rounded, so it can differ by cents from
    // the sum of the recorded amounts. The recorded sum is then shown in brackets with asterisks,
    // for example 214.01 beside 214.00.
    if (niza != s.osnovicaNS)
        r11 += QStringLiteral(" (") + promet(s.osnovicaNS) + QStringLiteral(") ***");
    dodaj(red(QStringLiteral("11 - Oporezivi promet (isporuke) po stopi od ") + stopa(nizaStopa), 49, r11));
    if (s.ss)
        dodaj(red(QStringLiteral("11a - Oporezivi promet (isporuke) po stopi od ") + stopa(stopa15), 49,
                  promet(s.osnObvezSS + s.osnPotrSS)));
    dodaj(red(QStringLiteral("12 - Oporezivi promet (isporuke) po stopi od  0%"), 49, promet(s.nulta)));
    dodaj(red(QStringLiteral("13 - Oslobodjeni promet - isporuke"), 49, promet(s.oslob)));
    dodaj(red(QStringLiteral("14 - PDV na domaći promet proizvoda i usluga ") + stopa(opsta), 49,
              zbirPdv(s.porObvez, s.porPotr)),
          570);
    dodaj(red(QStringLiteral("15 - PDV na domaći promet proizvoda i usluga ") + stopa(nizaStopa), 49,
              zbirPdv(s.porObvezNS, s.porPotrNS)));
    if (s.ss)
        dodaj(red(QStringLiteral("15a - PDV na domaći promet proizvoda i usluga ") + stopa(stopa15), 49,
                  zbirPdv(s.porObvezSS, s.porPotrSS)));
    dodaj(red(QStringLiteral("16 - PDV plaćen dobavljačima u domaćem prometu"), 49, porez(s.porOdbi)), 855);
    dodaj(red(QStringLiteral("17 - PDV plaćen na uvoz"), 49, porez(s.uvoz)));
    dodaj(red(nePoOdbitku, 58, porez(s.porNeOdbi)));
    dodaj(red(QStringLiteral("20 - Ukupan izlazni PDV (14+15+18)"), 40, porez(izlazni)), 570, true);
    dodaj(red(QStringLiteral("21 - Ukupan ulazni PDV (16+17+18+19)"), 40, porez(ulazni)), 0, true);
    // As in the layout with one rate, at most one of the last two rows is above zero.
    dodaj(red(QStringLiteral("24 - Dospjeli PDV za uplatu 20-23"), 35, porez(izlazni > ulazni ? izlazni - ulazni : Money())),
          0, true);
    dodaj(red(QStringLiteral("25 - PDV Kredit (23 - 20)"), 35, porez(ulazni >= izlazni ? ulazni - izlazni : Money())), 0,
          true);
    return l;
}

} // namespace vrk::vat
