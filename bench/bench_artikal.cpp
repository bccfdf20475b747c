// Item object on 100,000 items in SQLite:
//   create   making the object (schema check, list read, index) as a ratio
//            to opening a plain static recordset over the same rows
//            (goal: < 1.5);
//   lookup   the median of 10,000 random lookups, half by code and half by
//            barcode (goal: < 50 us).
// Items come from a seeded generator, so every run measures the same data.
// Beside each, the same from processor time (see BenchFigures.h).

#include "BenchFigures.h"
#include "core/session/AppState.h"
#include "core/settings/Konfiguracija.h"
#include "db/RunState.h"
#include "db/template/WorkingTemplate.h"
#include "master/items/clsArtikal.h"
#include "platform/ado/Connection.h"
#include "platform/ado/DriverAccess.h"
#include "platform/ado/Recordset.h"
#include "testsupport/TestDatabase.h"

#include <QtCore/QRandomGenerator>
#include <QtSql/QSqlQuery>
#include <QtWidgets/QApplication>
#include <algorithm>
#include <cstdio>

using namespace vrk;

namespace {

constexpr int Items = 100000;
constexpr int Lookups = 10000;

QString sifra(int i) { return QStringLiteral("%1").arg(i, 6, 10, QLatin1Char('0')); }
QString barkod(int i) { return QStringLiteral("860%1").arg(i, 10, 10, QLatin1Char('0')); }

bool fill(ado::Connection& c)
{
    for (const db::TableDef& t : db::templates::masterTables())
        if ((t.name() == QLatin1String("Artikli") || t.name() == QLatin1String("Tarife")
             || t.name() == QLatin1String("Objekat"))
            && !db::createTableIfMissing(c, t))
            return false;
    ado::Transaction tx(c);
    QSqlQuery q(vrk::ado::detail::DriverAccess::database(c));
    q.prepare(QStringLiteral("INSERT INTO Artikli (Sifra, Artikal, NazivArtikla, Jm, Tarifa, Barkod, Cena, NabCena, "
                             "Pakovanje) VALUES (?,?,?,?,?,?,?,?,?)"));
    QRandomGenerator gen(20241217);
    for (int i = 1; i <= Items; ++i) {
        q.addBindValue(i);
        q.addBindValue(sifra(i));
        q.addBindValue(QStringLiteral("Artikal %1").arg(gen.bounded(1000000)));
        q.addBindValue(i % 3 ? QStringLiteral("KOM") : QStringLiteral("KG"));
        q.addBindValue(QStringLiteral("P1"));
        q.addBindValue(barkod(i));
        q.addBindValue(double(gen.bounded(100000)) / 100.0);
        q.addBindValue(double(gen.bounded(100000)) / 100.0);
        q.addBindValue(double(gen.bounded(24)));
        if (!q.exec())
            return false;
    }
    return c.execute(QStringLiteral("INSERT INTO Tarife (Tarifa, ZbirnaStopa, Republicki) VALUES ('P1', 21, 21)"))
           && c.execute(QStringLiteral("INSERT INTO Objekat (Objekat, Naziv, Tip) VALUES ('01', 'Magacin', 2)"))
           && tx.commit();
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    auto db = test::TestDatabase::create(1);
    if (!db || !fill(db->connection())) {
        std::fprintf(stderr, "cannot build the items\n");
        return 1;
    }
    db::runState().conBaza = &db->connection();
    db::runState().TipBaze = 1;
    app::appState().Godina = QStringLiteral("2012");
    app::konfiguracija().PodrazumevaniObjekat = QStringLiteral("01");
    app::konfiguracija().DuzinaSifre = 6;
    app::konfiguracija().DajNule = true;

    const bench::Lap plainLap = bench::best(3, [&] {
        bench::Stopwatch t;
        ado::Recordset rs;
        rs.open(QStringLiteral("SELECT * FROM Artikli WHERE Status <> 0"), db->connection(), ado::CursorType::Static,
                ado::LockType::Optimistic);
        return t.lap();
    });
    std::unique_ptr<master::clsArtikal> a;
    const bench::Lap createLap = bench::best(3, [&] {
        a.reset();
        bench::Stopwatch t;
        a = master::clsArtikal::napravi();
        // The first lookup builds the index: count it with the creation.
        a->setArtikal(sifra(1));
        return t.lap();
    });
    const double plain = plainLap.wallS * 1e9, create = createLap.wallS * 1e9;

    QRandomGenerator gen(7);
    std::vector<qint64> times;
    std::vector<double> cpuUs;
    times.reserve(Lookups);
    cpuUs.reserve(Lookups);
    int hits = 0;
    for (int i = 0; i < Lookups; ++i) {
        const int n = 1 + int(gen.bounded(Items));
        bench::Stopwatch t;
        if (i % 2)
            a->setBarkod(barkod(n));
        else
            a->setArtikal(sifra(n));
        const bench::Lap l = t.lap();
        times.push_back(qint64(l.wallS * 1e9));
        cpuUs.push_back(l.cpuUs());
        hits += a->Sifra() == n ? 1 : 0;
    }
    std::nth_element(times.begin(), times.begin() + Lookups / 2, times.end());
    const double median = double(times[Lookups / 2]) / 1000.0;
    std::nth_element(cpuUs.begin(), cpuUs.begin() + Lookups / 2, cpuUs.end());
    const double medianCpu = cpuUs[Lookups / 2];

    std::printf("plain open %.1f ms, item object %.1f ms, %d of %d lookups found, median %.2f us\n", plain / 1e6,
                create / 1e6, hits, Lookups, median);
    std::printf("figure artikal_create_ratio %.3f ratio\n", double(create) / double(plain));
    std::printf("figure artikal_lookup_median %.2f us\n", median);
    bench::figure("artikal_create_cpu_ms", createLap.cpuMs(), "ms", 1);
    bench::figure("artikal_plain_open_cpu_ms", plainLap.cpuMs(), "ms", 1);
    bench::ratio("artikal_create_cpu_ratio", createLap.cpuS, plainLap.cpuS, 3);
    // A lookup takes microseconds: its processor time carries the cost of
    // reading the process clock itself (a system call, about a microsecond).
    bench::figure("artikal_lookup_median_cpu_us", medianCpu, "us");
    db::runState().conBaza = nullptr;
    return hits == Lookups ? 0 : 1;
}
