// Recordset speed on 100,000 rows x 10 columns read from SQLite:
//   walk    open a static recordset and read every field of every row, as a
//           ratio to a plain forward-only QSqlQuery reading the same values
//           (goal: at most 2x);
//   filter  a two-condition criteria filter over all rows (goal: < 100 ms);
//   sort    a two-column sort over all rows.
// Each measurement is the best of several runs, taken in the same process;
// they are printed as figures too, each with its best processor time and
// the walk as a ratio to the plain query (see BenchFigures.h).

#include "BenchFigures.h"
#include "platform/ado/Connection.h"
#include "platform/ado/DriverAccess.h"
#include "platform/ado/Recordset.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QTemporaryDir>
#include <QtSql/QSqlDatabase>
#include <QtSql/QSqlQuery>
#include <cstdio>

using namespace vrk::ado;

namespace {

// Builds a 100,000-row table in a temporary SQLite database, then times ways of reading and
// reordering it, keeping the lowest times in Best. The plain query and the recordset run the same
// Select and add to running counts of non-null fields, and the program stops if those counts
// differ. A second recordset, opened once, then serves the filter, the sort and the walk by name
// in turn. A missed goal only prints SLOW; the exit code is 1 just for a failed setup or differing
// counts.
constexpr int Rows = 100000;
// The walks read fields 0 to 9 by fixed index and walkByName lists the same ten names, so a change
// to these columns must be made there too.
const QString Select = QStringLiteral(
    "SELECT Id, Sifra, Naziv, Partner, Datum, Iznos, Kolicina, Aktivan, Konto, Napomena FROM Stavke ORDER BY Id");

// Fills the table by formulas on the row number, with nothing random, so each run of the program
// measures the same data. Returns false at the first statement that fails.
bool fill(Connection& c)
{
    if (!c.execute(QStringLiteral("CREATE TABLE Stavke (Id INTEGER PRIMARY KEY, Sifra VARCHAR(10), Naziv VARCHAR(40), "
                                  "Partner VARCHAR(10), Datum DATE, Iznos NUMERIC(19,4), Kolicina DOUBLE PRECISION, "
                                  "Aktivan YESNO, Konto VARCHAR(10), Napomena TEXT)")))
        return false;
    // One transaction spans all the inserts; without it SQLite would commit each row on its own,
    // which is far slower.
    Transaction tx(c);
    QSqlQuery q(vrk::ado::detail::DriverAccess::database(c));
    q.prepare(QStringLiteral("INSERT INTO Stavke VALUES (?,?,?,?,?,?,?,?,?,?)"));
    static const char* const words[] = {"abrikos", "banana", "ananas", "breskva", "abonos", "cvekla", "dinja", "Abeceda"};
    for (int i = 1; i <= Rows; ++i) {
        // Values are bound by position, so these ten calls must keep the column order of the
        // table. After exec the binding starts again at the first placeholder.
        q.addBindValue(i);
        q.addBindValue(QStringLiteral("%1").arg(i % 9973, 6, 10, QLatin1Char('0')));
        q.addBindValue(QStringLiteral("%1 %2").arg(QLatin1String(words[i % 8])).arg(i));
        // 250 partners with 400 rows each, so a sort on Partner leaves long ties for Iznos to
        // settle.
        q.addBindValue(QStringLiteral("%1").arg(i % 250, 4, 10, QLatin1Char('0')));
        q.addBindValue(QDate(2024, 1, 1).addDays(i % 366).toString(QStringLiteral("yyyy-MM-dd 00:00:00")));
        // 37 shares no factor with 100000, so the amounts 0.00 to 999.99 each occur once: row 1
        // gets 0.37, row 2703 gets 0.11. The largest product, 3,700,000, fits an int.
        q.addBindValue(double((i * 37) % 100000) / 100.0);
        q.addBindValue(double(i % 17) * 0.5);
        q.addBindValue(i % 3 == 0 ? 1 : 0);
        q.addBindValue(QStringLiteral("2020%1").arg(i % 10));
        // Every fifth row holds a typed null, so one full walk counts 980,000 non-null fields out
        // of 1,000,000.
        q.addBindValue(i % 5 == 0 ? QVariant(QMetaType(QMetaType::QString)) : QVariant(QStringLiteral("napomena")));
        if (!q.exec()) return false;
    }
    return tx.commit();
}

// The lap covers preparing, running and reading the query. The count is added to touched, not
// reset, so it grows over the runs.
vrk::bench::Lap plainWalk(Connection& c, qint64& touched)
{
    vrk::bench::Stopwatch t;
    QSqlQuery q(vrk::ado::detail::DriverAccess::database(c));
    // Must be set before exec; it spares Qt from caching rows already passed, which keeps this
    // baseline lean.
    q.setForwardOnly(true);
    q.exec(Select);
    while (q.next())
        for (int i = 0; i < 10; ++i) touched += q.value(i).isNull() ? 0 : 1;
    q.finish();
    return t.lap();
}

// Opening is inside the lap, as exec is in plainWalk, so the two times cover the same work.
vrk::bench::Lap recordsetWalk(Connection& c, qint64& touched)
{
    vrk::bench::Stopwatch t;
    Recordset rs;
    rs.open(Select, c);
    while (!rs.eof()) {
        for (int i = 0; i < 10; ++i) touched += rs.value(i).isNull() ? 0 : 1;
        rs.moveNext();
    }
    return t.lap();
}

// The same walk over an open recordset, fields looked up by name as forms do.
vrk::bench::Lap walkByName(Recordset& rs, qint64& touched)
{
    // Static and built before the stopwatch starts, so the lap holds the lookups by name but not
    // the making of the strings.
    static const QString names[] = {QStringLiteral("Id"), QStringLiteral("Sifra"), QStringLiteral("Naziv"),
                                    QStringLiteral("Partner"), QStringLiteral("Datum"), QStringLiteral("Iznos"),
                                    QStringLiteral("Kolicina"), QStringLiteral("Aktivan"), QStringLiteral("Konto"),
                                    QStringLiteral("Napomena")};
    vrk::bench::Stopwatch t;
    for (rs.moveFirst(); !rs.eof(); rs.moveNext())
        for (const QString& n : names) touched += rs.value(n).isNull() ? 0 : 1;
    return t.lap();
}

double ms(qint64 ns)
{
    return double(ns) / 1e6;
}

// The best of several runs: wall time and, apart, processor time.
struct Best
{
    // A negative value means no run taken yet, so the first lap is always accepted.
    qint64 ns = -1;
    double cpuMs = -1;

