// The books check on large books: the million-line ledger of bench_ledger
// (the same seeded generator and seed), the whole check against the trial
// balance of the same run (SaldoK of every account of the chart), each the
// best of three runs, on SQLite and, when VRK_TEST_PG names a server, on
// PostgreSQL; and the check's time on a quarter and on half of the books,
// to show how it grows with them.  Goal: the check within 3 x the trial
// balance.
//
//   bench_kontrola_knjiga [lines]     the run (lines: 1,000,000 unless given)

#include "BenchFigures.h"
#include "checks/KontrolaKnjiga.h"
#include "db/RunState.h"
#include "db/template/WorkingTemplate.h"
#include "ledger/Finansijsko.h"
#include "platform/ado/Connection.h"
#include "testsupport/LedgerBooks.h"
#include "testsupport/ScriptedMessageService.h"
#include "testsupport/TestDatabase.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QElapsedTimer>

#include <cstdio>
#include <string>

using namespace vrk;

namespace {

constexpr quint32 Seed = 34;

struct Mera
{
    bool ok = false;
    qint64 lines = 0;
    double fillS = -1;
    bench::Lap trial = bench::noRun(), check = bench::noRun();
    int differences = -1;
    // Each check's time in the last run, in the order they run.
    QList<QPair<QString, double>> provere;
};

Mera measure(int dialect, int lines)
{
    Mera m;
    auto db = test::TestDatabase::create(dialect);
    if (!db)
        return m;
    ado::Connection& con = db->connection();
    db::runState() = db::RunState{};
    db::runState().PutBaze = db->folder();
    db::runState().ProgramFolder = db->folder();
    QString why;
    test::LedgerBooksSize size;
    size.lines = lines;
    size.bigAccountLines = lines / 10;
    size.bigOrderLines = std::min(72000, lines / 14);
    test::LedgerBooks books;
    QElapsedTimer t;
    t.start();
    if (!db::createWorkingDatabase(con, &why) || !test::fillLedgerBooks(con, size, Seed, &books, &why)) {
        std::fprintf(stderr, "books: %s\n", qPrintable(why));
        return m;
    }
    (void)con.execute(dialect == 3 ? QStringLiteral("VACUUM ANALYZE") : QStringLiteral("ANALYZE"));
    m.fillS = t.nsecsElapsed() / 1e9;
    m.lines = books.lines;
    db::runState().conBaza = &con;
    db::runState().KonekcijaBaze = db->spec();
    db::runState().TipBaze = dialect;
    test::ScriptedMessageService messages;
    auto fin = ledger::Finansijsko::napravi(&why);
    if (!fin) {
        std::fprintf(stderr, "ledger object: %s\n", qPrintable(why));
        return m;
    }
    checks::PodesavanjaKnjiga podesavanja;
    podesavanja.podrazumevaniObjekat = QStringLiteral("01");
    // Turn about, three times each: the best run of each counts.
    for (int run = 0; run < 3; ++run) {
        bench::Stopwatch sw;
        for (const QString& k : books.accounts)
            if (!fin->SaldoK(k, QString(), true)) {
                std::fprintf(stderr, "SaldoK %s failed\n", qPrintable(k));
                return m;
            }
        bench::keepBest(m.trial, sw.lap());
        QVector<checks::RazlikaKnjiga> razlike;
        m.provere.clear();
        QElapsedTimer korak;
        QString tekuca;
        const auto napredak = [&](int, int, const QString& provera) {
            if (!tekuca.isEmpty())
                m.provere << qMakePair(tekuca, korak.nsecsElapsed() / 1e9);
            tekuca = provera;
            korak.start();
        };
        sw.restart();
        if (!checks::proveriKnjige(con, QStringLiteral("01"), QString::number(size.year), podesavanja, &razlike, &why,
                                   napredak)) {
            std::fprintf(stderr, "check: %s\n", qPrintable(why));
            return m;
        }
        bench::keepBest(m.check, sw.lap());
        m.differences = int(razlike.size());
    }
    m.ok = true;
    return m;
}

void print(const Mera& m, const std::string& suffix)
{
    std::printf("  %lld lines (made in %.1f s): trial balance %.3f s, books check %.3f s, %d differences\n",
                m.lines, m.fillS, m.trial.wallS, m.check.wallS, m.differences);
    for (const auto& [ime, s] : m.provere)
        std::printf("    %-32s %.3f s\n", qPrintable(ime), s);
    bench::figure("books_check" + suffix + "_s", m.check.wallS, "s", 3);
    bench::figure("books_check" + suffix + "_cpu_s", m.check.cpuS, "s", 3);
    bench::figure("books_check_trial_balance" + suffix + "_s", m.trial.wallS, "s", 3);
    bench::figure("books_check_trial_balance" + suffix + "_cpu_s", m.trial.cpuS, "s", 3);
    bench::ratio("books_check" + suffix + "_ratio", m.check.wallS, m.trial.wallS);
    bench::ratio("books_check" + suffix + "_cpu_ratio", m.check.cpuS, m.trial.cpuS);
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    const int lines = args.size() > 1 ? args[1].toInt() : 1000000;
    std::printf("The books check on the general ledger's large books (SQLite)\n");
    // How it grows: a quarter, half and all of the books.
    const auto ime = [](int n) {
        return n % 1000000 == 0 ? "_" + std::to_string(n / 1000000) + "m" : "_" + std::to_string(n / 1000) + "k";
    };
    for (int part : {4, 2, 1}) {
        const Mera m = measure(1, lines / part);
        if (!m.ok)
            return 2;
        print(m, ime(lines / part));
    }
    if (!test::postgresServerSpec().isEmpty()) {
        std::printf("The same on PostgreSQL\n");
        const Mera pg = measure(3, lines);
        if (!pg.ok)
            return 2;
        print(pg, ime(lines) + "_pg");
    }
    return 0;
}
