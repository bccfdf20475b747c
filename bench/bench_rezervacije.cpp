// The stock reservations of the customer orders over 20,000 seeded orders
// in the warehouse (status 1) with ten lines each, spread over five
// locations, and the stock rows of 500 items at each location:
//   rezervacije_ms           the whole update: every reservation zeroed and
//                            the open quantities written, in one transaction;
//   rezervacije_baseline_ms  the bare grouped sum of the same lines, read.
// Goal: within 3x of the baseline.  Each with its processor time and ratio
// (see BenchFigures.h).  SQLite always, PostgreSQL too when VRK_TEST_PG
// names a server (suffix _pg).
#include "BenchFigures.h"
#include "commercial/orders/Rezervacije.h"
#include "commercial/tests/PorudzbeFixture.h"
#include "platform/ado/Connection.h"
#include "platform/ado/DriverAccess.h"

#include <QtCore/QCoreApplication>
#include <QtSql/QSqlQuery>
#include <cstdio>
#include <string>

using namespace vrk;

namespace {

constexpr int Porudzbi = 20000;
constexpr int Stavki = 10;
constexpr int Objekata = 5;
constexpr int Artikala = 500;

const QString kBrojac = QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %1) ");

// Seeded by formula: every run makes the same books.
bool napuni(test::PorudzbeFixture& f)
{
    ado::Connection& c = f.con();
    ado::Transaction tx(c);
    return c.execute(QStringLiteral("INSERT INTO Stanje (Objekat, Sifra, Zalihe, Rezervacija) ")
                     + kBrojac.arg(Objekata * Artikala)
                     + QStringLiteral("SELECT '0' || CAST((i - 1) / %1 + 1 AS VARCHAR(2)), 1000 + (i - 1) % %1 + 1, "
                                      "100, 0 FROM n")
                           .arg(Artikala))
           && c.execute(QStringLiteral("INSERT INTO PorudzbeKupca (Dokument, Partner, Datum, Naslov, Objekat, Putnik, "
                                       "Status) ")
                        + kBrojac.arg(Porudzbi)
                        + QStringLiteral("SELECT 'P' || i, '0001', '2024-03-01', 'Porudzba', "
                                         "'0' || CAST(i % %1 + 1 AS VARCHAR(2)), '007', 1 FROM n")
                              .arg(Objekata))
           && c.execute(QStringLiteral("INSERT INTO PorudzbeKupcaStavke (PorudzbeKupcaId, Sifra, Kolicina, Poruceno, "
                                       "Jm, Cena, Rabat, Stopa, Tarifa) ")
                        + kBrojac.arg(Porudzbi * Stavki)
                        // Every item at every location: the line's place in
                        // its order shifts the item against the order's location.
                        + QStringLiteral("SELECT 1000000 + (i - 1) / %1 + 1, 1000 + ((i - 1) / %1 * 7 + (i - 1) % %1 * 53) "
                                         "% %2 + 1, i % 3, i % 9 + 3.5, 'kom', 5, 0, 21, 'P1' FROM n")
                              .arg(Stavki)
                              .arg(Artikala))
           && tx.commit();
}

bool meri(int dialect, const std::string& sufiks)
{
    test::PorudzbeFixture f;
    if (!f.open(dialect)) {
        std::printf("%s: not available here\n", dialect == 3 ? "PostgreSQL" : "SQLite");
        return true;
    }
    if (!f.pripremiKnjige() || !napuni(f)) {
        std::fprintf(stderr, "books failed: %s\n", qPrintable(f.con().lastErrorText()));
        return false;
    }
    ado::Connection& c = f.con();
    // A first run warms the caches for both figures alike.
    QString greska;
    if (!commercial::AzurirajRezervacije(c, QStringLiteral("01"), &greska)) {
        std::fprintf(stderr, "update failed: %s\n", qPrintable(greska));
        return false;
    }

    bench::Stopwatch t;
    qint64 grupa = 0;
    {
        QSqlQuery q(vrk::ado::detail::DriverAccess::database(c));
        q.setForwardOnly(true);
        q.exec(QStringLiteral("SELECT pk.Objekat, s.Sifra, SUM(s.Poruceno - s.Kolicina) FROM PorudzbeKupcaStavke s "
                              "INNER JOIN PorudzbeKupca pk ON pk.Id = s.PorudzbeKupcaId WHERE pk.Status = 1 "
                              "GROUP BY pk.Objekat, s.Sifra"));
        while (q.next())
            grupa += q.value(2).isNull() ? 0 : 1;
    }
    const bench::Lap osnova = t.lap();
    t.restart();
    const bool ok = commercial::AzurirajRezervacije(c, QStringLiteral("01"), &greska);
    const bench::Lap rad = t.lap();
    if (!ok) {
        std::fprintf(stderr, "update failed: %s\n", qPrintable(greska));
        return false;
    }
    const qint64 rezervisano =
        c.scalar(QStringLiteral("SELECT COUNT(*) FROM Stanje WHERE Rezervacija <> 0")).toLongLong();
    std::printf("%s: %lld sums grouped, %lld stock rows reserved from %d lines\n",
                sufiks.empty() ? "SQLite" : "PostgreSQL", static_cast<long long>(grupa),
                static_cast<long long>(rezervisano), Porudzbi * Stavki);
    bench::figure("rezervacije_ms" + sufiks, rad.wallMs(), "ms");
    bench::figure("rezervacije_cpu_ms" + sufiks, rad.cpuMs(), "ms");
    bench::figure("rezervacije_baseline_ms" + sufiks, osnova.wallMs(), "ms");
    bench::figure("rezervacije_baseline_cpu_ms" + sufiks, osnova.cpuMs(), "ms");
    bench::ratio("rezervacije" + sufiks, rad.wallMs(), osnova.wallMs());
    bench::ratio("rezervacije_cpu" + sufiks, rad.cpuMs(), osnova.cpuMs());
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    if (!meri(1, ""))
        return 1;
    if (!meri(3, "_pg"))
        return 1;
    return 0;
}
