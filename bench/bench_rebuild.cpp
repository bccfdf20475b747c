// Stock rebuild speed: a location's Stanje recomputed from 1,000,000
// ledger lines (50,000 documents of 20 lines) on a SQLite working database,
// against one plain pass of grouped sums over the same lines.  Each is
// timed three times, turn about, and the best run of each counts (the load
// of a shared machine only ever adds to a run).
//
//   bench_rebuild [--dump FILE]   FILE: the Stanje rows the rebuild wrote,
//                                 one a line, to compare two builds by
#include "BenchFigures.h"
#include "goods/posting/clsRobno.h"
#include "goods/tests/PostingGenerator.h"
#include "platform/ado/Recordset.h"
#include "platform/core/ProcessHeap.h"

#include <QtCore/QFile>
#include <QtWidgets/QApplication>
#include <cstdio>

namespace {

// Every row of Stanje with its stock, values and prices at full precision.
bool dumpStanje(vrk::ado::Connection& con, const QString& file)
{
    QFile f(file);
    vrk::ado::Recordset rs;
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)
        || !rs.open(QStringLiteral("SELECT Objekat, Sifra, Zalihe, Vrednost, NabavnaVrednost, Cena, NabCena FROM Stanje "
                                   "ORDER BY Objekat, Sifra"),
                    con, vrk::ado::CursorType::ForwardOnly, vrk::ado::LockType::ReadOnly))
        return false;
    for (; !rs.eof(); rs.moveNext()) {
        QStringList r;
        for (int i = 0; i < 7; ++i) {
            const QVariant v = rs.value(i);
            r << (v.isNull() ? QStringLiteral("NULL")
                  : i >= 2   ? QString::number(v.toDouble(), 'g', 17)
                             : v.toString());
        }
        f.write(r.join(u' ').toUtf8() + '\n');
    }
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    // The program's own allocator setting (see its main).
    vrk::keepFreedHeapMemory();
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QStringList args = app.arguments();
    const QString dump = args.size() == 3 && args[1] == QLatin1String("--dump") ? args[2] : QString();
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
    vrk::bench::Lap osnova = vrk::bench::noRun(), rebuild = vrk::bench::noRun();
    for (int run = 0; run < 3; ++run) {
        // Baseline: one plain pass of grouped sums over the same lines.
        vrk::bench::Stopwatch b;
        f.con().scalar(QStringLiteral("SELECT COUNT(*) FROM (SELECT Objekat, Sifra, SUM(Ulaz - Izlaz) FROM RobnoStavke "
                                      "GROUP BY Objekat, Sifra) x"));
        vrk::bench::keepBest(osnova, b.lap());
        vrk::bench::Stopwatch t;
        if (!r.AzurirajLager(0, true)) {
            std::fprintf(stderr, "rebuild failed\n");
            return 1;
        }
        vrk::bench::keepBest(rebuild, t.lap());
    }
    if (!dump.isEmpty() && !dumpStanje(f.con(), dump)) {
        std::fprintf(stderr, "dump failed\n");
        return 1;
    }
    const double s = rebuild.wallS;
    const double baseline = osnova.wallS;
    std::printf("rebuild of %d lines: %.2f s (plain grouped sum %.2f s), best of 3\n", docs * lines, s, baseline);
    std::printf("figure rebuild_1m_s %.2f s\n", s);
    std::printf("figure rebuild_1m_baseline_s %.2f s\n", baseline);
    vrk::bench::figure("rebuild_1m_cpu_s", rebuild.cpuS, "s");
    vrk::bench::figure("rebuild_1m_baseline_cpu_s", osnova.cpuS, "s");
    // The ratio on unrounded times: the printed seconds have two decimals.
    vrk::bench::ratio("rebuild_1m_ratio", rebuild.wallS, osnova.wallS);
    vrk::bench::ratio("rebuild_1m_cpu_ratio", rebuild.cpuS, osnova.cpuS);
    return 0;
}
