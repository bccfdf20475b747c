// Moving between counts in the count editor: two counts of 10,000 lines
// each on a SQLite working database; each move of the headers loads the
// lines of the count moved to into the line grid and its footer totals.
// Prints the best move (popis_pomak_ms), its processor time and its ratio
// to a bare select of the same lines in the same run (popis_pomak_ratio).
#include "BenchFigures.h"
#include "core/session/PravaKorisnika.h"
#include "goods/count/frmPopis.h"
#include "goods/count/tests/PopisFixture.h"
#include "goods/tests/PostingGenerator.h"
#include "platform/ado/Recordset.h"
#include "platform/grid/DataGrid.h"

#include <QtWidgets/QApplication>
#include <cstdio>

using namespace vrk;

namespace {

constexpr int kPrvaSifra = 1000;

// Two counts of the same items, quantities and prices from the seed.
bool popisi(test::PopisFixture& f, test::PostingGenerator& gen, int linija)
{
    ado::Transaction t(f.con());
    for (int i = 1; i <= linija; ++i)
        if (!f.con().execute(QStringLiteral("INSERT INTO Artikli (Sifra, Artikal, NazivArtikla, Tip, Tarifa, Cena, NabCena, FakCena) "
                                            "VALUES (?, ?, ?, 0, 'P1', 0, 0, 0)"),
                             {kPrvaSifra + i, QStringLiteral("B%1").arg(i), QStringLiteral("Artikal %1").arg(i)}))
            return false;
    for (int broj : {1, 2}) {
        if (!f.zaglavlje(QStringLiteral("Popis0"), broj, 124, QStringLiteral("01"), QDate(2024, 6, 10)))
            return false;
        QStringList redovi;
        for (int i = 1; i <= linija; ++i) {
            const double cena = double(100 + gen.g.bounded(5000)) / 100;
            const double q = double(1 + gen.g.bounded(50));
            redovi << QStringLiteral("(%1, %2, %3, %4, %5, %6, %4, %5, 'P1', 21)")
                          .arg(broj)
                          .arg(i)
                          .arg(kPrvaSifra + i)
                          .arg(q)
                          .arg(cena, 0, 'f', 2)
                          .arg(q * cena, 0, 'f', 2);
            if (redovi.size() == 500 || i == linija) {
                if (!f.con().execute(QStringLiteral("INSERT INTO Popis (Broj, RedBroj, Sifra, Kolicina, Cena, Iznos, KKolicina, "
                                                    "KCena, Tarifa, Stopa) VALUES ")
                                     + redovi.join(QStringLiteral(", "))))
                    return false;
                redovi.clear();
            }
        }
    }
    return t.commit();
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    test::PopisFixture f;
    const int linija = 10000;
    test::PostingGenerator gen(4711);
    if (!f.pripremiPopis(1) || !popisi(f, gen, linija)) {
        std::fprintf(stderr, "data failed: %s\n", qPrintable(f.con().lastErrorText()));
        return 1;
    }
    app::prava().PravoSuperuser = true;
    auto* w = goods::frmPopis::Prikaz(124);
    if (!w) {
        std::fprintf(stderr, "form failed\n");
        return 1;
    }
    w->resize(1200, 800);
    w->show();
    QCoreApplication::processEvents();

    // The editor's move: the lines of the other count and its totals.
    int naBroju = 1;
    const bench::Lap pomak = bench::best(7, [&] {
        bench::Stopwatch s;
        if (naBroju == 1)
            w->rs0()->moveFirst();
        else
            w->rs0()->moveLast();
        const bench::Lap l = s.lap();
        naBroju = 3 - naBroju;
        return l;
    });
    const int prikazano = w->grdStavke->rowCount();

    // The baseline: the same lines read bare.
    const bench::Lap osnova = bench::best(7, [&] {
        bench::Stopwatch s;
        ado::Recordset rs;
        rs.open(QStringLiteral("SELECT * FROM Popis WHERE Broj = ? ORDER BY RedBroj"), f.con(), ado::CursorType::Static,
                ado::LockType::Optimistic, {naBroju});
        naBroju = 3 - naBroju;
        return s.lap();
    });

    std::printf("count editor: a move to a count of %d lines (%d shown) %.1f ms, a bare select %.1f ms\n", linija,
                prikazano, pomak.wallMs(), osnova.wallMs());
    bench::figure("popis_pomak_ms", pomak.wallMs(), "ms");
    bench::figure("popis_pomak_cpu_ms", pomak.cpuMs(), "ms");
    bench::figure("popis_select_ms", osnova.wallMs(), "ms");
    bench::figure("popis_select_cpu_ms", osnova.cpuMs(), "ms");
    bench::ratio("popis_pomak_ratio", pomak.wallMs(), osnova.wallMs());
    w->setAttribute(Qt::WA_DeleteOnClose, false);
    delete w;
    return 0;
}
