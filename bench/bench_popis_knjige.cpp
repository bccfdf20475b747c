// The book side of a count over a large goods ledger: 1,000,000 ledger
// lines of 5,000 items at one location on a SQLite working database.  Times
// the count list made from the stock state (popis_sa_stanja_ms), the book
// columns of a full count brought to the books (popis_po_knjigama_ms) and
// the count's posting with that refresh (popis_knjizenje_ms), each with its
// processor time and its ratio to a bare grouped stock query of the same
// run (the sums per item that every one of them needs at least).
#include "BenchFigures.h"
#include "goods/count/PopisKnjige.h"
#include "goods/count/tests/PopisFixture.h"
#include "goods/tests/PostingGenerator.h"

#include <QtSql/QSqlQuery>
#include <QtWidgets/QApplication>
#include <cstdio>

using namespace vrk;

namespace {

constexpr int kArtikala = 5000;

bool artikli(test::PopisFixture& f)
{
    ado::Transaction t(f.con());
    for (int s = 1; s <= kArtikala; ++s) {
        if (f.con().scalar(QStringLiteral("SELECT Sifra FROM Artikli WHERE Sifra = ?"), {s}).isValid())
            continue;
        if (!f.con().execute(QStringLiteral("INSERT INTO Artikli (Sifra, Artikal, NazivArtikla, Tip, Tarifa, Cena, NabCena, FakCena) "
                                            "VALUES (?, ?, ?, 0, 'T21', 10, 5, 0)"),
                             {s, QStringLiteral("K%1").arg(s, 5, 10, QChar(u'0')), QStringLiteral("Artikal %1").arg(s)}))
            return false;
    }
    for (int s = 1; s <= kArtikala; ++s)
        if (!f.con().execute(QStringLiteral("INSERT INTO Stanje (Objekat, Sifra, Zalihe, Cena, NabCena) VALUES ('01', ?, 0, 10, 5)"), {s}))
            return false;
    return t.commit();
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    test::PopisFixture f;
    test::PostingGenerator gen(20261219);
    if (!f.pripremiPopis(1) || !artikli(f) || !gen.knjiga(f, 100000, 10, kArtikala, 10)
        || !f.zaglavlje(QStringLiteral("Popis0"), 1, 124, QStringLiteral("01"), QDate(2024, 12, 31))) {
        std::fprintf(stderr, "data failed: %s\n", qPrintable(f.con().lastErrorText()));
        return 1;
    }
    const int linija = f.con().scalar(QStringLiteral("SELECT COUNT(*) FROM RobnoStavke")).toInt();
    goods::PopisKnjige k(f.con());

    // The baseline: the stock per item of the location up to the count's day.
    const bench::Lap osnova = bench::best(3, [&] {
        bench::Stopwatch s;
        QSqlQuery q;
        if (!f.con().select(q, QStringLiteral("SELECT rs.Sifra, SUM(COALESCE(rs.Ulaz, 0)) - SUM(COALESCE(rs.Izlaz, 0)), "
                                         "SUM(COALESCE(rs.Ulaz, 0) * rs.Cena) - SUM(COALESCE(rs.Izlaz, 0) * rs.Cena) "
                                         "FROM RobnoStavke rs INNER JOIN Robno r ON r.Protokol = rs.Protokol "
                                         "WHERE r.Objekat = '01' AND r.Datum < ? GROUP BY rs.Sifra"),
                       {QStringLiteral("2025-01-01")}))
            qFatal("statement failed at %s:%d", __FILE__, __LINE__);
        int n = 0;
        while (q.next())
            ++n;
        return s.lap();
    });

    // The list from the stock state, on an empty count each time.
    int redova = 0;
    const bench::Lap saStanja = bench::best(3, [&] {
        if (!f.con().execute(QStringLiteral("DELETE FROM Popis WHERE Broj = 1")))
            qFatal("statement failed at %s:%d", __FILE__, __LINE__);
        bench::Stopwatch s;
        const goods::PopisKnjige::Rezultat r = k.NoviPopisSaStanja(1, 0, nullptr, false);
        const bench::Lap l = s.lap();
        redova = r.dodato;
        return l;
    });

    const bench::Lap poKnjigama = bench::best(3, [&] {
        bench::Stopwatch s;
        k.AzurirajKolicinePoKnjigama(1);
        return s.lap();
    });

    // Counted a little off the books, then posted (again) with the refresh.
    if (!f.con().execute(QStringLiteral("UPDATE Popis SET Kolicina = KKolicina + (RedBroj % 3) - 1 WHERE Broj = 1")))
        qFatal("statement failed at %s:%d", __FILE__, __LINE__);
    bool proknjizen = true;
    const bench::Lap knjizenje = bench::best(3, [&] {
        f.messages.answer(MsgNo);
        bench::Stopwatch s;
        proknjizen = k.KnjiziPopis(1).ok() && proknjizen;
        return s.lap();
    });

    std::printf("count over %d ledger lines of %d items: list %.0f ms (%d lines), books %.0f ms, posting %.0f ms%s, "
                "grouped stock %.0f ms\n",
                linija, kArtikala, saStanja.wallMs(), redova, poKnjigama.wallMs(), knjizenje.wallMs(),
                proknjizen ? "" : " (NOT POSTED)", osnova.wallMs());
    bench::figure("popis_stanje_osnova_ms", osnova.wallMs(), "ms");
    bench::figure("popis_stanje_osnova_cpu_ms", osnova.cpuMs(), "ms");
    bench::figure("popis_sa_stanja_ms", saStanja.wallMs(), "ms");
    bench::figure("popis_sa_stanja_cpu_ms", saStanja.cpuMs(), "ms");
    bench::ratio("popis_sa_stanja_ratio", saStanja.wallMs(), osnova.wallMs());
    bench::figure("popis_po_knjigama_ms", poKnjigama.wallMs(), "ms");
    bench::figure("popis_po_knjigama_cpu_ms", poKnjigama.cpuMs(), "ms");
    bench::ratio("popis_po_knjigama_ratio", poKnjigama.wallMs(), osnova.wallMs());
    bench::figure("popis_knjizenje_ms", knjizenje.wallMs(), "ms");
    bench::figure("popis_knjizenje_cpu_ms", knjizenje.cpuMs(), "ms");
    bench::ratio("popis_knjizenje_ratio", knjizenje.wallMs(), osnova.wallMs());
    return proknjizen ? 0 : 1;
}
