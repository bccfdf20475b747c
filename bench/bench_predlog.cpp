// The minimum-stock proposal of a supplier order over 1,000,000 goods
// ledger lines (50,000 documents of 20 lines from 50 suppliers, 20,000
// items, 10 receiving locations) on SQLite, with the stock those lines
// give:
//   predlog_ms      the proposal for one supplier over every location:
//                   the query run and the list built;
//   predlog_ratio   against a bare grouped stock query (stock summed and
//                   the highest price per item over the same locations)
//                   of the same run (goal 3).
// Beside each its processor time (see BenchFigures.h).

#include "../src/goods/tests/PostingFixture.h"

#include "BenchFigures.h"
#include "RobniPromet.h"
#include "commercial/offers/PredlogPorudzbe.h"
#include "platform/ado/Recordset.h"

#include <QtCore/QRandomGenerator>
#include <QtWidgets/QApplication>
#include <QtSql/QSqlQuery>
#include <cstdio>

using namespace vrk;

namespace {

// Times the supplier proposal against one grouped query over the same stock table. knjige replaces
// the fixture's locations and items with its own, writes the ledger from one generator and derives
// the stock from it, all in one transaction. main then takes the best of three runs for the
// baseline and for the proposal.
constexpr quint32 Seed = 157;
constexpr int Documents = 50000;
constexpr int Lines = 20;
constexpr int Items = 20000;
constexpr int Suppliers = 50;
constexpr int Locations = 10;

// Counts from 0 and pads to two digits: 0 gives "01" and 9 gives "10". The books and the
// baseline's IN list both take their codes from here, so they match.
QString objekat(int i)
{
    return QStringLiteral("%1").arg(i + 1, 2, 10, QLatin1Char('0'));
}

bool knjige(test::PostingFixture& f)
{
    QRandomGenerator g(Seed);
    ado::Connection& c = f.con();
    ado::Transaction t(c);
    if (!c.execute(QStringLiteral("DELETE FROM Objekat")))
        return false;
    for (int i = 0; i < Locations; ++i)
        if (!c.execute(QStringLiteral("INSERT INTO Objekat (Objekat, Naziv, Tip, TipCene) VALUES (?, ?, 2, 0)"),
                       {objekat(i), QStringLiteral("Magacin %1").arg(i + 1)}))
            return false;
    if (!c.execute(QStringLiteral("DELETE FROM Artikli")))
        return false;
    // Rows wait here as SQL text and go out 500 at a time. The loop counts on upisiRedove emptying
    // the list; otherwise rows would be sent twice.
    QStringList redovi;
    const QString glavaArtikla = QStringLiteral("INSERT INTO Artikli (Sifra, Artikal, NazivArtikla, Tip, Tarifa, Cena, "
                                                "NabCena, FakCena, Pakovanje, MinZalihe)");
    for (int s = 1; s <= Items; ++s) {
        // %1 stands twice and takes the same number; item 42 becomes 42, '000042', 'Artikal 42'.
        // The pack size runs from 1 to 24 and the minimum stock from 0 to 399.
        redovi << QStringLiteral("%1, '%2', 'Artikal %1', 0, 'P1', 0, 0, 0, %3, %4")
                      .arg(s)
                      .arg(s, 6, 10, QLatin1Char('0'))
                      .arg(1 + int(g.bounded(24)))
                      .arg(int(g.bounded(400)));
        if (redovi.size() >= 500 && !bench::upisiRedove(c, glavaArtikla, redovi))
            return false;
    }
    // Sends the remainder. 20,000 items fill exactly 40 batches, so this matters once Items is no
    // multiple of 500.
    if (!bench::upisiRedove(c, glavaArtikla, redovi))
        return false;
    QStringList objekti;
    for (int i = 0; i < Locations; ++i)
        objekti << objekat(i);
    // The ledger has to stand before the stock is summed from it. It goes on with the generator
    // the items have used, so a change in their draws changes the ledger as well.
    return bench::upisiRobniPromet(c, g, {Documents, Lines, Items, objekti, Suppliers}) && bench::upisiStanjeIzPrometa(c)
           && t.commit();
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    test::PostingFixture f;
    if (!f.pripremi(1) || !knjige(f)) {
        std::fprintf(stderr, "fixture: %s\n", qPrintable(f.con().lastErrorText()));
        return 1;
    }
    QStringList mesta;
    for (int i = 0; i < Locations; ++i)
        mesta << u'\'' + objekat(i) + u'\'';
    qint64 osnovaRedova = 0;
    const bench::Lap osnova = bench::best(3, [&] {
        bench::Stopwatch t;
        QSqlQuery q;
        if (!f.con().select(q, QStringLiteral("SELECT s.Sifra, SUM(s.Zalihe), MAX(s.Cena) FROM Stanje s WHERE s.Objekat IN (%1) "
                                         "GROUP BY s.Sifra ORDER BY s.Sifra")
                              .arg(mesta.join(u','))))
            qFatal("statement failed at %s:%d", __FILE__, __LINE__);
        // Set back in each run, so the count is that of one run and not of three.
        osnovaRedova = 0;
        // Reading to the end belongs to the time, as SQLite works out rows while they are fetched.
        while (q.next())
            ++osnovaRedova;
        return t.lap();
    });
    qint64 redova = 0;
    const bench::Lap predlog = bench::best(3, [&] {
        bench::Stopwatch t;
        // r keeps ownership and is only lent to NapraviListu; declared first, it also outlives the
        // list. The lap is taken before either is freed.
        std::unique_ptr<ado::Recordset> r =
            commercial::ponude::UcitajArtikle(f.con(), QStringLiteral("0007"), objekat(0), false);
        std::unique_ptr<ado::Recordset> l = commercial::ponude::NapraviListu(r.get());
        redova = l->recordCount();
        return t.lap();
    });
    std::printf("proposal: %lld articles in %.0f ms; grouped stock of %lld articles: %.0f ms\n", redova,
                predlog.wallMs(), osnovaRedova, osnova.wallMs());
    bench::figure("predlog_ms", predlog.wallMs(), "ms", 0);
    bench::figure("predlog_cpu_ms", predlog.cpuMs(), "ms", 0);
    bench::ratio("predlog_ratio", predlog.wallMs(), osnova.wallMs());
    bench::figure("predlog_osnova_ms", osnova.wallMs(), "ms", 0);
    // An empty proposal ends with 1, so a quick time over no articles does not pass as a result.
    return redova > 0 ? 0 : 1;
}
