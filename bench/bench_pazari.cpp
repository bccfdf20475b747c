// The daily takings of a year: 20 shops with 2 tills each, one row per
// shop, till and day (14,600 rows from a seeded generator), none yet in the
// trade book.  Measured:
//   pazari_upistk_year_s   the transfer of the whole year into the trade
//                          book (7,300 book lines, every row keyed and
//                          marked, one transaction); goal at most 5 s on
//                          SQLite (PostgreSQL printed too);
//   pazari_post_year_s     the posting of the whole year of all shops at once
//                          into one journal order (a line per shop and day,
//                          the period lines, a book row per shop, every day
//                          keyed anew, one transaction); goal at most 10 s
//                          on SQLite (PostgreSQL printed too);
// each beside its processor time and a ratio to a plain read of the rows it
// reads (the grouped takings for the posting), measured in the same run
// (see BenchFigures.h).  PostgreSQL is measured
// too when VRK_TEST_PG names a server.
//
//   bench_pazari [shops]

#include "BenchFigures.h"
#include "core/schema/Konta.h"
#include "core/session/AppState.h"
#include "core/settings/Opcije.h"
#include "db/RunState.h"
#include "db/template/WorkingTemplate.h"
#include "platform/ado/Connection.h"
#include "retail/takings/KnjizenjePazara.h"
#include "retail/takings/Pazari.h"
#include "vat/PDVPr.h"
#include "testsupport/TestDatabase.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QRandomGenerator>
#include <QtCore/QTemporaryDir>
#include <QtSql/QSqlQuery>
#include <QtSql/QSqlRecord>

#include <algorithm>
#include <cstdio>

using namespace vrk;

