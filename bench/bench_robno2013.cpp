// The goods-ledger upgrade of 2013 on large books: 250,000 and 500,000
// ledger lines from retail and wholesale costings, invoices, till documents,
// levellings and counts (the seeded generator of the tests' support), on
// SQLite and, when VRK_TEST_PG names a server, on PostgreSQL.
//   pass       the whole upgrade after the Yes, per size and per 100,000 lines;
//   scaling    the time of 500,000 lines over that of 250,000 (goal: at most 2.5);
//   baseline   one plain full update of the ledger lines, for comparison.
// Beside each its processor time, and the pass as a ratio to the baseline
// of the same books (see BenchFigures.h).

#include "BenchFigures.h"
#include "db/RunState.h"
#include "db/StrukturaBaze.h"
#include "db/template/WorkingTemplate.h"
#include "platform/ado/Connection.h"
#include "platform/dialogs/MessageService.h"
#include "testsupport/LedgerBefore2013.h"
#include "testsupport/ScriptedMessageService.h"
#include "testsupport/TestDatabase.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QTemporaryDir>
#include <cstdio>

using namespace vrk;

namespace {

constexpr quint32 Seed = 2013;

struct Run
{
    double passMs = -1;
    double baselineMs = -1;
    double passCpuMs = -1;
    double baselineCpuMs = -1;
};

Run measure(int dialect, int lines)
{
    Run r;
    auto db = test::TestDatabase::create(dialect);
    if (!db)
        return r;
    ado::Connection& con = db->connection();
    QString why;
    if (!db::createWorkingDatabase(con, &why) || !test::makeLedgerBefore2013(con, &why)
        || !test::fillLedgerBefore2013(con, lines, Seed, &why)) {
        std::fprintf(stderr, "fixture: %s\n", qPrintable(why));
        return r;
    }
    if (dialect == 3)
        // planner statistics only
        (void)con.execute(QStringLiteral("ANALYZE"));

    bench::Stopwatch t;
    {
        ado::Transaction tr(con);
        if (!con.execute(QStringLiteral("UPDATE RobnoStavke SET Cena = ProdCena")))
            qFatal("statement failed at %s:%d", __FILE__, __LINE__);
        tr.rollback();
    }
    const bench::Lap osnova = t.lap();
    r.baselineMs = osnova.wallMs();
    r.baselineCpuMs = osnova.cpuMs();

    test::ScriptedMessageService messages;
    messages.answer(MsgYes);
    db::StrukturaBaze s(con, QStringLiteral("2013"));
    t.restart();
    const bool ok = s.Robno2013();
    const bench::Lap prolaz = t.lap();
    r.passMs = prolaz.wallMs();
    r.passCpuMs = prolaz.cpuMs();
    if (!ok) {
        std::fprintf(stderr, "Robno2013: %s\n", qPrintable(s.greska()));
        r.passMs = -1;
    }
    return r;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir logs;
    db::runState().ProgramFolder = logs.path();
    const int sizes[] = {250000, 500000};
    for (int dialect : {1, 3}) {
        if (dialect == 3 && test::postgresServerSpec().isEmpty()) {
            std::printf("PostgreSQL: VRK_TEST_PG is not set, skipped\n");
            continue;
        }
        const char* name = dialect == 1 ? "sqlite" : "postgres";
        double ms[2] = {-1, -1}, cpuMs[2] = {-1, -1};
        for (int i = 0; i < 2; ++i) {
            const Run r = measure(dialect, sizes[i]);
            if (r.passMs < 0)
                return 1;
            ms[i] = r.passMs;
            cpuMs[i] = r.passCpuMs;
            const int k = sizes[i] / 1000;
            std::printf("%s, %d lines: upgrade %.0f ms (%.0f ms per 100,000 lines), one plain update %.0f ms\n", name,
                        sizes[i], r.passMs, r.passMs * 100000.0 / sizes[i], r.baselineMs);
            std::printf("figure robno2013_%s_%dk %.0f ms\n", name, k, r.passMs);
            std::printf("figure robno2013_%s_%dk_per_100k %.0f ms\n", name, k, r.passMs * 100000.0 / sizes[i]);
            std::printf("figure robno2013_%s_%dk_baseline_update %.0f ms\n", name, k, r.baselineMs);
            const std::string ime = "robno2013_" + std::string(name) + "_" + std::to_string(k) + "k";
            // On PostgreSQL the server's share is not in the processor time.
            bench::figure(ime + "_cpu_ms", r.passCpuMs, "ms", 0);
            bench::figure(ime + "_baseline_update_cpu_ms", r.baselineCpuMs, "ms", 0);
            bench::ratio(ime + "_ratio", r.passMs, r.baselineMs);
        }
        const double scaling = ms[1] / ms[0];
        std::printf("%s: twice the lines take %.2fx the time (goal: at most 2.5x)\n", name, scaling);
        std::printf("figure robno2013_%s_scaling %.2f x\n", name, scaling);
        bench::ratio("robno2013_" + std::string(name) + "_cpu_scaling", cpuMs[1], cpuMs[0]);
    }
    return 0;
}
