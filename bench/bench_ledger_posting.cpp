// Automatic posting speed: 1,000 goods documents of 20 lines, posted to
// stock first, then each turned into its automatic-order lines by the
// posting object; the median time per document, and the last hundred
// against the first hundred (the order grows as the run goes on).  SQLite,
// and PostgreSQL when VRK_TEST_PG names a server.
//
// Each hundred is compared by its median: on a shared machine a few
// documents of a hundred wait for a processor for tens of milliseconds,
// which moves a hundred's mean by several times its typical cost and says
// nothing about growth with the order.  The means are printed beside.
#include "BenchFigures.h"
#include "goods/posting/clsRobno.h"
#include "goods/tests/PostingGenerator.h"
#include "ledger/posting/Kontir.h"
#include "platform/core/ProcessHeap.h"

#include <QtWidgets/QApplication>
#include <algorithm>
#include <cstdio>
#include <numeric>

namespace {

struct Rezultat
{
    double median = 0, prvih100 = 0, poslednjih100 = 0, prvih100Prosek = 0, poslednjih100Prosek = 0;
    // The same medians of the processor time each document took.
    double medianCpu = 0, prvih100Cpu = 0, poslednjih100Cpu = 0;
    bool ok = false;
};

double medijana(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

Rezultat meri(int dialect)
{
    Rezultat r;
    vrk::test::PostingFixture f;
    if (!f.pripremi(dialect))
        return r;
    vrk::app::Konta& k = vrk::app::konta();
    k.KontoDobavljaci = QStringLiteral("4330");
    if (!f.izvrsi({QStringLiteral("UPDATE VrstePromena SET KFinansijsko = 1 WHERE Promena = 125")}))
        return r;
    vrk::test::PostingGenerator gen(4711);
    const int docs = 1000, lines = 20;
    if (!gen.artikli(f, 2000) || !gen.kalkulacije(f, docs, lines, 2000)) {
        std::fprintf(stderr, "data failed: %s\n", qPrintable(f.con().lastErrorText()));
        return r;
    }
    QList<qint32> kljucevi;
    {
        vrk::goods::clsRobno robno;
        robno.setKonekcija(&f.con());
        for (int d = 1; d <= docs; ++d) {
            const qint32 kljuc = robno.Knjizi(d, 125, QStringLiteral("Kalk"));
            if (kljuc <= 0) {
                std::fprintf(stderr, "stock posting %d failed\n", d);
                return r;
            }
            kljucevi << kljuc;
        }
    }
    std::vector<double> ms, cpuMs;
    ms.reserve(docs);
    cpuMs.reserve(docs);
    for (qint32 kljuc : kljucevi) {
        vrk::bench::Stopwatch t;
        // A new posting object per document, as the document forms make it.
        vrk::ledger::Kontir kontir;
        const vrk::app::KontirIshod ishod =
            kontir.Knjizi(kljuc, 125, QDate(2024, 3, 5), QStringLiteral("01"), QStringLiteral("000001"),
                          QStringLiteral("K-%1").arg(kljuc), QDate(), QString(), QStringLiteral("F-%1").arg(kljuc),
                          vrk::Money(), vrk::Money(), QString(), vrk::Money());
        if (!ishod.proknjizeno()) {
            std::fprintf(stderr, "ledger posting %d failed: %s\n", kljuc, qPrintable(ishod.tekst));
            return r;
        }
        const vrk::bench::Lap l = t.lap();
        ms.push_back(l.wallMs());
        cpuMs.push_back(l.cpuMs());
    }
    r.prvih100 = medijana({ms.begin(), ms.begin() + 100});
    r.poslednjih100 = medijana({ms.end() - 100, ms.end()});
    r.prvih100Prosek = std::accumulate(ms.begin(), ms.begin() + 100, 0.0) / 100;
    r.poslednjih100Prosek = std::accumulate(ms.end() - 100, ms.end(), 0.0) / 100;
    r.median = medijana(ms);
    r.prvih100Cpu = medijana({cpuMs.begin(), cpuMs.begin() + 100});
    r.poslednjih100Cpu = medijana({cpuMs.end() - 100, cpuMs.end()});
    r.medianCpu = medijana(cpuMs);
    r.ok = true;
    return r;
}

} // namespace

int main(int argc, char** argv)
{
    // The program's own allocator setting (see its main).
    vrk::keepFreedHeapMemory();
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const Rezultat s = meri(1);
    if (!s.ok)
        return 1;
    std::printf("1000 goods documents of 20 lines posted to the ledger (SQLite)\n");
    std::printf("figure ledger_auto_posting_median_ms %.2f ms\n", s.median);
    std::printf("figure ledger_auto_posting_first100_ms %.2f ms\n", s.prvih100);
    std::printf("figure ledger_auto_posting_last100_ms %.2f ms\n", s.poslednjih100);
    std::printf("figure ledger_auto_posting_last_to_first_ratio %.2f x\n",
                s.prvih100 > 0 ? s.poslednjih100 / s.prvih100 : 0.0);
    std::printf("figure ledger_auto_posting_first100_mean_ms %.2f ms\n", s.prvih100Prosek);
    std::printf("figure ledger_auto_posting_last100_mean_ms %.2f ms\n", s.poslednjih100Prosek);
    vrk::bench::figure("ledger_auto_posting_median_cpu_ms", s.medianCpu, "ms");
    vrk::bench::figure("ledger_auto_posting_first100_cpu_ms", s.prvih100Cpu, "ms");
    vrk::bench::figure("ledger_auto_posting_last100_cpu_ms", s.poslednjih100Cpu, "ms");
    // The baseline is the first hundred documents' median: the order is at
    // its smallest there, so the whole run's median over it shows what the
    // growing order costs a document.
    vrk::bench::ratio("ledger_auto_posting_ratio", s.median, s.prvih100);
    vrk::bench::ratio("ledger_auto_posting_cpu_ratio", s.medianCpu, s.prvih100Cpu);
    std::fflush(stdout);
    if (!vrk::test::postgresServerSpec().isEmpty()) {
        const Rezultat p = meri(3);
        if (!p.ok)
            return 1;
        std::printf("figure ledger_auto_posting_median_pg_ms %.2f ms\n", p.median);
        std::printf("figure ledger_auto_posting_last_to_first_ratio_pg %.2f x\n",
                    p.prvih100 > 0 ? p.poslednjih100 / p.prvih100 : 0.0);
        // The server's share of the work is not in this processor time.
        vrk::bench::figure("ledger_auto_posting_median_pg_cpu_ms", p.medianCpu, "ms");
        vrk::bench::ratio("ledger_auto_posting_ratio_pg", p.median, p.prvih100);
    }
    return 0;
}
