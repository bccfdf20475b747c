// The cash-flow list on large books: a million ledger lines of the seeded
// generator of the tests' support, a tenth of them of the document kinds
// the report reads, on SQLite and, when VRK_TEST_PG names a server, on
// PostgreSQL.
//   cashflow_list       the window's list with its footer totals, against
//                       the bare select of the same rows read whole in the
//                       same run (cashflow_list_ratio).
// Each time has its processor time beside it (see BenchFigures.h).
//
//   bench_cashflow [lines]     (lines: 1,000,000 unless given)

#include "BenchFigures.h"
#include "core/session/AppState.h"
#include "db/RunState.h"
#include "db/template/WorkingTemplate.h"
#include "ledger/cashflow/CashFlowPodaci.h"
#include "ledger/cashflow/frmCashFlow.h"
#include "platform/ado/Connection.h"
#include "platform/ado/Recordset.h"
#include "testsupport/LedgerBooks.h"
#include "testsupport/ScriptedMessageService.h"
#include "testsupport/TestDatabase.h"

#include <QtSql/QSqlQuery>
#include <QtSql/QSqlRecord>
#include <QtWidgets/QApplication>
#include <QtWidgets/QPushButton>

#include <cstdio>

using namespace vrk;

namespace {

constexpr quint32 Seed = 31;

// Every row of the list read whole, each field taken.
bench::Lap goliUpit(ado::Connection& con, const QString& sql, qint64* redova)
{
    bench::Stopwatch sw;
    QSqlQuery q;
    q.setForwardOnly(true);
    *redova = 0;
    if (con.select(q, sql)) {
        const int n = q.record().count();
        while (q.next()) {
            for (int i = 0; i < n; ++i)
                q.value(i);
            ++*redova;
        }
    }
    return sw.lap();
}

bool izmeri(int dialect, int lines)
{
    auto db = test::TestDatabase::create(dialect);
    if (!db)
        return false;
    const std::string p = dialect == 3 ? "_pg" : "";
    ado::Connection& con = db->connection();
    db::runState() = db::RunState{};
    db::runState().PutBaze = db->folder();
    db::runState().ProgramFolder = db->folder();
    db::runState().conBaza = &con;
    db::runState().TipBaze = dialect;
    app::appState().NoviKontniPlan = false;
    QString why;
    test::LedgerBooksSize size;
    size.lines = lines;
    test::LedgerBooks books;
    if (!db::createWorkingDatabase(con, &why) || !test::fillLedgerBooks(con, size, Seed, &books, &why)) {
        std::fprintf(stderr, "fixture: %s\n", qPrintable(why));
        return false;
    }
    // A tenth of the lines are bank documents of the three kinds.
    if (!con.execute(QStringLiteral("UPDATE Promet SET Promena = CASE WHEN RedBroj % 10 = 0 THEN 10 + RedBroj % 3 "
                                    "ELSE 20 END"))) {
        std::fprintf(stderr, "kinds: %s\n", qPrintable(con.lastErrorText()));
        return false;
    }
    // planner statistics only
    (void)con.execute(dialect == 3 ? QStringLiteral("VACUUM ANALYZE") : QStringLiteral("ANALYZE"));

    test::ScriptedMessageService messages;
    ledger::frmCashFlow w;
    if (!w.Prikaz() || !messages.texts().filter(QStringLiteral("gresci")).isEmpty()) {
        std::fprintf(stderr, "window: %s\n", qPrintable(messages.texts().join(u'/')));
        return false;
    }
    const QString sql = ledger::CashFlowPodaci(con).naredba(ledger::PrikazCashFlow::Lista, true, 0);
    auto* dugme = w.findChild<QPushButton*>(QStringLiteral("cmdCashFlow"));
    bench::Lap osnova = bench::noRun(), lista = bench::noRun();
    qint64 redova = 0;
    for (int i = 0; i < 3; ++i) {
        bench::keepBest(osnova, goliUpit(con, sql, &redova));
        bench::Stopwatch sw;
        dugme->click();
        bench::keepBest(lista, sw.lap());
    }
    // Its parts: the rows read into the window's result set, and the totals.
    bench::Lap citanje = bench::noRun(), sume = bench::noRun();
    for (int i = 0; i < 3; ++i) {
        ado::Recordset rs;
        bench::Stopwatch sw;
        rs.open(sql, con, ado::CursorType::Static, ado::LockType::ReadOnly);
        bench::keepBest(citanje, sw.lap());
        sw.restart();
        ledger::CashFlowPodaci::saberi(rs, {rs.fields().indexOf(QStringLiteral("Duguje")),
                                            rs.fields().indexOf(QStringLiteral("Potrazuje"))});
        bench::keepBest(sume, sw.lap());
    }
    const qint64 prikazano = w.rezultat() ? w.rezultat()->recordCount() : -1;
    if (prikazano != redova || messages.texts().size() != 1) {
        std::fprintf(stderr, "list: %lld rows shown, %lld read; %s\n", prikazano, redova,
                     qPrintable(messages.texts().join(u'/')));
        return false;
    }
    std::printf("%s, %lld ledger lines: %lld cash-flow rows; bare select %.3f s, list with footers %.3f s\n",
                dialect == 3 ? "PostgreSQL" : "SQLite", books.lines, redova, osnova.wallS, lista.wallS);
    bench::figure("cashflow_select" + p + "_s", osnova.wallS, "s", 3);
    bench::figure("cashflow_select" + p + "_cpu_s", osnova.cpuS, "s", 3);
    bench::figure("cashflow_list" + p + "_s", lista.wallS, "s", 3);
    bench::figure("cashflow_list" + p + "_cpu_s", lista.cpuS, "s", 3);
    bench::ratio("cashflow_list" + p + "_ratio", lista.wallS, osnova.wallS);
    bench::figure("cashflow_read" + p + "_s", citanje.wallS, "s", 3);
    bench::figure("cashflow_footers" + p + "_s", sume.wallS, "s", 3);
    return true;
}

} // namespace

int main(int argc, char* argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int lines = argc > 1 ? std::atoi(argv[1]) : 1000000;
    if (!izmeri(1, lines))
        return 1;
    if (!test::postgresServerSpec().isEmpty() && !izmeri(3, lines))
        return 1;
    return 0;
}