    // The two minima are kept independently and may come from different runs: laps of 50 ms wall
    // with 48 ms processor and 52 with 47 leave 50 and 47.
    void take(const vrk::bench::Lap& l)
    {
        const qint64 n = qint64(l.wallS * 1e9);
        if (ns < 0 || n < ns) ns = n;
        if (cpuMs < 0 || l.cpuMs() < cpuMs) cpuMs = l.cpuMs();
    }
};

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    // Declared before the connection, so it is destroyed after it and the directory is removed
    // last.
    QTemporaryDir dir;
    ConnectionSpec spec;
    spec.dialect = Dialect::Sqlite;
    spec.database = dir.filePath(QStringLiteral("bench.db"));
    spec.createIfMissing = true;
    Connection c;
    if (!c.open(spec) || !fill(c)) {
        std::fprintf(stderr, "cannot prepare the database: %s\n", qPrintable(c.lastErrorText()));
        return 1;
    }

    Best plain, walk;
    qint64 touchedPlain = 0, touchedRs = 0;
    // The two walks alternate, so a slow spell of the machine tends to touch both sides of the
    // ratio.
    for (int run = 0; run < 5; ++run) {
        plain.take(plainWalk(c, touchedPlain));
        walk.take(recordsetWalk(c, touchedRs));
    }
    const qint64 plainBest = plain.ns, rsBest = walk.ns;
    if (touchedPlain != touchedRs) {
        std::fprintf(stderr, "the two walks read different values (%lld / %lld)\n", touchedPlain, touchedRs);
        return 1;
    }

    Recordset rs;
    rs.open(Select, c);
    Best filter, sort;
    qint64 filtered = 0;
    for (int run = 0; run < 5; ++run) {
        vrk::bench::Stopwatch t;
        rs.setFilter(QStringLiteral("Naziv Like 'ab*' And Iznos >= 500.5"));
        filter.take(t.lap());
        // Read after the lap but before the filter is cleared, while the count still reflects it.
        filtered = rs.recordCount();
        rs.clearFilter();
        // Restarted here so that counting and clearing the filter stay out of the sort time.
        t.restart();
        rs.setSort(QStringLiteral("Partner ASC, Iznos DESC"));
        sort.take(t.lap());
        rs.setSort(QString());
    }
    const qint64 filterBest = filter.ns, sortBest = sort.ns;

    Best byName;
    qint64 touchedByName = 0;
    for (int run = 0; run < 3; ++run)
        byName.take(walkByName(rs, touchedByName));
    const qint64 byNameBest = byName.ns;

    std::printf("rows %d x 10 columns (SQLite)\n", Rows);
    std::printf("plain QSqlQuery walk   %8.1f ms\n", ms(plainBest));
    std::printf("Recordset open + walk  %8.1f ms\n", ms(rsBest));
    // The ratio uses unrounded nanoseconds: 40 ms against 70 ms gives 1.75 and ok, and exactly
    // 2.00 still passes.
    std::printf("walk ratio             %8.2f  (goal <= 2.00) %s\n", double(rsBest) / double(plainBest),
                double(rsBest) <= 2.0 * double(plainBest) ? "ok" : "SLOW");
    // The test is on the unrounded time, so 99.96 ms prints as 100.0 and is still ok.
    std::printf("filter                 %8.1f ms (%lld rows; goal < 100 ms) %s\n", ms(filterBest), filtered,
                ms(filterBest) < 100.0 ? "ok" : "SLOW");
    std::printf("sort on two columns    %8.1f ms\n", ms(sortBest));
    std::printf("walk, fields by name   %8.1f ms (rows already read)\n", ms(byNameBest));
    using vrk::bench::figure;
    figure("plain_walk_100k_ms", ms(plainBest), "ms", 1);
    figure("plain_walk_100k_cpu_ms", plain.cpuMs, "ms", 1);
    figure("recordset_walk_100k_ms", ms(rsBest), "ms", 1);
    figure("recordset_walk_100k_cpu_ms", walk.cpuMs, "ms", 1);
    vrk::bench::ratio("recordset_walk_100k_ratio", double(rsBest), double(plainBest));
    vrk::bench::ratio("recordset_walk_100k_cpu_ratio", walk.cpuMs, plain.cpuMs);
    figure("recordset_two_condition_filter_100k_ms", ms(filterBest), "ms", 1);
    figure("recordset_two_condition_filter_100k_cpu_ms", filter.cpuMs, "ms", 1);
    figure("recordset_sort_100k_ms", ms(sortBest), "ms", 1);
    figure("recordset_sort_100k_cpu_ms", sort.cpuMs, "ms", 1);
    figure("recordset_walk_by_name_100k_ms", ms(byNameBest), "ms", 1);
    figure("recordset_walk_by_name_100k_cpu_ms", byName.cpuMs, "ms", 1);
    return 0;
}
