// The costing recapitulations on both databases (PostgreSQL when VRK_TEST_PG
// names a server): 10,000 retail costings of 20 lines from the seeded
// generator, then
//   rekap_tab1_ms   the report per costing: its main query read whole and
//                   its totals row;
//   rekap_tab8_ms   the item-price report: its main query read whole and the
//                   item-price table built from it;
//   baseline_ms     a plain grouped sum over the same lines, read whole.
// Each is the best of seven runs, the three taken in turn.  Each is printed
// with the dialect ("_sqlite", "_postgres") and with its
// processor time; the two reports also as a ratio to the baseline (goal at
// most 3), once more without the dialect for SQLite.

#include "costing/tests/KalkulacijeGenerator.h"

#include "BenchFigures.h"
#include "costing/reports/UpitiRekapitulacije.h"
#include "db/RunState.h"
#include "db/template/WorkingTemplate.h"
#include "platform/ado/Connection.h"
#include "platform/ado/Recordset.h"
#include "testsupport/TestDatabase.h"

#include <QtCore/QCoreApplication>
#include <QtSql/QSqlQuery>
#include <cstdio>

using namespace vrk;

namespace {

constexpr int Kalkulacija = 10000;
constexpr int Linija = 20;
constexpr int Krugova = 7;

bool procitaj(ado::Connection& con, const QString& sql, const QVariantList& p, qint64& redova)
{
    ado::Recordset rs;
    if (!rs.open(sql, con, ado::CursorType::Static, ado::LockType::ReadOnly, p))
        return false;
    redova = rs.recordCount();
    return true;
}

int jedanDijalekt(int dijalekt)
{
    auto db = test::TestDatabase::create(dijalekt);
    if (!db)
        return -1;
    const char* ime = dijalekt == 1 ? "sqlite" : "postgres";
    ado::Connection& con = db->connection();
    db::runState() = db::RunState{};
    db::runState().conBaza = &con;
    QString why;
    test::KalkulacijeGenerator g(con);
    bool ok = db::createWorkingDatabase(con, &why) && g.osnova(500) && g.zaglavlja(Kalkulacija, 105);
    for (int b = 1; ok && b <= Kalkulacija; ++b)
        ok = g.stavke(b, Linija, (b * 7) % 500 + 1);
    if (!ok) {
        std::fprintf(stderr, "fixture (%s): %s %s\n", ime, qPrintable(why), qPrintable(g.greska()));
        return 1;
    }
    // The server's statistics and visibility map as a book settles into
    // them, rather than the background vacuum catching up while the
    // statements are timed.
    if (dijalekt == 3)
        for (const char* tabela : {"KalkMP0", "KalkMP", "Artikli"})
            ok = ok && con.execute(QStringLiteral("VACUUM ANALYZE ") + QLatin1String(tabela));
    std::printf("%s:\n", ime);
    const costing::FilterRekapitulacije filter;
    const std::string dij = std::string("_") + ime;

    const QString osnovaSql = QStringLiteral(
        "SELECT k0.Objekat, k0.Dokument, k0.Datum, Sum(k.Kolicina * k.Cena) AS Prodajna "
        "FROM KalkMP k LEFT JOIN KalkMP0 k0 ON k.Broj = k0.Broj GROUP BY k0.Objekat, k0.Dokument, k0.Datum");
    const costing::UpitRekapitulacije u1 = costing::UpitiRekapitulacije(1, false, filter);
    const costing::UpitRekapitulacije u8 = costing::UpitiRekapitulacije(8, false, filter);
    qint64 osnovaRedova = 0, redova1 = 0, ukupno = 0, redova8 = 0;
    const auto mjeriOsnovu = [&] {
        bench::Stopwatch t;
        ok = ok && procitaj(con, osnovaSql, {}, osnovaRedova);
        return t.lap();
    };
    const auto mjeriTab1 = [&] {
        bench::Stopwatch t;
        ok = ok && procitaj(con, u1.glavni, u1.parametri, redova1)
             && procitaj(con, u1.ukupno, u1.parametriUkupno, ukupno);
        return t.lap();
    };
    const auto mjeriTab8 = [&] {
        bench::Stopwatch t;
        ado::Recordset rs;
        ok = ok && rs.open(u8.glavni, con, ado::CursorType::Static, ado::LockType::ReadOnly, u8.parametri);
        auto cene = ok ? costing::CeneArtikala(rs, false) : nullptr;
        ok = ok && cene;
        redova8 = cene ? cene->recordCount() : 0;
        return t.lap();
    };
    // The three in turn, so that a swing of the machine's load falls on
    // all of them alike; each figure is its best run.
    bench::Lap osnova = bench::noRun(), tab1 = bench::noRun(), tab8 = bench::noRun();
    for (int krug = 0; krug < Krugova; ++krug) {
        bench::keepBest(osnova, mjeriOsnovu());
        bench::keepBest(tab1, mjeriTab1());
        bench::keepBest(tab8, mjeriTab8());
    }

    std::printf("  %s: baseline %lld rows, tab 1 %lld rows, tab 8 %lld items\n", ok ? "ok" : "FAILED",
                osnovaRedova, redova1, redova8);
    bench::figure("baseline_ms" + dij, osnova.wallMs(), "ms", 1);
    bench::figure("baseline_cpu_ms" + dij, osnova.cpuMs(), "ms", 1);
    bench::figure("rekap_tab1_ms" + dij, tab1.wallMs(), "ms", 1);
    bench::figure("rekap_tab1_cpu_ms" + dij, tab1.cpuMs(), "ms", 1);
    bench::figure("rekap_tab8_ms" + dij, tab8.wallMs(), "ms", 1);
    bench::figure("rekap_tab8_cpu_ms" + dij, tab8.cpuMs(), "ms", 1);
    bench::ratio("rekap_tab1_ratio" + dij, tab1.wallMs(), osnova.wallMs());
    bench::ratio("rekap_tab8_ratio" + dij, tab8.wallMs(), osnova.wallMs());
    if (dijalekt == 1) {
        bench::ratio("rekap_tab1_ratio", tab1.wallMs(), osnova.wallMs());
        bench::ratio("rekap_tab8_ratio", tab8.wallMs(), osnova.wallMs());
    }
    return ok ? 0 : 1;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    int rezultat = jedanDijalekt(1);
    const int pg = jedanDijalekt(3);
    if (pg < 0)
        std::printf("postgres: skipped (VRK_TEST_PG is not set)\n");
    else
        rezultat |= pg;
    return rezultat;
}
