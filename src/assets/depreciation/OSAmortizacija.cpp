/*
 * Works out straight-line depreciation by the same rules in two places: on one asset in C++ with
 * whole money units, and on the register in one INSERT ... SELECT whose expressions ObracunSql
 * writes for the connection's dialect. A change of rounding, months or limits in one has to be
 * made in the other too. The statement nests its SELECTs: amounts as read, amounts to the cent,
 * months and rates, the period's amount, then the finished row. ObracunajAmortizaciju runs it in a
 * transaction framed by PracenjeObracuna, and the registered procedures let callers reach it by
 * name.
 */
#include "assets/depreciation/OSAmortizacija.h"
#include "assets/depreciation/OSAmortKnjizenje.h"
#include "assets/depreciation/OSAmortStanje.h"

#include "db/Ddl.h"
#include "db/Views.h"
#include "db/Vrednosti.h"
#include "db/template/AssetsTables.h"
#include "platform/ado/Command.h"
#include "platform/ado/Connection.h"
#include "platform/ado/ProcedureRegistry.h"

#include <QtCore/QVariant>

namespace vrk::assets {

namespace {

QString s(const char* t) { return QString::fromUtf8(t); }

// Consecutive months differ by 1 even across a year's end, so the difference of two indexes is a
// number of calendar months: December 2023 gives 24288 and January 2024 gives 24289.
int indeksMeseca(const QDate& d) { return d.year() * 12 + d.month(); }

// n / d rounded half to even, d > 0.
int64_t podeli(int64_t n, int64_t d)
{
    // C++ truncates towards zero, so a negative remainder is lifted by d and q lowered to the
    // floor before the tie is judged. -7 / 2 starts as q = -3, r = -1, becomes q = -4, r = 1, and
    // the tie keeps the even -4; 7 / 2 goes from the odd 3 up to 4.
    int64_t q = n / d, r = n % d;
    if (r < 0) {
        r += d;
        --q;
    }
    if (2 * r > d || (2 * r == d && (q & 1)))
        ++q;
    return q;
}

Money manji(Money a, Money b) { return a < b ? a : b; }
Money veci(Money a, Money b) { return a < b ? b : a; }

QString likeObrazac(const QString& prefiks)
{
    QString t = prefiks;
    // The escape sign is doubled first; done later, it would also double the signs put before %
    // and _. An account 02_1 becomes 02!_1%, which fits the ESCAPE '!' of the query.
    t.replace(QLatin1Char('!'), QStringLiteral("!!"));
    t.replace(QLatin1Char('%'), QStringLiteral("!%"));
    t.replace(QLatin1Char('_'), QStringLiteral("!_"));
    return t + QLatin1Char('%');
}

// A date as a literal of the dialect, for the views that cannot bind one.
QString datumLiteral(const ado::Connection& con, int godina)
{
    const QString t = QStringLiteral("'%1-01-01'").arg(godina, 4, 10, QLatin1Char('0'));
    return con.dialect() == ado::Dialect::Postgres ? s("DATE ") + t : t;
}

QString mesecKolone(const ado::Connection& con)
{
    return con.dialect() == ado::Dialect::Postgres ? s("CAST(EXTRACT(MONTH FROM p.Datum) AS INTEGER)")
                                                    : s("CAST(substr(p.Datum, 6, 2) AS INTEGER)");
}

// The calculation as one statement on the server, in whole units of the
// money type (1/10000) as the program counts them, so that both databases
// give the amounts IzracunajAmortizaciju gives, to the last unit: every
// amount read is first rounded half to even to the cent, divisions round
// half to even on integers, dates count by their calendar month.
class ObracunSql
{
public:
    explicit ObracunSql(ado::Dialect d) : m_pg(d == ado::Dialect::Postgres) {}

