// Stock rebuild speed: a location's Stanje recomputed from 1,000,000
// ledger lines (50,000 documents of 20 lines) on a SQLite working database.
#include "BenchFigures.h"
#include "goods/posting/clsRobno.h"
#include "goods/tests/PostingGenerator.h"
#include "platform/core/ProcessHeap.h"

#include <QtWidgets/QApplication>
#include <cstdio>

int main(int argc, char** argv)
{
    // The program's own allocator setting (see its main).
    vrk::keepFreedHeapMemory();
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    vrk::test::PostingFixture f;
    if (!f.pripremi(1)) {
        std::fprintf(stderr, "fixture failed\n");
        return 1;
    }
    vrk::test::PostingGenerator gen(1217);
    const int docs = 50000, lines = 20;
    if (!gen.artikli(f, 5000) || !gen.knjiga(f, docs, lines, 5000)) {
        std::fprintf(stderr, "data failed: %s\n", qPrintable(f.con().lastErrorText()));
        return 1;
    }
    vrk::goods::clsRobno r;
    r.setKonekcija(&f.con());
    r.setObjekat(QStringLiteral("01"));
    // Baseline: one plain pass of grouped sums over the same lines.
    vrk::bench::Stopwatch b;
    f.con().scalar(QStringLiteral("SELECT COUNT(*) FROM (SELECT Objekat, Sifra, SUM(Ulaz - Izlaz) FROM RobnoStavke "
                                  "GROUP BY Objekat, Sifra) x"));
    const vrk::bench::Lap osnova = b.lap();
    const double baseline = osnova.wallS;
    vrk::bench::Stopwatch t;
    if (!r.AzurirajLager(0, true)) {
        std::fprintf(stderr, "rebuild failed\n");
        return 1;
    }
    const vrk::bench::Lap rebuild = t.lap();
    const double s = rebuild.wallS;
    std::printf("rebuild of %d lines: %.2f s (plain grouped sum %.2f s)\n", docs * lines, s, baseline);
    std::printf("figure rebuild_1m_s %.2f s\n", s);
    std::printf("figure rebuild_1m_baseline_s %.2f s\n", baseline);
    vrk::bench::figure("rebuild_1m_cpu_s", rebuild.cpuS, "s");
    vrk::bench::figure("rebuild_1m_baseline_cpu_s", osnova.cpuS, "s");
    // The ratio on unrounded times: the printed seconds have two decimals.
    vrk::bench::ratio("rebuild_1m_ratio", rebuild.wallS, osnova.wallS);
    vrk::bench::ratio("rebuild_1m_cpu_ratio", rebuild.cpuS, osnova.cpuS);
    return 0;
}
