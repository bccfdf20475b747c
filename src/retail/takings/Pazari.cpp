#include "retail/takings/Pazari.h"

#include "db/ExistenceTests.h"
#include "db/NumberingLock.h"
#include "db/SqlLiterals.h"
#include "db/Views.h"
#include "db/Vrednosti.h"
#include "db/template/WorkingTemplate.h"
#include "goods/ModStr.h"
#include "retail/till/KasaKraj.h"
#include "retail/till/KnjizenjeKase.h"
#include "platform/ado/Connection.h"

#include <QtSql/QSqlError>
#include <QtSql/QSqlQuery>

#include <QtCore/QHash>
#include <QtCore/QSet>

namespace vrk::retail {

namespace {

const QString kPazari = QStringLiteral("Pazari");
const QString kPogled = QStringLiteral("PazarZaDan11");
constexpr qint32 kPrviProtokol = 401000001;

QVariant m(Money x)
{
    return QVariant::fromValue(x);
}

// x / (s / 100) rounded half to even to the cent, s unrounded.
Money podeliStopom(Money x, Money s)
{
    return Money::fromUnits(roundedDivide(__int128(x.units()) * 10000, s.units(), Rounding::HalfEven) * 100);
}

// x / Round(s / 100, 4) rounded half to even to the cent.
Money podeliZaokruzenom(Money x, Money s)
{
    const int64_t r = roundedDivide(s.units(), 100, Rounding::HalfEven);
    if (r <= 0)
        return Money();
    return Money::fromUnits(roundedDivide(__int128(x.units()) * 100, r, Rounding::HalfEven) * 100);
}

Money ispodDesetParaNula(Money x)
{
    const Money granica = Money::fromUnits(1000);
    return (x < granica && x > -granica) ? Money() : x;
}

const QString kKoloneUpisa = QStringLiteral(
    "Objekat, Kasa, Datum, Pazar, PDV, Racuni, PDVRacuni, Iznos, Iznos0, Racuni0, Protokol, TKOk, Ukupno, UkPDV, "
    "IznosNS, PDVNs, RacuniNS, PDVRacuniNs, Popust, Storno, IznosSS, PDVSs, RacuniSS, PDVRacuniSs");

bool upisiRed(ado::Connection& con, const QString& objekat, const QString& kasa, const QDate& datum, const IznosiPazara& i,
              qint32 protokol)
{
    return con.execute(QStringLiteral("INSERT INTO Pazari (%1) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 0, ?, ?, ?, ?, ?, ?, "
                                      "?, ?, ?, ?, ?, ?)")
                           .arg(kKoloneUpisa),
                       {objekat, kasa, datum, m(i.pazar), m(i.pdv), m(i.racuni), m(i.pdvRacuni), m(i.iznos), m(i.iznos0),
                        m(i.racuni0), protokol, m(i.ukupno), m(i.ukPdv), m(i.iznosNS), m(i.pdvNS), m(i.racuniNS),
                        m(i.pdvRacuniNS), m(i.popust), m(i.storno), m(i.iznosSS), m(i.pdvSS), m(i.racuniSS),
                        m(i.pdvRacuniSS)});
}

QString datumPogleda(ado::Dialect d)
{
    return d == ado::Dialect::Postgres ? QStringLiteral("CAST(KasaArh0.Datum AS DATE)")
                                       : QStringLiteral("datetime(date(KasaArh0.Datum))");
}

QString tekstPogleda(ado::Dialect d)
{
    const QString dat = datumPogleda(d);
    // A line's discount to the cent and the amount left; the VAT is taken
    // per document and rate from the rate's summed amount, as the till's
    // posting and the day's recapitulation take it.  The embedded database
    // casts a whole percentage to an integer, so the divisor carries the
    // decimal point.
    const QString popust = QStringLiteral("round_he(KasaArh.Iznos * (CAST(KasaArh.Rabat AS NUMERIC) / 100.0), 2)");
    const QString neto = QStringLiteral("(KasaArh.Iznos - %1)").arg(popust);
    const QString dokument =
        QStringLiteral("SELECT KasaArh0.Objekat AS Objekat, %1 AS Dat, KasaArh0.Partner AS Partner, KasaArh0.Placanje AS "
                       "Placanje, KasaArh0.Promena AS Promena, KasaArh.Stopa AS Stopa, SUM(KasaArh.Iznos) AS ukIznos, "
                       "SUM(%2) AS ukPopust, SUM(%3) AS ukNeto, %4 AS ukPorez "
                       "FROM Izlaz0 KasaArh0 INNER JOIN Izlaz KasaArh ON KasaArh0.Broj = KasaArh.Broj "
                       "WHERE KasaArh0.Promena <> 204 "
                       "GROUP BY KasaArh0.Broj, KasaArh0.Objekat, %1, KasaArh0.Partner, KasaArh0.Placanje, KasaArh0.Promena, "
                       "KasaArh.Stopa")
            .arg(dat, popust, neto,
                 kasa::pdvIzBrutaSql(QStringLiteral("SUM(%1)").arg(neto), QStringLiteral("CAST(KasaArh.Stopa AS NUMERIC)"),
                                     false));
    return QStringLiteral("SELECT d.Objekat AS Objekat, d.Dat AS Dat, d.Partner AS Partner, d.Placanje AS Placanje, "
                          "d.Promena AS Promena, SUM(d.ukIznos) AS ukIznos, SUM(d.ukPorez) AS ukPorez, SUM(d.ukPopust) AS "
                          "ukPopust, SUM(d.ukNeto) AS ukNeto, d.Stopa AS Stopa FROM (%1) d "
                          "GROUP BY d.Objekat, d.Dat, d.Partner, d.Placanje, d.Promena, d.Stopa")
        .arg(dokument);
}

// A till document's sale is in the takings' own amounts (not among the
// invoice sales the till posts to the ledger itself): the walk-in buyer's
// on any payment kind and every sale of a type kept out of the ledger; a
// dispatch note is told apart by its payment kind alone.
bool uPazaru(int promena, int placanje, const QString& partner, const QSet<int>& uFinansijsko)
{
    if (promena == 207)
        return placanje == 2;
    return !(uFinansijsko.contains(promena) && kasa::kasaKnjiziProdaju(promena, placanje, partner));
}

// The till's types whose posting takes them to the ledger.
bool tipoviUFinansijsko(ado::Connection& con, QSet<int>& out)
{
    out.clear();
    QSqlQuery v;
    if (!con.select(v, QStringLiteral("SELECT Promena FROM VrstePromena WHERE COALESCE(VrstaNaloga, 0) <> 0 AND "
                                      "COALESCE(KFinansijsko, 0) <> 0")))
        return false;
    while (v.next())
        out.insert(MojModul::NzCeo(v.value(0)));
    return true;
}

// The part of a store's day in the takings' own amounts whose sales their
// posting already wrote into the trade book, line by line: the value left
// after the discount and the discount.
std::optional<std::pair<Money, Money>> prodajeSaRedomKnjige(ado::Connection& con, const QString& objekat,
                                                            const QDate& datum)
{
    QSet<int> uFinansijsko;
    if (!tipoviUFinansijsko(con, uFinansijsko))
        return std::nullopt;
    QSqlQuery q;
    if (!con.select(q, QStringLiteral("SELECT h.Promena, h.Placanje, h.Partner, SUM(l.Iznos), "
                                      "SUM(round_he(l.Iznos * (CAST(l.Rabat AS NUMERIC) / 100.0), 2)) "
                                      "FROM Izlaz0 h INNER JOIN Izlaz l ON h.Broj = l.Broj "
                                      "WHERE h.Objekat = ? AND h.Datum >= ? AND h.Datum < ? AND h.Promena <> 204 "
                                      "AND COALESCE(h.Protokol, 0) <> 0 "
                                      "AND EXISTS (SELECT 1 FROM TrgKnjiga t WHERE t.Protokol = h.Protokol) "
                                      "GROUP BY h.Broj, h.Promena, h.Placanje, h.Partner"),
                    {objekat, datum, datum.addDays(1)}))
        return std::nullopt;
    Money neto, popust;
    while (q.next()) {
        if (!uPazaru(MojModul::NzCeo(q.value(0)), MojModul::NzCeo(q.value(1)), MojModul::NzTekst(q.value(2)),
                     uFinansijsko))
            continue;
        const Money iznos = MojModul::NzIznos(q.value(3)).rounded(4, Rounding::HalfEven);
        const Money p = MojModul::NzIznos(q.value(4)).rounded(4, Rounding::HalfEven);
        neto += iznos - p;
        popust += p;
    }
    return std::pair<Money, Money>{neto, popust};
}

} // namespace

db::TableDef pazariTabela()
{
    for (const db::TableDef& t : db::templates::retailTables())
        if (t.name().compare(kPazari, Qt::CaseInsensitive) == 0)
            return t;
    return db::TableDef(kPazari);
}

bool KreirajTabeluPazara(ado::Connection& con)
{
    return db::createTableIfMissing(con, pazariTabela());
}

bool DodajKoloneNS(ado::Connection& con)
{
    ado::Transaction t(con);
    if (!t.isActive())
        return false;
    for (const char* ime : {"IznosNS", "PdvNS", "RacuniNS", "PdvRacuniNS", "Storno"})
        if (!db::addColumnIfMissing(con, kPazari, db::ColumnDef::money(QLatin1String(ime)).byDefault(0)))
            return false;
    return con.execute(QStringLiteral("UPDATE Pazari SET IznosNS = 0, PdvNS = 0, Storno = 0, RacuniNS = 0, PDVRacuniNS = 0"))
           && t.commit();
}

bool DodajUkPdv(ado::Connection& con)
{
    return db::addColumnIfMissing(con, kPazari, db::ColumnDef::money(QStringLiteral("UkPdv")));
}

QString FilterPazara(const UslovPazara& u, int dialekt)
{
    QString uslov;
    const auto datum = [dialekt](const QString& t) {
        const auto d = MojModul::ProcitajUnetiDatum(t.trimmed());
        return d ? MojModul::SqlDatum(*d, false, dialekt) : QString();
    };
    const QString od = u.od.trimmed().isEmpty() ? QString() : datum(u.od);
    const QString doD = u.doDatuma.trimmed().isEmpty() ? QString() : datum(u.doDatuma);
    if (!od.isEmpty())
        uslov = doD.isEmpty() ? QStringLiteral("Datum >= ") + od : QStringLiteral("Datum Between %1 AND %2").arg(od, doD);
    else if (!doD.isEmpty())
        uslov = QStringLiteral("Datum <= ") + doD;
    if (u.jedanObjekat && !u.objekat.trimmed().isEmpty()) {
        const QString o = QStringLiteral("Objekat = ") + MojModul::SqlTekst(u.objekat.trimmed());
        uslov = uslov.isEmpty() ? o : uslov + QStringLiteral(" and ") + o;
    }
    return uslov.isEmpty() ? QString() : QStringLiteral(" where ") + uslov;
}

bool SaberiPazare(ado::Connection& con, const QString& filter, ZbirPazara& z)
{
    QSqlQuery q;
    if (!con.select(q, QStringLiteral("SELECT SUM(Pazar), SUM(Iznos), SUM(IznosNS), SUM(PDV), SUM(Racuni), SUM(RacuniNS), "
                                      "SUM(PDVRacuni), SUM(Popust), SUM(Ukupno), SUM(Racuni + RacuniNS + COALESCE(RacuniSS, 0)) AS UkupnoRac, "
                                      "SUM(IznosSS), SUM(RacuniSS) FROM Pazari")
                               + filter)
        || !q.next())
        return false;
    Money* polja[] = {&z.pazar, &z.iznos, &z.iznosNS, &z.pdv, &z.racuni, &z.racuniNS, &z.pdvRacuni, &z.popust, &z.ukupno,
                      &z.ukupnoRac, &z.iznosSS, &z.racuniSS};
    for (int i = 0; i < int(std::size(polja)); ++i) {
        const auto v = MojModul::ProcitajIznos(q.value(i));
        if (!v)
            return false;
        *polja[i] = v->rounded(4, Rounding::HalfEven);
    }
    return true;
}

std::optional<IznosiPazara> IzracunajPazar(const ZakljucenjeKase& z)
{
    if (z.stopa <= Money() || z.stopa2 <= Money())
        return std::nullopt;
    const bool srednja = !z.s.isZero() || !z.sr.isZero();
    if (srednja && z.stopa3 <= Money())
        return std::nullopt;
    IznosiPazara i;
    i.pazar = z.p;
    i.pdv = z.v - z.vr;
    // Without VAT at another rate the whole cash is at the general rate.
    const Money iznosVS =
        z.n.isZero() && !srednja ? z.p - z.r : podeliStopom(z.v - z.vr, z.stopa) + (z.v - z.vr);
    const Money nsUkupno = podeliStopom(z.n, z.stopa2) + z.n;
    const Money ssUkupno = srednja ? podeliStopom(z.s, z.stopa3) + z.s : Money();
    const Money racuniVS = z.nr.isZero() && z.sr.isZero() ? z.r : podeliZaokruzenom(z.vr, z.stopa) + z.vr;
    i.racuniNS = podeliZaokruzenom(z.nr, z.stopa2) + z.nr;
    i.racuniSS = z.sr.isZero() ? Money() : podeliZaokruzenom(z.sr, z.stopa3) + z.sr;
    i.racuni0 = ispodDesetParaNula(z.r - racuniVS - i.racuniNS - i.racuniSS);
    if (!i.racuniNS.isZero()) {
        i.iznosNS = nsUkupno - i.racuniNS;
        i.pdvNS = z.n - z.nr;
    } else {
        i.iznosNS = nsUkupno;
        i.pdvNS = z.n;
    }
    i.iznosSS = ssUkupno - i.racuniSS;
    i.pdvSS = z.s - z.sr;
    // The zero-rate cash: what the cash leaves at the taxed rates.  The
    // invoices R holds are at every rate, so their lower and middle-rate
    // shares, already out of the rates' whole amounts, are added back.
    const Money ostatak = z.p - iznosVS - nsUkupno - ssUkupno - z.r + i.racuniNS + i.racuniSS;
    i.iznos0 = ispodDesetParaNula(ostatak);
    // A remainder too small for a zero-rate sale is the general rate's
    // rounding: it stays in the cash total.
    i.iznos = iznosVS + (ostatak - i.iznos0);
    i.racuni = racuniVS;
    i.pdvRacuni = z.vr;
    i.pdvRacuniNS = z.nr;
    i.pdvRacuniSS = z.sr;
    i.ukupno = i.iznos0 + i.iznos + i.iznosNS + i.iznosSS;
    i.ukPdv = z.v + i.pdvNS + i.pdvSS;
    i.popust = z.popust;
    i.storno = z.storno;
    return i;
}

bool UpisiPazar(ado::Connection& con, const QString& objekat, const QString& kasa, const QDate& datum,
                const IznosiPazara& i)
{
    return upisiRed(con, objekat, kasa, datum, i, 0);
}

QString KontrolaPazaraSql()
{
    // Amounts computed on the embedded database's floating storage are
    // compared rounded; a row with an empty part is not returned.
    return QStringLiteral("SELECT *, Racuni + Racuni0 + RacuniNS + COALESCE(RacuniSS, 0) AS UkupnoRac FROM Pazari "
                          "WHERE round_he(Ukupno - (Iznos + Iznos0 + IznosNS + COALESCE(IznosSS, 0)), 4) <> 0 "
                          "ORDER BY Objekat, Datum, Kasa");
}

qint32 SledeciProtokol(ado::Connection& con)
{
    const qint32 n = MojModul::NzCeo(con.scalar(QStringLiteral("SELECT MAX(Protokol) AS Prot FROM Pazari")));
    return n == 0 ? kPrviProtokol : n + 1;
}

bool UpisTK(ado::Connection& con, int* linija, QStringList* preskoceni)
{
    if (linija)
        *linija = 0;
    QStringList preskocenoDana;
    ado::Transaction t(con);
    if (!t.isActive() || !db::lockNumbering(con))
        return false;
    qint32 n = SledeciProtokol(con);
    if (!con.errors().isEmpty())
        return false;
    struct Red
    {
        QString objekat, kasa;
        QDate datum;
        qint32 protokol;
        Money ukupno, popust;
    };
    QList<Red> redovi;
    {
        QSqlQuery q;
        if (!con.select(q, QStringLiteral("SELECT Objekat, Kasa, Datum, Protokol, Ukupno, Popust FROM Pazari WHERE "
                                          "TKOk = 0 ORDER BY Objekat, Datum, Kasa")))
            return false;
        while (q.next())
            redovi.append({MojModul::NzTekst(q.value(0)), MojModul::NzTekst(q.value(1)), MojModul::NzDatum(q.value(2)),
                           MojModul::NzCeo(q.value(3)), MojModul::NzIznos(q.value(4)), MojModul::NzIznos(q.value(5))});
    }
    int upisano = 0;
    // The stores' next line numbers, read once and carried on; a deletion
    // of old lines makes them read again.
    QHash<QString, qint32> sledeciRb;
    for (qsizetype i = 0; i < redovi.size();) {
        const Red& prvi = redovi[i];
        qint32 protokol = prvi.protokol;
        const bool nov = protokol == 0;
        if (nov) {
            protokol = ++n;
        } else {
            if (!con.execute(QStringLiteral("DELETE FROM TrgKnjiga WHERE Protokol = ?"), {protokol}))
                return false;
            sledeciRb.clear();
        }
        // The cash taken, and the discount given on it: the goods left the
        // store at their full selling value, so the line charges the store
        // less by the discount, as a posted output document's line does.
        Money zbir, popust;
        qsizetype j = i;
        QVariantList kljuc{protokol, prvi.objekat, prvi.datum};
        QStringList kase;
        for (; j < redovi.size() && redovi[j].objekat == prvi.objekat && redovi[j].datum == prvi.datum; ++j) {
            zbir += redovi[j].ukupno;
            popust += redovi[j].popust;
            kljuc << redovi[j].kasa;
            kase << QStringLiteral("?");
        }
        // The group's tills by their key, in one statement.
        if (!con.execute(QStringLiteral("UPDATE Pazari SET Protokol = ?, TKOk = 1 WHERE Objekat = ? AND Datum = ? AND "
                                        "Kasa IN (%1)")
                             .arg(kase.join(u',')),
                         kljuc))
            return false;
        if (!nov) {
            // Tills of the day still marked under the same key stay in the
            // book: the new line carries every till of the store, day and key.
            QSqlQuery q;
            if (!con.select(q, QStringLiteral("SELECT SUM(Ukupno), SUM(Popust) FROM Pazari WHERE Objekat = ? AND "
                                              "Datum = ? AND Protokol = ?"),
                            {prvi.objekat, prvi.datum, protokol}) ||
                !q.next())
                return false;
            zbir = MojModul::NzIznos(q.value(0)).rounded(4, Rounding::HalfEven);
            popust = MojModul::NzIznos(q.value(1)).rounded(4, Rounding::HalfEven);
        }
        // Sales whose posting wrote their own trade-book line are in the
        // book already: the takings' line charges the rest of the day.
        const auto svojRed = prodajeSaRedomKnjige(con, prvi.objekat, prvi.datum);
        if (!svojRed)
            return false;
        zbir -= svojRed->first;
        popust -= svojRed->second;
        // The till closing took this day out of the store's book already:
        // a second line would charge the store twice for the same goods.
        const std::optional<bool> zakljucenjem = kasakraj::gotovinaUpisana(con, prvi.objekat, prvi.datum);
        if (!zakljucenjem)
            return false;
        if (*zakljucenjem) {
            preskocenoDana << QStringLiteral("Pazar objekta %1 za %2 već je upisan u knjigu trgovine zaključenjem kase; "
                                             "ponovo nije upisan.")
                                  .arg(prvi.objekat, prvi.datum.toString(QStringLiteral("dd.MM.yyyy")));
        } else if (!zbir.isZero() || !popust.isZero()) {
            auto rbIt = sledeciRb.find(prvi.objekat);
            if (rbIt == sledeciRb.end())
                rbIt = sledeciRb.insert(prvi.objekat, ModStr::RedBrTrgKnjige(prvi.objekat, con, 0));
            const qint32 rb = (*rbIt)++;
            QVariantList v{prvi.objekat, prvi.datum, m(zbir), m(zbir), prvi.datum.addDays(1), protokol, rb};
            if (!popust.isZero()) v << m(-popust) << m(popust);
            if (!con.execute(QStringLiteral("INSERT INTO TrgKnjiga (Objekat, Datum, Dokument, Partner, Pazar, IznosUplate, "
                                            "DatumUplate, Protokol, RedBroj%1) VALUES (?, ?, 'Pazar gotovina', '0000', ?, "
                                            "?, ?, ?, ?%2)")
                                 .arg(popust.isZero() ? QString() : QStringLiteral(", Zaduzenje, Popust"),
                                      popust.isZero() ? QString() : QStringLiteral(", ?, ?")),
                             v))
                return false;
            ++upisano;
        }
        i = j;
    }
    if (!t.commit())
        return false;
    if (linija)
        *linija = upisano;
    if (preskoceni)
        *preskoceni = preskocenoDana;
    return true;
}

bool BrisiPazar(ado::Connection& con, const QString& objekat, const QString& kasa, const QDate& datum, qint32 protokol)
{
    ado::Transaction t(con);
    if (!t.isActive())
        return false;
    if (protokol != 0 && !con.execute(QStringLiteral("DELETE FROM TrgKnjiga WHERE Protokol = ?"), {protokol}))
        return false;
    return con.execute(QStringLiteral("DELETE FROM Pazari WHERE Objekat = ? AND Kasa = ? AND Datum = ?"),
                       {objekat, kasa, datum})
           && t.commit();
}

bool KreirajPazarZaDan(ado::Connection& con)
{
    // A view of an older book, whose VAT was rounded line by line, lacks
    // ukNeto and is made again.
    if (db::catalogHasRelation(con, kPogled, db::RelationKind::View)
        && db::catalogColumns(con, kPogled).contains(QStringLiteral("ukNeto"), Qt::CaseInsensitive))
        return true;
    con.clearErrors();
    return ModSQLBuild::KreirajView(kPogled, tekstPogleda(con.dialect()), &con);
}

bool ZameniPazarZaDan(ado::Connection& con)
{
    if (!db::catalogHasRelation(con, kPogled, db::RelationKind::View)) {
        con.clearErrors();
        return true;
    }
    return ModSQLBuild::KreirajView(kPogled, tekstPogleda(con.dialect()), &con);
}

namespace {

// The day of a shop as the takings carry it, and into *saRedomKase the part
// of their own amounts whose sales the till gives a book row of their own.
bool saberiDanIzKase(ado::Connection& con, const QString& objekat, const QDate& datum, DanIzKase& dan,
                     IznosiPazara* saRedomKase)
{
    dan = {};
    if (saRedomKase)
        *saRedomKase = {};
    if (!KreirajPazarZaDan(con))
        return false;
    // The till's types its posting takes to the ledger: a journal kind and
    // the ledger flag; and those it keeps out of the ledger but writes to
    // the VAT books.  Read first: on PostgreSQL a further statement would
    // cut the day's rows short.
    QSet<int> uFinansijsko, samoUKnjizi;
    {
        QSqlQuery v;
        if (!con.select(v, QStringLiteral("SELECT Promena, COALESCE(KFinansijsko, 0), COALESCE(KnjigaPDV, 0) FROM "
                                          "VrstePromena WHERE COALESCE(VrstaNaloga, 0) <> 0")))
            return false;
        while (v.next()) {
            const int promena = MojModul::NzCeo(v.value(0));
            if (MojModul::NzCeo(v.value(1)) != 0)
                uFinansijsko.insert(promena);
            else if (MojModul::NzCeo(v.value(2)) != 0)
                samoUKnjizi.insert(promena);
        }
    }
    QSqlQuery q;
    if (!con.select(q, QStringLiteral("SELECT Placanje, Promena, Stopa, ukIznos, ukPorez, ukPopust, Partner FROM "
                                      "PazarZaDan11 WHERE Objekat = ? AND Dat = ?"),
                    {objekat, datum}))
        return false;
    IznosiPazara& k1 = dan.kasa1;
    IznosiPazara& k2 = dan.kasa2;
    enum class Stopa { Nulta, Niza, Srednja, Visa };
    const Money deset = Money::fromInt(10), petnaest = Money::fromInt(15);
    while (q.next()) {
        const int placanje = MojModul::NzCeo(q.value(0));
        const bool otpremnica = MojModul::NzCeo(q.value(1)) == 207;
        const Money st = MojModul::NzIznos(q.value(2)).rounded(4, Rounding::HalfEven);
        const Stopa stopa = st.isZero()    ? Stopa::Nulta
                            : st < deset   ? Stopa::Niza
                            : st == petnaest ? Stopa::Srednja
                                             : Stopa::Visa;
        const Money iznos = MojModul::NzIznos(q.value(3)).rounded(4, Rounding::HalfEven);
        const Money porez = MojModul::NzIznos(q.value(4)).rounded(4, Rounding::HalfEven);
        const Money popust = MojModul::NzIznos(q.value(5)).rounded(4, Rounding::HalfEven);
        const Money neto = iznos - popust;
        (otpremnica ? k2 : k1).pazar += iznos;
        // The takings' own columns carry every sale the till leaves to them,
        // the walk-in buyer's on any payment kind and every sale of a type
        // kept out of the ledger; a sale the till posted
        // itself stays among the invoice sales, paid in cash or not, so
        // that it reaches the ledger and the book once.  A dispatch note is
        // told apart by its payment kind alone.
        const int promena = MojModul::NzCeo(q.value(1));
        const QString partner = MojModul::NzTekst(q.value(6));
        if (uPazaru(promena, placanje, partner, uFinansijsko)) {
            // Dispatch notes to retail at other rates than the general one
            // stay with the shop's own till.
            IznosiPazara& k = otpremnica && stopa == Stopa::Visa ? k2 : k1;
            // A named buyer's sale of a type kept out of the ledger and in
            // the VAT books has the book row the till's posting wrote: the
            // takings post its ledger lines, their book row leaves it out.
            IznosiPazara* izuzeto = saRedomKase && samoUKnjizi.contains(promena)
                                            && kasa::kasaKnjiziProdaju(promena, placanje, partner)
                                        ? saRedomKase
                                        : nullptr;
            for (IznosiPazara* c : {&k, izuzeto}) {
                if (!c)
                    continue;
                switch (stopa) {
                case Stopa::Visa:
                    c->iznos += neto;
                    c->pdv += porez;
                    break;
                case Stopa::Srednja:
                    c->iznosSS += neto;
                    c->pdvSS += porez;
                    break;
                case Stopa::Niza:
                    c->iznosNS += neto;
                    c->pdvNS += porez;
                    break;
                case Stopa::Nulta:
                    c->iznos0 += neto;
                    break;
                }
            }
            (otpremnica ? k2 : k1).popust += popust;
        } else {
            switch (stopa) {
            case Stopa::Visa:
                k1.racuni += neto;
                k1.pdvRacuni += porez;
                break;
            case Stopa::Srednja:
                k1.racuniSS += neto;
                k1.pdvRacuniSS += porez;
                break;
            case Stopa::Niza:
                k1.racuniNS += neto;
                k1.pdvRacuniNS += porez;
                break;
            case Stopa::Nulta:
                k1.racuni0 += neto;
                break;
            }
        }
    }
    k1.ukupno = k1.iznos0 + k1.iznosNS + k1.iznosSS + k1.iznos;
    k1.ukPdv = k1.pdv + k1.pdvRacuni + k1.pdvNS + k1.pdvRacuniNS + k1.pdvSS + k1.pdvRacuniSS;
    k2.ukupno = k2.iznos;
    k2.ukPdv = k2.pdv;
    if (saRedomKase) {
        IznosiPazara& x = *saRedomKase;
        x.ukupno = x.iznos0 + x.iznosNS + x.iznosSS + x.iznos;
        x.ukPdv = x.pdv + x.pdvNS + x.pdvSS;
    }
    return true;
}

} // namespace

bool ProcitajDanIzKase(ado::Connection& con, const QString& objekat, const QDate& datum, DanIzKase& dan)
{
    return saberiDanIzKase(con, objekat, datum, dan, nullptr);
}

bool ProdajeSaRedomKase(ado::Connection& con, const QString& objekat, const QDate& datum, IznosiPazara& iznosi)
{
    DanIzKase dan;
    return saberiDanIzKase(con, objekat, datum, dan, &iznosi);
}

bool RobaPazara(ado::Connection& con, const QString& objekat, const QDate& od, const QDate& doDana,
                QMap<QDate, RobaDanaPazara>& dani)
{
    dani.clear();
    QSet<int> uFinansijsko;
    if (!tipoviUFinansijsko(con, uFinansijsko))
        return false;
    // The till documents of the days with the goods lines their posting
    // took off this shop, by document and rate; read whole before the next
    // statement.
    QSqlQuery q;
    if (!con.select(q, QStringLiteral("SELECT h.Datum, h.Promena, h.Placanje, h.Partner, COALESCE(s.Stopa, 0), %1, %2, %3 "
                                      "FROM Izlaz0 h INNER JOIN RobnoStavke s ON s.Protokol = h.Protokol "
                                      "WHERE h.Objekat = ? AND h.Datum >= ? AND h.Datum < ? AND h.Promena <> 204 "
                                      "AND COALESCE(h.Protokol, 0) <> 0 AND s.Objekat = ? "
                                      "GROUP BY h.Broj, h.Datum, h.Promena, h.Placanje, h.Partner, COALESCE(s.Stopa, 0)")
                           .arg(ledger::sqlVrednostZaliheMP(), ledger::sqlVrednostProdajeMP(),
                                ledger::sqlRabatProdajeMP()),
                    {objekat, od, doDana.addDays(1), objekat}))
        return false;
    while (q.next()) {
        if (!uPazaru(MojModul::NzCeo(q.value(1)), MojModul::NzCeo(q.value(2)), MojModul::NzTekst(q.value(3)),
                     uFinansijsko))
            continue;
        RobaDanaPazara& d = dani[MojModul::NzDatum(q.value(0))];
        const Money stopa = MojModul::NzIznos(q.value(4)).rounded(4, Rounding::HalfEven);
        d.zaliha.dodaj(stopa, MojModul::NzIznos(q.value(5)).rounded(4, Rounding::HalfEven));
        d.prodaja.dodaj(stopa, MojModul::NzIznos(q.value(6)).rounded(4, Rounding::HalfEven));
        d.rabat.dodaj(stopa, MojModul::NzIznos(q.value(7)).rounded(4, Rounding::HalfEven));
    }
    return !q.lastError().isValid() || q.lastError().type() == QSqlError::NoError;
}

std::optional<Money> PostojeciPazar(ado::Connection& con, const QString& objekat, const QDate& datum, bool* ok)
{
    QSqlQuery q;
    const bool procitano = con.select(q, QStringLiteral("SELECT Pazar FROM Pazari WHERE Objekat = ? AND Kasa = '1' AND "
                                                        "Datum = ?"),
                                      {objekat, datum});
    if (ok)
        *ok = procitano;
    if (!procitano || !q.next())
        return std::nullopt;
    return MojModul::NzIznos(q.value(0)).rounded(4, Rounding::HalfEven);
}

bool UpisiDanIzKase(ado::Connection& con, const QString& objekat, const QDate& datum, const DanIzKase& dan, bool prepisi)
{
    ado::Transaction t(con);
    if (!t.isActive() || !db::lockNumbering(con))
        return false;
    if (prepisi) {
        const IznosiPazara& i = dan.kasa1;
        if (!con.execute(QStringLiteral("UPDATE Pazari SET Pazar = ?, PDV = ?, Racuni = ?, PDVRacuni = ?, Iznos = ?, "
                                        "Iznos0 = ?, Racuni0 = ?, Ukupno = ?, UkPDV = ?, IznosNS = ?, PDVNs = ?, RacuniNS = ?, "
                                        "PDVRacuniNs = ?, Popust = ?, Storno = ?, IznosSS = ?, PDVSs = ?, RacuniSS = ?, "
                                        "PDVRacuniSs = ? WHERE Objekat = ? AND Kasa = '1' AND Datum = ?"),
                         {m(i.pazar), m(i.pdv), m(i.racuni), m(i.pdvRacuni), m(i.iznos), m(i.iznos0), m(i.racuni0),
                          m(i.ukupno), m(i.ukPdv), m(i.iznosNS), m(i.pdvNS), m(i.racuniNS), m(i.pdvRacuniNS), m(i.popust),
                          m(i.storno), m(i.iznosSS), m(i.pdvSS), m(i.racuniSS), m(i.pdvRacuniSS), objekat, datum}))
            return false;
        return t.commit();
    }
    const qint32 p = SledeciProtokol(con);
    if (!con.errors().isEmpty())
        return false;
    if (!upisiRed(con, objekat, QStringLiteral("1"), datum, dan.kasa1, p))
        return false;
    if (!dan.kasa2.pazar.isZero() && !upisiRed(con, objekat, QStringLiteral("2"), datum, dan.kasa2, p + 1))
        return false;
    return t.commit();
}

} // namespace vrk::retail
