// Posting speed: 1,000 costings of 20 lines each posted one by one on a
// SQLite working database; the median and the slowest time per document.
//
// The bench keeps freed heap memory as the program does from its start
// (posting_median_ms).  It then runs itself once more with the allocator's
// defaults (posting_median_trimheap_ms): each posting's grouped statements
// make SQLite build and drop small work tables, glibc then gives the freed
// top of the heap back to the system every time, which on a virtual
// machine with many processors costs more than the posting itself.  The
// child prints its median wall time and then its median processor time.
//
// The baseline (posting_median_baseline_ms) writes the same 20 lines of each
// costing, and a header, into the ledger's tables with one prepared
// statement in one transaction, and takes them out again untimed: what a
// posting costs at the least.  posting_median_ratio is the posting's median
// over it.
#include "BenchFigures.h"
#include "platform/ado/DriverAccess.h"
#include "goods/posting/clsRobno.h"
#include "goods/tests/PostingGenerator.h"
#include "platform/core/ProcessHeap.h"

#include <QtCore/QElapsedTimer>
#include <QtCore/QProcess>
#include <QtSql/QSqlDatabase>
#include <QtSql/QSqlQuery>
#include <QtWidgets/QApplication>
#include <algorithm>
#include <cstdio>

namespace {

// The costing's lines inserted plainly into Robno and RobnoStavke under a
// key of their own: the Lap of the writing, or noRun() on a failure.
vrk::bench::Lap plainInsert(vrk::ado::Connection& con, int broj)
{
    QSqlQuery src(vrk::ado::detail::DriverAccess::database(con));
    if (!src.prepare(QStringLiteral("SELECT RedBroj, Sifra, Kolicina, Cena, NabCena FROM Kalk WHERE Broj = ? ORDER BY RedBroj")))
        return vrk::bench::noRun();
    src.addBindValue(broj);
    if (!src.exec())
        return vrk::bench::noRun();
    QList<QVariantList> lines;
    while (src.next())
        lines << QVariantList{src.value(0), src.value(1), src.value(2), src.value(3), src.value(4)};
    const int key = 10000000 + broj;
    vrk::bench::Stopwatch t;
    bool ok = con.execute(QStringLiteral("BEGIN"))
              && con.execute(QStringLiteral("INSERT INTO Robno (Protokol, Broj, Promena, Objekat, Datum) "
                                            "VALUES (?, ?, 125, '01', '2024-06-01')"),
                             {key, broj});
    QSqlQuery ins(vrk::ado::detail::DriverAccess::database(con));
    ok = ok && ins.prepare(QStringLiteral("INSERT INTO RobnoStavke (Protokol, RedBroj, Objekat, Sifra, Ulaz, Izlaz, Cena, "
                                          "ProdCena, NabCena) VALUES (?, ?, '01', ?, ?, 0, ?, ?, ?)"));
    for (const QVariantList& l : lines) {
        if (!ok)
            break;
        ins.bindValue(0, key);
        ins.bindValue(1, l[0]);
        ins.bindValue(2, l[1]);
        ins.bindValue(3, l[2]);
        ins.bindValue(4, l[3]);
        ins.bindValue(5, l[3]);
        ins.bindValue(6, l[4]);
        ok = ins.exec();
    }
    ins.finish();
    ok = ok && con.execute(QStringLiteral("COMMIT"));
    const vrk::bench::Lap lap = t.lap();
    ok = ok && con.execute(QStringLiteral("DELETE FROM RobnoStavke WHERE Protokol = ?"), {key})
         && con.execute(QStringLiteral("DELETE FROM Robno WHERE Protokol = ?"), {key});
    return ok ? lap : vrk::bench::noRun();
}

} // namespace

int main(int argc, char** argv)
{
    const bool child = qEnvironmentVariableIsSet("VRK_BENCH_TRIMHEAP");
    if (!child)
        vrk::keepFreedHeapMemory();
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    vrk::test::PostingFixture f;
    if (!f.pripremi(1)) {
        std::fprintf(stderr, "fixture failed\n");
        return 1;
    }
    vrk::test::PostingGenerator gen(4711);
    const int docs = 1000, lines = 20;
    if (!gen.artikli(f, 2000) || !gen.kalkulacije(f, docs, lines, 2000)) {
        std::fprintf(stderr, "data failed: %s\n", qPrintable(f.con().lastErrorText()));
        return 1;
    }
    vrk::goods::clsRobno r;
    r.setKonekcija(&f.con());
    std::vector<double> ms, cpuMs, baseMs, baseCpuMs;
    ms.reserve(docs);
    cpuMs.reserve(docs);
    QElapsedTimer all;
    all.start();
    for (int d = 1; d <= docs; ++d) {
        vrk::bench::Stopwatch t;
        if (r.Knjizi(d, 125, QStringLiteral("Kalk")) <= 0) {
            std::fprintf(stderr, "posting %d failed\n", d);
            return 1;
        }
        const vrk::bench::Lap l = t.lap();
        ms.push_back(l.wallMs());
        cpuMs.push_back(l.cpuMs());
        if (!child) {
            const vrk::bench::Lap b = plainInsert(f.con(), d);
            if (b.wallS > 1e17) {
                std::fprintf(stderr, "baseline %d failed: %s\n", d, qPrintable(f.con().lastErrorText()));
                return 1;
            }
            baseMs.push_back(b.wallMs());
            baseCpuMs.push_back(b.cpuMs());
        }
    }
    const double total = double(all.elapsed());
    std::sort(ms.begin(), ms.end());
    std::sort(cpuMs.begin(), cpuMs.end());
    const double median = ms[ms.size() / 2];
    const double medianCpu = cpuMs[cpuMs.size() / 2];
    if (child) {
        std::printf("%.2f %.2f\n", median, medianCpu);
        return 0;
    }
    std::sort(baseMs.begin(), baseMs.end());
    std::sort(baseCpuMs.begin(), baseCpuMs.end());
    const double baseMedian = baseMs[baseMs.size() / 2];
    const double baseMedianCpu = baseCpuMs[baseCpuMs.size() / 2];
    std::printf("%d documents of %d lines posted in %.0f ms\n", docs, lines, total);
    std::printf("figure posting_median_ms %.2f ms\n", median);
    std::printf("figure posting_max_ms %.2f ms\n", ms.back());
    vrk::bench::figure("posting_median_cpu_ms", medianCpu, "ms");
    vrk::bench::figure("posting_max_cpu_ms", cpuMs.back(), "ms");
    vrk::bench::figure("posting_median_baseline_ms", baseMedian, "ms", 3);
    vrk::bench::figure("posting_median_baseline_cpu_ms", baseMedianCpu, "ms", 3);
    vrk::bench::ratio("posting_median_ratio", median, baseMedian);
    vrk::bench::ratio("posting_median_cpu_ratio", medianCpu, baseMedianCpu);
    std::fflush(stdout);

    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("VRK_BENCH_TRIMHEAP"), QStringLiteral("1"));
    p.setProcessEnvironment(env);
    p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    p.start(QCoreApplication::applicationFilePath(), {});
    if (p.waitForFinished(-1) && p.exitCode() == 0) {
        const QList<QByteArray> w = p.readAllStandardOutput().trimmed().split(' ');
        std::printf("figure posting_median_trimheap_ms %s ms\n", w.value(0).constData());
        // Giving memory back to the system is system time: it shows here.
        if (w.size() > 1)
            std::printf("figure posting_median_trimheap_cpu_ms %s ms\n", w.value(1).constData());
    }
    return 0;
}
