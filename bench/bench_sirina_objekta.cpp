// The widening of the location columns at an opening, on a SQLite book whose
// goods ledger holds 1,000,000 lines (50,000 documents of 20 lines) made
// when those columns held three characters.  Baseline: a bare copy of the
// rows of the same tables in the same run.
#include "BenchFigures.h"
#include "db/Ddl.h"
#include "db/ExistenceTests.h"
#include "db/SirinaObjekta.h"
#include "db/SirinaTeksta.h"
#include "goods/tests/PostingGenerator.h"
#include "platform/core/ProcessHeap.h"

#include <QtWidgets/QApplication>
#include <cstdio>

namespace {

// Two tables, matched by name whatever the case, go back to a width of 6; the rest go back to 3.
int staraSirina(const QString& tabela)
{
    return tabela.compare(QLatin1String("ura_1"), Qt::CaseInsensitive) == 0
                   || tabela.compare(QLatin1String("UraSt"), Qt::CaseInsensitive) == 0
               ? 6
               : 3;
}

} // namespace

int main(int argc, char** argv)
{
    vrk::keepFreedHeapMemory();
    // Qt picks its platform plugin while QApplication is constructed, so this has to be set before
    // it; offscreen needs no display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    vrk::test::PostingFixture f;
    if (!f.pripremi(1)) {
        std::fprintf(stderr, "fixture failed\n");
        return 1;
    }
    auto& con = f.con();
    vrk::test::PostingGenerator gen(1217);
    const int docs = 50000, lines = 20;
    if (!gen.artikli(f, 5000) || !gen.knjiga(f, docs, lines, 5000)) {
        std::fprintf(stderr, "data failed: %s\n", qPrintable(con.lastErrorText()));
        return 1;
    }

    // The book as it was: every location column back at its old width.
    QMap<QString, QList<QPair<QString, int>>> stare;
    // Holds the table names once each, in the order koloneObjekta first yields them, whereas the
    // map iterates sorted by key.
    QStringList tabele;
    for (const vrk::db::KolonaObjekta& k : vrk::db::koloneObjekta()) {
        // Tables absent from this book, and columns whose width is reported as 0, are left out of
        // the narrowing.
        if (!MojModul::PostojiTabela(k.table, &con) || vrk::db::sirinaTeksta(con, k.table, k.column) == 0)
            continue;
        // The test must come before the next statement: operator[] creates the missing entry, so
        // afterwards no table would look new and the list would stay empty.
        if (!stare.contains(k.table))
            tabele << k.table;
        stare[k.table] << qMakePair(k.column, staraSirina(k.table));
    }
    // All columns of a table go into a single rebuild, so a table with two location columns is
    // rewritten once, not twice.
    for (const QString& t : std::as_const(tabele))
        if (!vrk::db::rebuildTable(con, vrk::db::TableRebuild{t, stare.value(t), {}, {}, {}})) {
            std::fprintf(stderr, "narrowing %s failed: %s\n", qPrintable(t), qPrintable(con.lastErrorText()));
            return 1;
        }

    // Baseline: the same tables' rows copied once, then thrown away.
    vrk::bench::Stopwatch b;
    {
        // Never committed, so the copies vanish when the block closes and the widening starts on a
        // book without them.
        vrk::ado::Transaction tr(con);
        for (const QString& t : std::as_const(tabele))
            if (!con.execute(QStringLiteral("CREATE TABLE %1__kopija AS SELECT * FROM %1").arg(t))) {
                std::fprintf(stderr, "copy failed: %s\n", qPrintable(con.lastErrorText()));
                return 1;
            }
    }  // rolled back
    // Taken after the block has closed, so the baseline includes the rollback as well as the
    // copying.
    const vrk::bench::Lap osnova = b.lap();

    vrk::bench::Stopwatch t;
    QString why;
    if (!vrk::db::prosiriKoloneObjekta(con, &why)) {
        std::fprintf(stderr, "widening failed: %s\n", qPrintable(why));
        return 1;
    }
    // The lap ends before the checks below, which keeps their queries out of the measured time.
    const vrk::bench::Lap sirenje = t.lap();
    // A fast run counts for nothing if a column was missed: any column of a present table with
    // another width than kSirinaObjekta ends the run with 1 and no figures.
    for (const vrk::db::KolonaObjekta& k : vrk::db::koloneObjekta())
        if (MojModul::PostojiTabela(k.table, &con) && vrk::db::sirinaTeksta(con, k.table, k.column) != vrk::db::kSirinaObjekta) {
            std::fprintf(stderr, "%s.%s was not widened\n", qPrintable(k.table), qPrintable(k.column));
            return 1;
        }
    // The widening must keep the ledger whole: 50,000 documents of 20 lines have to count
    // 1,000,000 again.
    const qint64 redova = con.scalar(QStringLiteral("SELECT COUNT(*) FROM RobnoStavke")).toLongLong();
    if (redova != qint64(docs) * lines) {
        std::fprintf(stderr, "goods ledger lines: %lld\n", qlonglong(redova));
        return 1;
    }

    std::printf("widening of %d tables with %lld goods-ledger lines: %.2f s (bare copy %.2f s)\n", int(tabele.size()),
                qlonglong(redova), sirenje.wallS, osnova.wallS);
    vrk::bench::figure("sirina_objekta_s", sirenje.wallS, "s");
    vrk::bench::figure("sirina_objekta_cpu_s", sirenje.cpuS, "s");
    vrk::bench::figure("sirina_objekta_baseline_s", osnova.wallS, "s");
    vrk::bench::figure("sirina_objekta_baseline_cpu_s", osnova.cpuS, "s");
    vrk::bench::ratio("sirina_objekta_ratio", sirenje.wallS, osnova.wallS);
    vrk::bench::ratio("sirina_objekta_cpu_ratio", sirenje.cpuS, osnova.cpuS);
    return 0;
}
