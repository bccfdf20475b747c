// The offer editor over 100,000 seeded offers with 1,000,000 lines (ten an
// offer):
//   ponude_pomak_ms           the median move onto another offer: its lines
//                             read, the grid bound, the total shown (goal:
//                             within 3x of the bare lines query);
//   ponude_pomak_baseline_ms  the bare lines query of the same offers.
// Each with its processor time and ratio (see BenchFigures.h).  SQLite
// always, PostgreSQL too when VRK_TEST_PG names a server (suffix _pg).
#include "BenchFigures.h"
#include "commercial/offers/OblikPonude.h"
#include "commercial/offers/frmPonuda.h"
#include "commercial/tests/PorudzbeFixture.h"
#include "platform/ado/Connection.h"
#include "platform/ado/Recordset.h"

#include <QtCore/QRandomGenerator>
#include <QtWidgets/QApplication>
#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

using namespace vrk;
using commercial::ponude::Dokument;

namespace {

constexpr int Ponuda = 100000;
constexpr int Stavki = 10;
constexpr int Artikala = 500;
constexpr int Pomaka = 200;

const QString kBrojac = QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %1) ");

// Seeded through the numbers themselves: every run makes the same books.
bool napuni(test::PorudzbeFixture& f)
{
    ado::Connection& c = f.con();
    ado::Transaction tx(c);
    const bool ok =
        c.execute(QStringLiteral("INSERT INTO Artikli (Sifra, Artikal, NazivArtikla, Tarifa, Cena, Jm, Pakovanje, Status) ")
                  + kBrojac.arg(Artikala)
                  + QStringLiteral("SELECT 1000 + i, 'B' || i, 'Artikal ' || i, 'P1', (i % 97) + 0.5, 'kom', i % 13, 1 FROM n"))
        && c.execute(QStringLiteral("INSERT INTO Ponuda0 (Broj, Dokument, Partner, Objekat, Datum, Naslov) ")
                     + kBrojac.arg(Ponuda)
                     + QStringLiteral("SELECT i, 'PO-' || SUBSTR(CAST(1000000 + i AS VARCHAR(10)), 2, 6), '0001', '01', "
                                      "'2024-03-01', 'Ponuda' FROM n"))
        && c.execute(QStringLiteral("INSERT INTO Ponuda (Broj, RedBroj, Sifra, Paketa, Kolicina, Cena, Iznos, Rabat, Stopa, "
                                    "Tarifa) ")
                     + kBrojac.arg(Ponuda * Stavki)
                     + QStringLiteral("SELECT (i - 1) / %1 + 1, (i - 1) % %1 + 1, 1000 + (i * 13) % %2 + 1, i % 5, i % 9 + 1, "
                                      "(i % 997) + 0.25, ((i % 997) + 0.25) * (i % 9 + 1), 0, 21, 'P1' FROM n")
                           .arg(Stavki)
                           .arg(Artikala));
    return ok && tx.commit();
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
    commercial::ponude::frmPonuda* forma = commercial::ponude::frmPonuda::Prikaz(Dokument::Ponuda);
    if (!forma) {
        std::fprintf(stderr, "form failed: %s\n", qPrintable(f.messages.texts().join(QStringLiteral(" / "))));
        return false;
    }
    // The list read whole, as it is once the user has looked at it.
    while (forma->rs0->isFetching())
        QCoreApplication::processEvents();

    QRandomGenerator g(20261);
    bench::Stopwatch t;
    bench::Runs vremena, osnove;
    qint64 redova = 0;
    for (int k = 0; k < Pomaka; ++k) {
        const qint64 mesto = 1 + g.bounded(Ponuda);
        t.restart();
        forma->rs0->setAbsolutePosition(mesto);
        const bench::Lap l = t.lap();
        redova += forma->rs1 ? forma->rs1->recordCount() : 0;
        const qint32 broj = forma->lBroj;
        t.restart();
        {
            ado::Recordset rs;
            rs.open(commercial::ponude::upitStavki(Dokument::Ponuda, broj), *forma->conForma, ado::CursorType::Static,
                    ado::LockType::Optimistic);
        }
        const bench::Lap o = t.lap();
        // The first moves warm the caches.
        if (k >= 20) {
            vremena.add(l);
            osnove.add(o);
        }
    }
    delete forma;
    std::printf("%s: %lld lines shown in %zu timed moves\n", sufiks.empty() ? "SQLite" : "PostgreSQL",
                static_cast<long long>(redova), vremena.wallMs.size());
    bench::medianAgainstBaseline("ponude_pomak", sufiks, vremena, osnove);
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (!meri(1, ""))
        return 1;
    if (!meri(3, "_pg"))
        return 1;
    return 0;
}
