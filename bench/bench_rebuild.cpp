// Stock rebuild speed: a location's Stanje recomputed from 1,000,000
// ledger lines (50,000 documents of 20 lines) on a SQLite working database.
#include "goods/posting/clsRobno.h"
#include "goods/tests/PostingGenerator.h"
#include "platform/core/ProcessHeap.h"

#include <QtCore/QElapsedTimer>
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
    QElapsedTimer b;
    b.start();
    f.con().scalar(QStringLiteral("SELECT COUNT(*) FROM (SELECT Objekat, Sifra, SUM(Ulaz - Izlaz) FROM RobnoStavke "
                                  "GROUP BY Objekat, Sifra) x"));
    const double baseline = double(b.elapsed()) / 1000.0;
    QElapsedTimer t;
    t.start();
    if (!r.AzurirajLager(0, true)) {
        std::fprintf(stderr, "rebuild failed\n");
        return 1;
    }
    const double s = double(t.elapsed()) / 1000.0;
    std::printf("rebuild of %d lines: %.2f s (plain grouped sum %.2f s)\n", docs * lines, s, baseline);
    std::printf("figure rebuild_1m_s %.2f s\n", s);
    std::printf("figure rebuild_1m_baseline_s %.2f s\n", baseline);
    return 0;
}
