// The automatic levelling of every stocked item: 5,000 items in stock at a
// warehouse of a SQLite working database, levelled by -10 % into an empty
// levelling (the insert, the amounts and the rates).  Prints the best run
// (nivelacija_auto_ms), its processor time and its ratio to a bare
// INSERT ... SELECT of the same rows in the same run (nivelacija_auto_ratio).
#include "BenchFigures.h"
#include "Punjac.h"
#include "goods/count/Nivelacije.h"
#include "goods/count/tests/PopisFixture.h"
#include "goods/tests/PostingGenerator.h"

#include <QtWidgets/QApplication>
#include <cstdio>

using namespace vrk;

namespace {

// Codes are this base plus a counter that starts at 1, so 5,000 items take 1001 to 6000.
constexpr int kPrvaSifra = 1000;

// Writes one Artikli row and one Stanje row per item inside a single transaction, the two tied by
// the same Sifra. A refused row returns false before the commit is reached.
bool zalihe(test::PopisFixture& f, test::PostingGenerator& gen, int artikala)
{
    ado::Transaction t(f.con());
    bench::Punjac a(f.con(), QStringLiteral("INSERT INTO Artikli (Sifra, Artikal, NazivArtikla, Tip, Tarifa, Cena, NabCena, FakCena) VALUES "), 8);
    bench::Punjac s(f.con(), QStringLiteral("INSERT INTO Stanje (Objekat, Sifra, Zalihe, Cena, NabCena) VALUES "), 5);
    for (int i = 1; i <= artikala; ++i) {
        // bounded(50000) yields 0 to 49999, so prices run from 1.00 to 500.99. The stock row
        // carries this price while the item's own price columns stay 0; its quantity is 1 to 200,
        // never zero, so the baseline's Zalihe > 0 filter keeps every item.
        const QString cena = QString::number(double(100 + gen.g.bounded(50000)) / 100, 'f', 2);
        if (!a.dodaj({kPrvaSifra + i, QStringLiteral("B%1").arg(i, 6, 10, QLatin1Char('0')), QStringLiteral("Artikal %1").arg(i), 0,
                      QStringLiteral("T21"), 0, 0, 0})
            || !s.dodaj({QStringLiteral("01"), kPrvaSifra + i, double(1 + gen.g.bounded(200)), cena, 1}))
            return false;
    }
    // The order matters: both loaders must have sent their rows before the commit, and a failure
    // of either skips it.
    return a.posalji() && s.posalji() && t.commit();
}

} // namespace

int main(int argc, char** argv)
{
    // Must precede the QApplication, which picks its platform plugin while being constructed.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    test::PopisFixture f;
    const int artikala = 5000;
    // A fixed seed gives the same prices and quantities on every start of the program.
    test::PostingGenerator gen(4711);
    if (!f.pripremiPopis(1) || !zalihe(f, gen, artikala)) {
        std::fprintf(stderr, "data failed: %s\n", qPrintable(f.con().lastErrorText()));
        return 1;
    }
    int broj = 0;
    // Each call moves to the next document number, so no run adds lines to a levelling that an
    // earlier run filled. The counter is captured by reference because the timed code reads the
    // new number from it.
    const auto novo = [&] {
        ++broj;
        return f.zaglavlje(QStringLiteral("Nivel0"), broj, 123, QStringLiteral("01"), QDate(2024, 6, 10));
    };
    goods::AutoNivelacija u;
    u.procenat = -10;
    int linija = 0;
    // Shared by both measurements and never set back to true, so one failed run is still seen at
    // the check after them.
    bool ok = true;
    const bench::Lap nivelacija = bench::best(5, [&] {
        ok = ok && novo();
        goods::Nivelacije n(f.con(), QStringLiteral("Nivel"));
        // Started after the header and the engine object exist, so neither counts in the time.
        bench::Stopwatch s;
        const auto r = n.Automatska(broj, QStringLiteral("01"), u, 1);
        const bench::Lap l = s.lap();
        ok = ok && r.ok();
        linija = r.dodato;
        return l;
    });
    // The baseline: the same rows copied bare.
    const bench::Lap osnova = bench::best(5, [&] {
        ok = ok && novo();
        bench::Stopwatch s;
        ado::Transaction t(f.con());
        // Sifra also serves as RedBroj, which keeps line numbers distinct within the document
        // without computing them. The commit is part of the measured time.
        ok = ok
             && f.con().execute(QStringLiteral("INSERT INTO Nivel (Broj, RedBroj, Sifra, Kolicina, KCena, Cena, Tarifa) "
                                               "SELECT ?, s.Sifra, s.Sifra, s.Zalihe, s.Cena, s.Cena, a.Tarifa FROM Stanje s "
                                               "INNER JOIN Artikli a ON a.Sifra = s.Sifra WHERE s.Objekat = '01' AND s.Zalihe > 0"),
                                {broj})
             && t.commit();
        return s.lap();
    });
    // No figure is printed unless all runs succeeded and the last levelling added exactly one line
    // per stocked item.
    if (!ok || linija != artikala) {
        std::fprintf(stderr, "levelling failed (%d lines): %s\n", linija, qPrintable(f.con().lastErrorText()));
        return 1;
    }
    std::printf("automatic levelling of %d stocked items %.1f ms, a bare INSERT ... SELECT %.1f ms\n", artikala,
                nivelacija.wallMs(), osnova.wallMs());
    bench::figure("nivelacija_auto_ms", nivelacija.wallMs(), "ms");
    bench::figure("nivelacija_auto_cpu_ms", nivelacija.cpuMs(), "ms");
    bench::figure("nivelacija_insert_ms", osnova.wallMs(), "ms");
    bench::figure("nivelacija_insert_cpu_ms", osnova.cpuMs(), "ms");
    bench::ratio("nivelacija_auto_ratio", nivelacija.wallMs(), osnova.wallMs());
    return 0;
}