    // An amount as read, in units: exact from the server's decimal, read
    // on its 15 significant digits from the file database's double, as
    // the program reads either.
    QString jedinice(const QString& x) const
    {
        // A NULL amount counts as 0. On the file database round_he settles the fourth decimal
        // first, and the outer round removes what the multiplication leaves in a double, so that
        // the CAST, which truncates, cannot lose a unit.
        return m_pg ? s("CAST(COALESCE(%1, 0) * 10000 AS BIGINT)").arg(x)
                    : s("CAST(round(round_he(COALESCE(%1, 0), 4) * 10000) AS INTEGER)").arg(x);
    }
    // Units to the cent, half to even.
    static QString doCenta(const QString& u) { return podeli(u, s("100")) + s(" * 100"); }
    // Ends a derived table so that the server works out its columns once
    // a row instead of copying their formulas into every use above.
    QString ograda() const { return s(m_pg ? " OFFSET 0" : " LIMIT -1 OFFSET 0"); }
    // Units back to an amount of the column's type.
    QString iznos(const QString& u) const
    {
        // Both forms keep the division out of integer arithmetic, which would drop the decimals:
        // 277780 units have to come back as 27.778, not 27.
        return m_pg ? s("CAST(%1 AS NUMERIC(19,4)) / 10000").arg(u) : s("(%1) / 10000.0").arg(u);
    }
    // year * 12 + month of a date; NULL for none.  The file database keeps
    // dates as ISO text, which the date functions would parse first.
    QString mesec(const QString& x) const
    {
        return m_pg ? s("(CAST(EXTRACT(YEAR FROM %1) AS INTEGER) * 12 + CAST(EXTRACT(MONTH FROM %1) AS INTEGER))").arg(x)
                    : s("(CAST(substr(%1, 1, 4) AS INTEGER) * 12 + CAST(substr(%1, 6, 2) AS INTEGER))").arg(x);
    }
    QString datum(const QString& x) const
    {
        return m_pg ? s("CAST(%1 AS DATE)").arg(x) : s("substr(%1, 1, 10) || ' 00:00:00'").arg(x);
    }
    // PostgreSQL's GREATEST and LEAST skip NULLs, while the file database's max and min return
    // NULL for one. The uses below stand behind CASE tests that rule NULL out, and a new use has
    // to do the same to give one result on both.
    QString veci(const QString& a, const QString& b) const { return s(m_pg ? "GREATEST(%1, %2)" : "max(%1, %2)").arg(a, b); }
    QString manji(const QString& a, const QString& b) const { return s(m_pg ? "LEAST(%1, %2)" : "min(%1, %2)").arg(a, b); }
    // n / d rounded half to even, n and d integers, d > 0 (NULL for a NULL d).
    static QString podeli(const QString& n, const QString& d)
    {
        // The remainder is brought into 0 to d - 1 whatever the sign of n, so n - r divides
        // exactly and truncation has nothing to cut. The arguments go in by one arg call, and the
        // space after the modulo sign keeps it from being read as a place marker.
        const QString r = s("(((%1) % (%2) + (%2)) % (%2))").arg(n, d);
        const QString q = s("(((%1) - %2) / (%3))").arg(n, r, d);
        return s("(%1 + CASE WHEN 2 * %2 > (%3) OR (2 * %2 = (%3) AND %1 % 2 <> 0) THEN 1 ELSE 0 END)").arg(q, r, d);
    }

private:
    const bool m_pg;
};

} // namespace

std::optional<int> MeseciKoriscenja(const QDate& aktivirano, const QDate& prodato, const QDate& s, const QDate& e)
{
    if (!aktivirano.isValid())
        return std::nullopt;
    if (prodato.isValid() && prodato < s)
        return 0;
    // The end is exclusive, so the month of e is not counted. A sale inside the period adds its
    // own month, but never one past that limit, hence the smaller of the two. For 2024-01-01 to
    // 2025-01-01, activation on 15 March and sale on 10 September 2024 give March through
    // September, 7 months.
    int kraj = indeksMeseca(e);
    if (prodato.isValid() && prodato < e)
        kraj = std::min(kraj, indeksMeseca(prodato) + 1);
    const int pocetak = indeksMeseca(aktivirano < s ? s : aktivirano);
    return std::max(0, kraj - pocetak);
}

RezultatAmortizacije IzracunajAmortizaciju(const UlazAmortizacije& u, const QDate& s, const QDate& e)
{
    RezultatAmortizacije r;
    r.osnovica = u.nabavnaVr - u.rezidVr;
    // Lines dated on or after s are taken out of the register's accumulated value to get the state
    // at the start, so a period already posted can be calculated again from the same opening
    // value.
    r.otpisanaVrPg = u.otpisanaVr - u.posleOd;
    r.meseci = MeseciKoriscenja(u.aktivirano, u.prodato, s, e);
    // A life in months takes precedence over one in years. With neither, L is 0, the rates stay 0
    // and no division is reached.
    const int L = u.vijekMjeseci > 0 ? u.vijekMjeseci : std::max(0, u.vijekGodina) * 12;
    if (L > 0) {
        r.amortizGod = Money::fromUnits(podeli(r.osnovica.units() * 12, L));
        // Dividing by ten times L and multiplying by 10 leaves steps of 10 units, or 0.001. A base
        // of 1000.00 over 36 months gives 10000000 / 360, rounded to 27778, so 27.778 a month;
        // twelve months come to 333.336 and are rounded to 333.34.
        r.amortizMes = Money::fromUnits(podeli(r.osnovica.units(), int64_t(L) * 10) * 10);
    }
    if (r.meseci) {
        Money a;
        if (L > 0) {
            a = Money::fromUnits(podeli(r.amortizMes.units() * *r.meseci, 100) * 100);
            const Money ostatak = r.osnovica - r.otpisanaVrPg;
            // The last period of the life takes what rounding left.
            const bool krajVijeka = *r.meseci > 0 && indeksMeseca(e) >= indeksMeseca(u.aktivirano) + L
                                    && !(u.prodato.isValid() && u.prodato < e);
            // A base of 400.00 over 36 months runs at 11.111 a month, or 133.33 a year. After two
            // such years the third takes 133.34, where the cap alone would leave 0.01 behind.
            if (krajVijeka)
                a = ostatak;
            a = veci(Money(), manji(a, ostatak));
        }
        r.amortizacija = a;
    }
    r.otpisanaVr = r.otpisanaVrPg + r.amortizacija.value_or(Money());
    r.sadasnjaVr = u.nabavnaVr - r.otpisanaVr;
    return r;
}

bool ObracunajAmortizaciju(ado::Connection& con, const ParametriObracuna& p, QString* why)
{
    auto greska = [&con, why](const QString& sta) {
        if (why)
            *why = sta + QStringLiteral(": ") + con.lastErrorText();
        return false;
    };
    if (!p.od.isValid() || !p.doDatuma.isValid()) {
        if (why)
            *why = QStringLiteral("Period obračuna nije ispravan.");
        return false;
    }
    PracenjeObracuna pracenje(con, p);
    ado::Transaction t(con);
    if (!t.isActive())
        return greska(s("Obračun nije započet"));
    pracenje.pocetak();
    // The whole table is emptied, not just the assets of the filters, so OsObrAm holds one
    // calculation at a time.
    if (!db::ensureTable(con, db::templates::osObrAmTable()) || !con.execute(s("DELETE FROM OsObrAm")))
        return greska(s("Radna tabela OsObrAm"));
    // Start of the year for AmortizacijaTG: with a period from 1 July, the lines recorded from
    // January through June are added to the period's own amount.
    const QDate pocetakGodine(p.od.year(), 1, 1);
    // Blank means no filter; the window sends a single space for an empty field, and the trim is
    // what turns the filter off.
    const QString konto = p.konto.trimmed(), objekat = p.objekat.trimmed();
    const ObracunSql x(con.dialect());
    // The register's values with the sums of its lines, in units as read,
    // then to the cent as the program rounds every amount it reads.
    const QString procitano = s(
        "SELECT o.InvBroj, o.Objekat, o.Konto, o.Grupa, o.GrupaAm, o.GrupaKom, o.GrupaPor, o.DatumAktiviranja AS Akt, "
        "o.DatumProdaje AS Prod, %1 AS NabR, %2 AS RezR, %3 AS OtpR, %4 AS PosleR, %5 AS PreR, %6 AS OtudjR, %7 AS UlR, "
        "%8 AS ProdajnaR, %9 AS RevR, %10 AS ZadrR, %13 AS SveR, COALESCE(o.VijekGodina, 0) AS VG, "
        "COALESCE(o.VijekMjeseci, 0) AS VM, "
        "CASE WHEN COALESCE(o.VijekMjeseci, 0) > 0 THEN o.VijekMjeseci WHEN COALESCE(o.VijekGodina, 0) > 0 "
        "THEN o.VijekGodina * 12 ELSE 0 END AS L, %11 AS MAkt, %12 AS MProd, "
        "CASE WHEN o.DatumProdaje IS NOT NULL AND o.DatumProdaje < ? THEN 1 ELSE 0 END AS Ranije, "
        "CASE WHEN o.DatumProdaje IS NOT NULL AND o.DatumProdaje < ? THEN 1 ELSE 0 END AS UPeriodu "
        "FROM Osn o LEFT JOIN ("
        "SELECT InvBroj, SUM(CASE WHEN Promena IN (100, 101) AND Datum >= ? THEN OtpisanaVr ELSE 0 END) AS PosleOd, "
        "SUM(CASE WHEN Promena IN (100, 101) AND Datum >= ? AND Datum < ? THEN OtpisanaVr ELSE 0 END) AS PreOd, "
        "SUM(CASE WHEN Promena IN (3, 4, 5) AND Datum >= ? AND Datum < ? THEN -OtpisanaVr ELSE 0 END) AS Otudjenje, "
        "SUM(CASE WHEN Promena IN (100, 101) THEN OtpisanaVr ELSE 0 END) AS SveAm "
        "FROM OSPromet WHERE Promena IN (3, 4, 5, 100, 101) GROUP BY InvBroj) z "
        "ON z.InvBroj = o.InvBroj WHERE (? = 0 OR o.Konto LIKE ? ESCAPE '!') AND (? = 0 OR o.Objekat = ?)")
                                   .arg(x.jedinice(s("o.NabavnaVr")), x.jedinice(s("o.RezidVr")),
                                        x.jedinice(s("o.OtpisanaVr")), x.jedinice(s("z.PosleOd")), x.jedinice(s("z.PreOd")),
                                        x.jedinice(s("z.Otudjenje")), x.jedinice(s("o.Ulaganje")),
                                        x.jedinice(s("o.ProdajnaVr")), x.jedinice(s("o.Reval")))
                                   .arg(x.jedinice(s("o.ZadrzanaDobit")), x.mesec(s("o.DatumAktiviranja")),
                                        x.mesec(s("o.DatumProdaje")), x.jedinice(s("z.SveAm")))
                               + x.ograda();
    // The columns ending in R keep the units as read; the same names without it are rounded to the
    // cent. Only SveR has no such twin and goes into AmortizacijaStavki unrounded.
    QStringList centi;
    for (const char* k : {"Nab", "Rez", "Otp", "Posle", "Pre", "Otudj", "Ul", "Prodajna", "Rev", "Zadr"})
        centi << ObracunSql::doCenta(QLatin1String(k) + s("R")) + s(" AS ") + QLatin1String(k);
    const QString ulaz = s("SELECT r.*, %1 FROM (%2) r").arg(centi.join(QLatin1String(", ")), procitano) + x.ograda();
    // Months of use: none without an activation, 0 for a disposal before
    // the start, through the month of one inside the period.
    const int mS = indeksMeseca(p.od), mE = indeksMeseca(p.doDatuma);
    const QString kraj = s("CASE WHEN UPeriodu = 1 THEN %1 ELSE %2 END")
                             .arg(x.manji(QString::number(mE), s("MProd + 1")), QString::number(mE));
    const QString meseci = s("CASE WHEN Akt IS NULL THEN NULL WHEN Ranije = 1 THEN 0 ELSE %1 END")
                               .arg(x.veci(s("0"), s("%1 - %2").arg(kraj, x.veci(s("MAkt"), QString::number(mS)))));
    // NULLIF makes the divisor NULL for an asset without a life, so the division yields NULL
    // instead of an error.
    const QString d1 = s("SELECT u.*, Nab - Rez AS Osnov, Otp - Posle AS Pg, %1 AS Mes, "
                         "CASE WHEN L > 0 THEN %2 ELSE 0 END AS AGod, CASE WHEN L > 0 THEN %3 * 10 ELSE 0 END AS AMes "
                         "FROM (%4) u%5")
                           .arg(meseci, ObracunSql::podeli(s("(Nab - Rez) * 12"), s("NULLIF(L, 0)")),
                                ObracunSql::podeli(s("Nab - Rez"), s("NULLIF(L, 0) * 10")), ulaz, x.ograda());
    // The period's amount: the months at the monthly amount to the cent,
    // kept between 0 and the rest of the base, the rest itself in the last
    // period of the life.
    const QString ostatak = s("(Osnov - Pg)");
    const QString a = s("CASE WHEN Mes IS NULL THEN NULL WHEN L <= 0 THEN 0 ELSE %1 END")
                          .arg(x.veci(s("0"), x.manji(s("CASE WHEN Mes > 0 AND %1 >= MAkt + L AND UPeriodu = 0 THEN %2 "
                                                         "ELSE %3 * 100 END")
                                                         .arg(QString::number(mE), ostatak,
                                                              ObracunSql::podeli(s("AMes * Mes"), s("100"))),
                                                     ostatak)));
    const QString d2 = s("SELECT v.*, %1 AS A FROM (%2) v").arg(a, d1) + x.ograda();
    // The SELECT list answers the column list by position, so both change together. Ranije decides
    // where the sale price goes: to ProdajnaVrPg for a sale before the period, otherwise to
    // ProdajnaVr, with 0 in the other.
    const QString sql =
        s("INSERT INTO OsObrAm (InvBroj, Objekat, Konto, Grupa, GrupaAm, GrupaKom, GrupaPor, Meseci, Amortizacija, "
          "NabavnaVr, Ulaganja, OtpisanaVrPg, OtpisanaVr, SadasnjaVr, ProdajnaVrPg, ProdajnaVr, RezidVr, Osnovica, "
          "VijekGodina, VijekMjeseci, AmortizGod, AmortizMes, AmortizacijaTG, AmortizacijaOtudjenje, Reval, "
          "ZadrzanaDobit, DatumAktiviranja, DatumProd, AmortizacijaStavki) SELECT InvBroj, Objekat, Konto, Grupa, "
          "GrupaAm, GrupaKom, GrupaPor, Mes, %1, %2, %3, %4, %5, %6, %7, %8, %9, ")
            .arg(x.iznos(s("A")), x.iznos(s("Nab")), x.iznos(s("Ul")), x.iznos(s("Pg")), x.iznos(s("Pg + COALESCE(A, 0)")),
                 x.iznos(s("Nab - Pg - COALESCE(A, 0)")), x.iznos(s("CASE WHEN Ranije = 1 THEN Prodajna ELSE 0 END")),
                 x.iznos(s("CASE WHEN Ranije = 1 THEN 0 ELSE Prodajna END")), x.iznos(s("Rez")))
        + s("%1, VG, VM, %2, %3, %4, %5, %6, %7, %8, %9, %10 FROM (%11) w")
              .arg(x.iznos(s("Osnov")), x.iznos(s("AGod")), x.iznos(s("AMes")), x.iznos(s("Pre + COALESCE(A, 0)")),
                   x.iznos(s("Otudj")), x.iznos(s("Rev")), x.iznos(s("Zadr")), x.datum(s("Akt")), x.datum(s("Prod")))
              .arg(x.iznos(s("SveR")), d2);
    // The values follow the question marks in textual order: sale before the start, sale before
    // the end, the three dated sums of lines, then the two filters. Each level takes in the one
    // below once, so no marker is repeated. A flag of 0 switches its filter off whatever the
    // pattern is.
    if (!con.execute(sql, {p.od, p.doDatuma, p.od, pocetakGodine, p.od, p.od, p.doDatuma, konto.isEmpty() ? 0 : 1,
                           likeObrazac(konto), objekat.isEmpty() ? 0 : 1, objekat}))
        return greska(s("Radna tabela OsObrAm"));
    pracenje.kraj();
    if (!t.commit())
        return greska(s("Obračun nije upisan"));
    pracenje.zapamti();
    return true;
}

bool KreirajPogledeAmortizacije(ado::Connection& con, int godina)
{
    const QString od = datumLiteral(con, godina), doGodine = datumLiteral(con, godina + 1);
    // The kind of line is tested in ON, not in WHERE, so the LEFT JOIN keeps assets without
    // depreciation lines, with sums of 0. The second view joins strictly and shows only assets
    // with lines in the year.
    const QString kum = s("SELECT o.InvBroj, o.Naziv, o.NabavnaVr, "
                          "COALESCE(SUM(CASE WHEN p.Datum < %1 THEN p.OtpisanaVr ELSE 0 END), 0) AS PrethodneGodine, "
                          "COALESCE(SUM(CASE WHEN p.Datum >= %1 AND p.Datum < %2 THEN p.OtpisanaVr ELSE 0 END), 0) "
                          "AS TekucaGodina, COALESCE(SUM(p.OtpisanaVr), 0) AS Ukupno FROM Osn o LEFT JOIN OSPromet p "
                          "ON p.InvBroj = o.InvBroj AND p.Promena IN (100, 101) GROUP BY o.InvBroj, o.Naziv, o.NabavnaVr")
                            .arg(od, doGodine);
    QStringList meseci;
    for (int m = 1; m <= 12; ++m)
        meseci << s("COALESCE(SUM(CASE WHEN %1 = %2 THEN p.OtpisanaVr ELSE 0 END), 0) AS M%3")
                      .arg(mesecKolone(con))
                      .arg(m)
                      .arg(m, 2, 10, QLatin1Char('0'));
    const QString god = s("SELECT o.InvBroj, o.Naziv, %1, COALESCE(SUM(p.OtpisanaVr), 0) AS Ukupno FROM Osn o "
                          "JOIN OSPromet p ON p.InvBroj = o.InvBroj AND p.Promena IN (100, 101) AND p.Datum >= %2 "
                          "AND p.Datum < %3 GROUP BY o.InvBroj, o.Naziv")
                            .arg(meseci.join(QLatin1String(", ")), od, doGodine);
    return ModSQLBuild::KreirajView(s("OSAmortPivotKum"), kum, &con)
           && ModSQLBuild::KreirajView(s("OSAmortGodPogled"), god, &con);
}

void registrujRutineAmortizacije()
{
    ado::ProcedureRegistry::add(s("OSAmortizacijaKS"), [](ado::ProcedureCall& call) {
        ParametriObracuna p;
        p.od = MojModul::NzDatum(call.value(s("@datOd")));
        p.doDatuma = MojModul::NzDatum(call.value(s("@datDo")));
        p.konto = call.value(s("@Konto")).toString();
        p.objekat = call.value(s("@Objekat")).toString();
        QString why;
        if (ObracunajAmortizaciju(call.connection, p, &why))
            return true;
        // The reason is left among the connection's errors, where the window's korak looks for the
        // text to report.
        call.connection.addError(ado::AdoError::make(ado::ErrorKind::Other, why));
        return false;
    });
    ado::ProcedureRegistry::add(s("KnjiziAmortizacijuGk"), [](ado::ProcedureCall& call) {
        const QDate kraj = QDate::fromString(call.value(s("@DatumStr")).toString().trimmed(), s("yyyy-MM-dd"));
        QString why;
        if (KnjiziAmortizacijuGk(call.connection, call.value(s("@Nalog")).toString().trimmed(), kraj,
                                 call.value(s("@Dokument")).toString().trimmed(), &why))
            return true;
        call.connection.addError(ado::AdoError::make(ado::ErrorKind::Other, why));
        return false;
    });
}

} // namespace vrk::assets
