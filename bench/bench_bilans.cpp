// The balance run on large books: a million ledger lines over 2,000
// accounts (the seeded generator of the tests' support) and a report of 300
// positions (account lists, accounts taken with a minus, ranges, position
// lists and 50 formula positions), opened through the headless session on
// SQLite and, when VRK_TEST_PG names a server, on PostgreSQL.
//   bilans_run          the run of the whole year, against the bare grouped
//                       sum of the same ledger read in the same run;
//   bilans_extended     the same with the extended rows under every position.
// Each time has its processor time beside it (see BenchFigures.h).
//
//   bench_bilans [lines]     (lines: 1,000,000 unless given)

#include "BenchFigures.h"
#include "app/DomainServices.h"
#include "core/schema/SystemSchema.h"
#include "core/session/Sesija.h"
#include "db/RunState.h"
#include "db/template/WorkingTemplate.h"
#include "ledger/balance/KreiranjeBilansa.h"
#include "platform/ado/Connection.h"
#include "testsupport/LedgerBooks.h"
#include "testsupport/ScriptedMessageService.h"
#include "testsupport/TestDatabase.h"

#include <QtCore/QRandomGenerator>
#include <QtSql/QSqlQuery>
#include <QtWidgets/QApplication>

#include <cstdio>

using namespace vrk;

