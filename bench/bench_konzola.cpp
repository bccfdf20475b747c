// The SQL console on a 100,000-row SELECT: the time until the first rows
// are in the grid's recordset, as a ratio to the time until every row is
// read (goal: the first rows show at once, a small fraction of the whole).
// SQLite always; PostgreSQL too when VRK_TEST_PG names a server.  Each
// figure is the best of three runs in the same process; beside it the
// processor time of that run (see BenchFigures.h).

#include "BenchFigures.h"
#include "db/KonzolaSql.h"
#include "platform/ado/Connection.h"
#include "platform/ado/DriverAccess.h"
#include "platform/ado/Recordset.h"
#include "testsupport/TestDatabase.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QEventLoop>
#include <QtCore/QRandomGenerator>
#include <QtSql/QSqlQuery>
#include <cstdio>

using namespace vrk;

namespace {

constexpr int Rows = 100000;

// Rows of a goods journal from a fixed seed, the same on every run.
bool fill(ado::Connection& c)
{
    if (!c.execute(QStringLiteral("CREATE TABLE Stavke (Id INTEGER PRIMARY KEY, Sifra VARCHAR(10), Naziv VARCHAR(40), "
                                  "Datum DATE, Iznos NUMERIC(19,4), Kolicina DOUBLE PRECISION)")))
        return false;
    QRandomGenerator gen(27);
    ado::Transaction tx(c);
    QSqlQuery q(vrk::ado::detail::DriverAccess::database(c));
    q.prepare(QStringLiteral("INSERT INTO Stavke VALUES (?,?,?,?,?,?)"));
    for (int i = 1; i <= Rows; ++i) {
        q.addBindValue(i);
        q.addBindValue(QStringLiteral("%1").arg(gen.bounded(99999), 6, 10, QLatin1Char('0')));
        q.addBindValue(QStringLiteral("artikal %1").arg(gen.bounded(5000)));
        q.addBindValue(QDate(2024, 1, 1).addDays(gen.bounded(366)).toString(Qt::ISODate));
        q.addBindValue(double(gen.bounded(10000000)) / 100.0);
        q.addBindValue(double(gen.bounded(1000)) / 4.0);
        if (!q.exec())
            return false;
    }
    return tx.commit();
}

struct Vremena
{
    qint64 prvi = -1;
    qint64 svi = -1;
    double prviCpuMs = -1;
    double sviCpuMs = -1;
    qint64 redova = 0;
};

Vremena jedanRun(const QString& spec)
{
    auto con = std::make_unique<ado::Connection>();
    Vremena v;
    if (!con->open(spec))
        return v;
    db::KonzolaSql k(std::move(con));
    bench::Stopwatch t;
    QEventLoop petlja;
    QObject::connect(&k, &db::KonzolaSql::napredak, [&](qint64, qint64) {
        if (v.prvi < 0) {
            const bench::Lap l = t.lap();
            v.prvi = qint64(l.wallS * 1e9);
            v.prviCpuMs = l.cpuMs();
        }
    });
    QObject::connect(&k, &db::KonzolaSql::dohvatZavrsen, [&] {
        const bench::Lap l = t.lap();
        v.svi = qint64(l.wallS * 1e9);
        v.sviCpuMs = l.cpuMs();
        petlja.quit();
    });
    t.restart();
    if (k.izvrsi(QStringLiteral("SELECT * FROM Stavke ORDER BY Id")) != db::KonzolaSql::Ishod::Upit)
        return v;
    if (k.dohvata())
        petlja.exec();
    v.redova = k.rs0() ? k.rs0()->recordCount() : 0;
    return v;
}

bool meri(int dialect, const char* ime)
{
    auto baza = test::TestDatabase::create(dialect);
    if (!baza)
        return false;
    if (!fill(baza->connection())) {
        std::fprintf(stderr, "%s: fill failed: %s\n", ime, qPrintable(baza->connection().lastErrorText()));
        return false;
    }
    Vremena najbolje;
    for (int i = 0; i < 3; ++i) {
        const Vremena v = jedanRun(baza->spec());
        if (v.prvi < 0 || v.svi <= 0 || v.redova != Rows) {
            std::fprintf(stderr, "%s: run failed (%lld rows)\n", ime, static_cast<long long>(v.redova));
            return false;
        }
        if (najbolje.svi < 0 || v.svi < najbolje.svi)
            najbolje = v;
    }
    const double ratio = double(najbolje.prvi) / double(najbolje.svi);
    std::printf("%s: first rows after %.1f ms, all %d rows after %.1f ms\n", ime, najbolje.prvi / 1e6, Rows,
                najbolje.svi / 1e6);
    std::printf("figure console_first_rows_ratio_%s %.4f ratio\n", ime, ratio);
    std::printf("figure console_first_rows_%s %.1f ms\n", ime, najbolje.prvi / 1e6);
    std::printf("figure console_full_fetch_%s %.1f ms\n", ime, najbolje.svi / 1e6);
    // On PostgreSQL the server's share is not in the processor time.
    bench::figure(std::string("console_first_rows_cpu_ms_") + ime, najbolje.prviCpuMs, "ms", 1);
    bench::figure(std::string("console_full_fetch_cpu_ms_") + ime, najbolje.sviCpuMs, "ms", 1);
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    if (!meri(1, "sqlite"))
        return 1;
    if (!test::postgresServerSpec().isEmpty() && !meri(3, "postgres"))
        return 1;
    return 0;
}