namespace {

constexpr quint32 Seed = 121;

bool greska(const char* sta)
{
    std::fprintf(stderr, "bench_pazari: %s\n", sta);
    return false;
}

// Every shop, till and day of 2025, cash at both rates and some invoices,
// written 200 rows to a statement.
bool napuni(ado::Connection& c, int objekata)
{
    QRandomGenerator r(Seed);
    ado::Transaction t(c);
    const QString jedan = QStringLiteral("(?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 0, 0)");
    QStringList delovi;
    QVariantList v;
    const auto posalji = [&] {
        if (delovi.isEmpty())
            return true;
        const bool ok = c.execute(QStringLiteral("INSERT INTO Pazari (Objekat, Kasa, Datum, Pazar, Iznos, Pdv, IznosNS, PDVNs, "
                                                 "Racuni, Ukupno, Iznos0, Protokol) VALUES ")
                                      + delovi.join(u','),
                                  v);
        delovi.clear();
        v.clear();
        return ok;
    };
    for (int o = 1; o <= objekata; ++o)
        for (int dan = 0; dan < 365; ++dan)
            for (int kasa = 1; kasa <= 2; ++kasa) {
                const Money iznos = Money::fromUnits(qint64(r.bounded(1000, 500000)) * 100);
                const Money iznosNS = Money::fromUnits(qint64(r.bounded(0, 100000)) * 100);
                const Money racuni = Money::fromUnits(qint64(r.bounded(0, 50000)) * 100);
                delovi << jedan;
                v << QStringLiteral("%1").arg(o, 2, 10, QLatin1Char('0')) << QString::number(kasa)
                  << QDate(2025, 1, 1).addDays(dan) << QVariant::fromValue(iznos + iznosNS + racuni)
                  << QVariant::fromValue(iznos) << QVariant::fromValue(iznos.multipliedBy(0.21 / 1.21))
                  << QVariant::fromValue(iznosNS) << QVariant::fromValue(iznosNS.multipliedBy(0.07 / 1.07))
                  << QVariant::fromValue(racuni) << QVariant::fromValue(iznos + iznosNS);
                if (delovi.size() == 200 && !posalji())
                    return false;
            }
    return posalji() && t.commit();
}

// The year posted at once, after the transfer's keys are taken away so that
// every day is keyed anew.
bool knjizi(ado::Connection& c, int objekata, const std::string& sufiks)
{
    app::appState().Godina = QStringLiteral("2025");
    app::appState().NoviKontniPlan = true;
    app::konta().KontoPorez = QStringLiteral("4700");
    app::konta().KontoPorezUkalk = QStringLiteral("1344");
    vat::registrujKnjige();
    if (!c.execute(QStringLiteral("UPDATE Pazari SET Protokol = 0")))
        return greska(qPrintable(c.lastErrorText()));
    retail::PodaciKnjizenjaPazara p = retail::podaciIzPodesavanja();
    p.nalog = QStringLiteral("291231");
    p.prelazniKonto = QStringLiteral("24309");
    p.vrsta = QStringLiteral("29");
    p.od = QStringLiteral("01.01.2025");
    p.doDatuma = QStringLiteral("31.12.2025");
    p.datumNaloga = QStringLiteral("31.12.2025");
    p.opcije = {true, false, false, false, true, true};
    // The baseline: the grouped takings the posting reads, read plainly.
    bench::Stopwatch s0;
    {
        QSqlQuery q;
        if (!c.select(q, QStringLiteral("SELECT Objekat, Datum, Protokol, SUM(Ukupno), SUM(Iznos), SUM(Iznos0), SUM(IznosNS), "
                                   "SUM(Pdv), SUM(PdvNS), SUM(Popust) FROM Pazari GROUP BY Objekat, Datum, Protokol "
                                   "ORDER BY Objekat, Datum, Protokol")))
            qFatal("statement failed at %s:%d", __FILE__, __LINE__);
        const int kolona = q.record().count();
        while (q.next())
            for (int i = 0; i < kolona; ++i)
                q.value(i);
    }
    const bench::Lap citaj = s0.lap();
    bench::Stopwatch s;
    retail::KnjizenjePazara k(c);
    if (!k.KnjiziPazare(p))
        return greska(qPrintable(k.greska()));
    const bench::Lap l = s.lap();
    const QVariant redova = c.scalar(QStringLiteral("SELECT COUNT(*) FROM ira"));
    if (k.upisanoStavki() < objekata * 365 || redova.toInt() != objekata)
        return greska("the year is not whole in the order");
    std::printf("%s: posting %d lines, %.2f s\n", sufiks.empty() ? "sqlite" : "postgres", k.upisanoStavki(), l.wallS);
    bench::figure("pazari_post_year" + sufiks + "_s", l.wallS, "s");
    bench::figure("pazari_post_year" + sufiks + "_cpu_s", l.cpuS, "s");
    bench::figure("pazari_post_year" + sufiks + "_baseline_ms", citaj.wallMs(), "ms");
    bench::ratio("pazari_post_year" + sufiks + "_ratio", l.wallS, citaj.wallS);
    return true;
}

bool meri(int dialect, int objekata, const std::string& sufiks)
{
    auto db = test::TestDatabase::create(dialect);
    if (!db)
        return greska("no database");
    ado::Connection& c = db->connection();
    QString why;
    if (!db::createWorkingDatabase(c, &why))
        return greska(qPrintable(why));
    if (!napuni(c, objekata))
        return greska(qPrintable(c.lastErrorText()));
    db::runState() = db::RunState{};
    db::runState().conBaza = &c;
    db::runState().TipBaze = dialect;

    // The baseline: the rows the transfer reads, read plainly.
    bench::Stopwatch s0;
    {
        QSqlQuery q;
        if (!c.select(q, QStringLiteral("SELECT Objekat, Kasa, Datum, Protokol, Ukupno FROM Pazari WHERE TKOk = 0 "
                                   "ORDER BY Objekat, Datum, Kasa")))
            qFatal("statement failed at %s:%d", __FILE__, __LINE__);
        const int kolona = q.record().count();
        while (q.next())
            for (int i = 0; i < kolona; ++i)
                q.value(i);
    }
    const bench::Lap citaj = s0.lap();

    bench::Stopwatch s;
    int linija = 0;
    if (!retail::UpisTK(c, &linija))
        return greska(qPrintable(c.lastErrorText()));
    const bench::Lap upis = s.lap();
    const int ocekivano = objekata * 365;
    const QVariant oznaceno = c.scalar(QStringLiteral("SELECT COUNT(*) FROM Pazari WHERE TKOk = 1"));
    if (linija != ocekivano || oznaceno.toInt() != ocekivano * 2)
        return greska("the year is not whole in the trade book");
    std::printf("%s: %d rows, %d book lines, transfer %.2f s, plain read %.1f ms\n",
                sufiks.empty() ? "sqlite" : "postgres", ocekivano * 2, linija, upis.wallS, citaj.wallMs());
    bench::figure("pazari_upistk_year" + sufiks + "_s", upis.wallS, "s");
    bench::figure("pazari_upistk_year" + sufiks + "_cpu_s", upis.cpuS, "s");
    bench::figure("pazari_upistk_year" + sufiks + "_baseline_ms", citaj.wallMs(), "ms");
    bench::ratio("pazari_upistk_year" + sufiks + "_ratio", upis.wallS, citaj.wallS);
    return knjizi(c, objekata, sufiks);
}

} // namespace

int main(int argc, char** argv)
{
    QTemporaryDir dom;
    qputenv("XDG_DATA_HOME", dom.filePath(QStringLiteral("data")).toLocal8Bit());
    qputenv("XDG_CONFIG_HOME", dom.filePath(QStringLiteral("config")).toLocal8Bit());
    QCoreApplication app(argc, argv);
    const int objekata = argc > 1 ? std::clamp(QString::fromLocal8Bit(argv[1]).toInt(), 1, 99) : 20;
    if (!meri(1, objekata, ""))
        return 1;
    if (!test::postgresServerSpec().isEmpty() && !meri(3, objekata, "_pg"))
        return 1;
    return 0;
}