namespace {

// One seed drives both the ledger books and the report definitions, so a change here alters both.
constexpr quint32 Seed = 23;
constexpr int Pozicija = 300;
// The formula positions are the last 50 of the 300, so A001 to A250 are plain and A251 to A300 are
// formulas.
constexpr int Formula = 50;

// Pads the number to three digits, so 7 gives A007.
QString aop(int i)
{
    return QStringLiteral("A%1").arg(i, 3, 10, QLatin1Char('0'));
}

// The report "BS": plain positions over the books' accounts, then formula
// positions over earlier positions, every one in the layout.
bool definicije(ado::Connection& con, const QStringList& konta, QString* why)
{
    QRandomGenerator rnd(Seed);
    ado::Transaction t(con);
    // Copies the connection's error text at once, before a later statement can replace it.
    auto izvrsi = [&](const QString& sql, const QVariantList& v) {
        if (con.execute(sql, v))
            return true;
        *why = con.lastErrorText();
        return false;
    };
    if (!t.isActive() || !izvrsi(QStringLiteral("INSERT INTO Bilansi (Bilans, Opis) VALUES ('BS', 'Bilans stanja')"), {}))
        return false;
    const char* algoritmi[] = {"S", "D", "P"};
    const int n = int(konta.size());
    for (int i = 1; i <= Pozicija; ++i) {
        QString formula;
        if (i > Pozicija - Formula) {
            // The first and third operands come from the plain positions, the second from any
            // earlier one: A251 can draw A001 to A250, A300 can draw A001 to A299. No formula
            // refers to itself or to a later position, so there is no cycle.
            formula = QStringLiteral("(%1+%2*2-%3)")
                          .arg(aop(1 + rnd.bounded(Pozicija - Formula)), aop(1 + rnd.bounded(i - 1)),
                               aop(1 + rnd.bounded(Pozicija - Formula)));
        } else {
            switch (i % 4) {
            case 0: {  // a range over neighbouring accounts
                // The draw needs more than 60 accounts; with 2,000 the index runs from 1 to 1940.
                // The upper end is counted in account numbers, not list places: starting at 2010
                // the range ends between 2050 and 2449.
                const QString od = konta[1 + rnd.bounded(n - 60)];
                formula = od + u'-' + QString::number(od.toInt() + 40 + rnd.bounded(400));
                break;
            }
            case 1:
                formula = QStringLiteral("%1,%2,-%3").arg(konta[rnd.bounded(n)], konta[rnd.bounded(n)], konta[rnd.bounded(n)]);
                break;
            case 2:
                formula = QStringLiteral("%1,%2").arg(konta[rnd.bounded(n)], konta[rnd.bounded(n)]);
                break;
            default:
                // This branch takes i = 3, 7, 11 and so on. Position 7 lists A004 and A005, a
                // range and an account list, so such a list never points to another list. Position
                // 3 has no position three places before it and takes a single account instead.
                formula = i > 4 ? aop(i - 3) + u',' + aop(i - 2) : konta[rnd.bounded(n)];
            }
        }
        // The remainders spread the options over the positions at different periods, so they occur
        // in many combinations. Each position needs both rows, its definition in AOP and its place
        // in the layout in AOPBilans.
        if (!izvrsi(QStringLiteral("INSERT INTO AOP (AOP, Opis, Formula, Algoritam, Bilans, Nula, PS, ZN, Znak) "
                                   "VALUES (?, ?, ?, ?, 'BS', ?, ?, ?, ?)"),
                    {aop(i), QStringLiteral("Pozicija %1").arg(i), formula, QLatin1String(algoritmi[i % 3]), i % 7 == 0,
                     i % 11 == 0 ? 1 : 0, i % 5 == 0 ? 1 : 0, i % 6 == 0 ? QStringLiteral("-") : QStringLiteral("+")})
            || !izvrsi(QStringLiteral("INSERT INTO AOPBilans (AOP, Bilans, OznReda, Kolona, Grupa) VALUES (?, 'BS', ?, 1, ?)"),
                       {aop(i), QString::number(i), QString::number(1 + i % 9)}))
            return false;
    }
    return t.commit();
}

// The bare grouped sum: every account's debit and credit of the ledger, read whole.
bench::Lap goliZbir(ado::Connection& con, qint64* redova)
{
    bench::Stopwatch sw;
    QSqlQuery q;
    // Forward only, so the query object need not keep rows already passed. Every row is stepped
    // through, which puts fetching into the time as well as summing.
    q.setForwardOnly(true);
    *redova = 0;
    if (con.select(q, QStringLiteral("SELECT Konto, SUM(Duguje), SUM(Potrazuje) FROM Promet GROUP BY Konto")))
        while (q.next())
            ++*redova;
    return sw.lap();
}

// Builds the books, opens a session on them and measures one database kind; main calls it with 1
// for SQLite and 3 for PostgreSQL. Figures are printed only if the runs succeeded and no message
// was raised.
bool izmeri(int dialect, int lines)
{
    auto db = test::TestDatabase::create(dialect);
    if (!db)
        return false;
    // The suffix keeps the figure names of the two databases apart when both are measured in one
    // run.
    const std::string p = dialect == 3 ? "_pg" : "";
    ado::Connection& con = db->connection();
    // The run state is global, so it is cleared here; otherwise the second database would start
    // with what the first one left.
    db::runState() = db::RunState{};
    db::runState().PutBaze = db->folder();
    db::runState().ProgramFolder = db->folder();
    QString why;
    test::LedgerBooksSize size;
    size.lines = lines;
    size.accounts = 2000;
    test::LedgerBooks books;
    if (!db::createWorkingDatabase(con, &why) || !test::fillLedgerBooks(con, size, Seed, &books, &why)
        || !definicije(con, books.accounts, &why)) {
        std::fprintf(stderr, "fixture: %s\n", qPrintable(why));
        return false;
    }
    // planner statistics only
    (void)con.execute(dialect == 3 ? QStringLiteral("VACUUM ANALYZE") : QStringLiteral("ANALYZE"));

    // The books opened as a tool outside the program opens them.
    auto sistem = test::TestDatabase::create(1);
    // The system database is SQLite for both dialects and separate from the books.
    if (!sistem || !app::SystemSchema::create(sistem->connection(), &why)) {
        std::fprintf(stderr, "system database: %s\n", qPrintable(why));
        return false;
    }
    test::ScriptedMessageService messages;
    // The registration has to be in place before the session opens; it is replaced by an empty one
    // after the session closes.
    app::postaviRegistracijuUsluga([] { registerDomainServices(); });
    app::PodaciSesije s;
    s.konekcija = db->spec();
    s.sistem = sistem->spec();
    s.firma = QStringLiteral("01");
    s.godina = QString::number(books.year);
    s.korisnik = QStringLiteral("ana");
    s.korisnikId = 1;
    s.poruke = &messages;
    if (!app::otvoriSesiju(s, &why)) {
        std::fprintf(stderr, "session: %s\n", qPrintable(why));
        return false;
    }
    // From here on the work uses the connection in the run state after the session opened, not the
    // one that filled the books.
    ado::Connection& radna = *db::runState().conBaza;
    std::printf("%s, %lld lines, %lld accounts, %d positions\n", dialect == 3 ? "PostgreSQL" : "SQLite", books.lines,
                qint64(books.accounts.size()), Pozicija);

    ledger::UlazBilansa u;
    u.bilans = QStringLiteral("BS");
    u.od = QDate(books.year, 1, 1);
    u.doDatuma = QDate(books.year, 12, 31);
    bench::Lap osnova = bench::noRun(), run = bench::noRun(), prosiren = bench::noRun(), sume = bench::noRun();
    qint64 konta = 0;
    bool ok = true;
    // Each round measures all four in turn and keeps the best of each, so a slow spell of the
    // machine does not fall on just one of them.
    for (int i = 0; i < 3 && ok; ++i) {
        bench::keepBest(osnova, goliZbir(radna, &konta));
        {
            // The inner block frees these sums before the balance run, which is timed separately.
            ledger::PrometBilansa pb;
            bench::Stopwatch sw;
            ok = pb.ucitaj(radna, {u.od, u.doDatuma, false, false}, false, &why);
            bench::keepBest(sume, sw.lap());
        }
        ledger::KreiranjeBilansa k(radna);
        u.prosiren = false;
        bench::Stopwatch sw;
        ok = k.KreirajBilans(u);
        bench::keepBest(run, sw.lap());
        u.prosiren = true;
        // Without the restart the extended time would include the plain run before it.
        sw.restart();
        ok = ok && k.KreirajBilans(u);
        bench::keepBest(prosiren, sw.lap());
    }
    // The counts are read before the session closes, since radna refers to the session's
    // connection; they show what the last, extended run left.
    const qint64 redova = radna.scalar(QStringLiteral("SELECT COUNT(*) FROM Bilans")).toLongLong();
    const qint64 prosirenih = radna.scalar(QStringLiteral("SELECT COUNT(*) FROM BilansProsiren")).toLongLong();
    app::zatvoriSesiju();
    app::postaviRegistracijuUsluga({});
    // A message shown during the session counts as a failure even if the runs returned true.
    if (!ok || !messages.texts().isEmpty()) {
        std::fprintf(stderr, "run failed: %s\n", qPrintable(messages.texts().join(u'/')));
        return false;
    }
    std::printf("  grouped sum: %lld accounts in %.3f s; run: %lld rows in %.3f s; extended: %lld rows in %.3f s\n",
                konta, osnova.wallS, redova, run.wallS, prosirenih, prosiren.wallS);
    // The grouped sum is the base of both ratios, so its own time is printed too: a higher ratio
    // may come from a faster base.
    bench::figure("bilans_grouped_sum" + p + "_s", osnova.wallS, "s", 3);
    bench::figure("bilans_grouped_sum" + p + "_cpu_s", osnova.cpuS, "s", 3);
    bench::figure("bilans_ledger_sums" + p + "_s", sume.wallS, "s", 3);
    bench::figure("bilans_run" + p + "_s", run.wallS, "s", 3);
    bench::figure("bilans_run" + p + "_cpu_s", run.cpuS, "s", 3);
    bench::ratio("bilans_run" + p + "_ratio", run.wallS, osnova.wallS);
    bench::figure("bilans_extended" + p + "_s", prosiren.wallS, "s", 3);
    bench::figure("bilans_extended" + p + "_cpu_s", prosiren.cpuS, "s", 3);
    bench::ratio("bilans_extended" + p + "_ratio", prosiren.wallS, osnova.wallS);
    return true;
}

} // namespace

int main(int argc, char* argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // An argument that is not a number becomes 0 lines.
    const int lines = argc > 1 ? std::atoi(argv[1]) : 1000000;
    if (!izmeri(1, lines))
        return 1;
    // With no server named, PostgreSQL is skipped and the exit code is still 0; once one is named,
    // a failure there gives 1.
    if (!test::postgresServerSpec().isEmpty() && !izmeri(3, lines))
        return 1;
    return 0;
}
