// The till window on a large list: 50,000 till headers of a seeded
// generator and one document of 200 lines.
//   kasa_open_first_rows_ms  the window opened until its list shows its first
//                            rows (goal: under 500 ms), beside a plain query
//                            reading the first 500 rows of the same list;
//   kasa_zbirovi_ms          the running totals of the 200-line document
//                            (goal: under 20 ms), beside a plain sum of its
//                            amounts;
//   kasa_posting_median_ms   the posting run on one of 1,000 documents of 20
//                            lines, the median (goal: under 25 ms on
//                            SQLite): stock posting and the per-rate sums,
//                            the ledger engine replaced by one that accepts;
//   kasa_kraj_review_ms      the day's closing review (both summaries) of one
//                            shop's day in a year of 100,000 till lines
//                            (goal: under 1,000 ms), beside a plain sum of
//                            the day's lines.
// SQLite always, PostgreSQL when VRK_TEST_PG names a server.

#include "BenchFigures.h"
#include "platform/ado/DriverAccess.h"
#include "master/tests/MasterFixture.h"
#include "platform/ado/Recordset.h"
#include "core/registry/Kontir.h"
#include "retail/till/KasaKraj.h"
#include "retail/till/KasaPodaci.h"
#include "retail/till/KnjizenjeKase.h"
#include "retail/till/frmKasa.h"

#include <QtCore/QElapsedTimer>
#include <QtCore/QRandomGenerator>
#include <QtSql/QSqlQuery>
#include <QtWidgets/QApplication>
#include <algorithm>
#include <cstdio>
#include <vector>

using namespace vrk;

namespace {

// Base of three repeatable streams: napuni draws from Seed, the posting documents from Seed + 1
// and the year's from Seed + 2. A draw added to one fill therefore leaves the data of the other
// two as it was.
constexpr quint32 Seed = 1717;
constexpr int Headers = 50000;
constexpr int Lines = 200;
// Posted documents take the numbers 200001 to 201000 and the year's start at 300001, both above
// the 50,000 headers. A larger count must keep these ranges apart.
constexpr int PostedDocs = 1000;
constexpr int PostedLines = 20;
// Spread over 366 days this gives 13 full rounds and 242 documents more, so the first 242 days
// hold 14 documents and the rest 13.
constexpr int YearDocs = 5000;
constexpr int YearLines = 20;   // 100,000 lines in the year
// Day 196 counted from 1 January as 0, so it is one of the days with 14 documents of the year,
// that is 280 of their lines.
const QDate kDanPregleda(2024, 7, 15);

// The ledger side stands still: only the till's own work is timed.
class KontirPrihvata final : public app::Kontir
{
public:
    // All three overrides ignore their arguments and return true, which converts to an accepting
    // KontirIshod, so no posting is turned back on the ledger's account.
    app::KontirIshod Knjizi(qint32, qint32, const QDate&, const QString&, const QString&, const QString&,
                            const QDate&, const QString&, const QString&, Money, Money, const QString&, Money) override
    {
        return true;
    }
    app::KontirIshod KnjiziRac(qint32, qint32, const QString&, const QDate&, const QString&, const QString&,
                               const QString&, const QDate&, const QString&, const QString&, Money, Money,
                               const QString&) override
    {
        return true;
    }
    app::KontirIshod KnjiziIzlMP(qint32, qint32, const QDate&, const QString&, const QString&, const QString&,
                                 const QDate&, const IznosiMP&) override
    {
        return true;
    }
};

// Till documents of the shop with their lines, numbered from prvi: the
// posting run's unposted ones on one day, or a year's posted ones, a few
// each day.
struct Dokumenti
{
    // First document number, count of documents, and lines in each. The loop in napuniDokumente
    // has its own broj, which is the number of the current document, not this count.
    int prvi, broj, linija;
    // When set, documents run through 2024, mix both kinds and are marked posted; when clear, all
    // are of kind 205, unposted and dated 1 June 2024.
    bool godina;
};

// Writes all documents in one transaction and returns false at the first statement that fails,
// before the commit. Its rows name the shop, partner and article that napuni inserts, so napuni
// comes first.
bool napuniDokumente(ado::Connection& c, const Dokumenti& d, quint32 seme)
{
    QRandomGenerator rng(seme);
    ado::Transaction tr(c);
    for (int i = 0; i < d.broj; ++i) {
        const int broj = d.prvi + i;
        // 2024 is a leap year: i % 366 runs from 0 (1 January) to 365 (31 December), and i = 366
        // starts again at 1 January.
        const QDate datum = d.godina ? QDate(2024, 1, 1).addDays(i % 366) : QDate(2024, 6, 1);
        // Three draws in ten give 206. The && skips the draw when godina is clear, so changing
        // this condition shifts every later value of the stream.
        const int promena = d.godina && rng.bounded(10) >= 7 ? 206 : 205;
        if (!c.execute(QStringLiteral("INSERT INTO Izlaz0 (Broj, Dokument, Promena, Datum, Valuta, Objekat, Partner, "
                                      "Placanje, Knjizeno, OK, Smena) VALUES (?, ?, ?, ?, ?, '02', '0000', ?, ?, ?, 0)"),
                       {broj, QStringLiteral("K%1").arg(broj), promena, datum, datum,
                        d.godina ? int(1 + rng.bounded(2)) : 1, d.godina ? 1 : 0,
                        d.godina ? int(rng.bounded(2)) : 0}))
            return false;
        QStringList redovi;
        // Quantities come in quarters from 0.25 to 5.00, prices from 0.00 to 99.99, discounts of
        // 0, 5, 10 or 15, and about a third of the lines have rate 7. A draw of 9 from
        // bounded(20), for example, gives 10 / 4 = 2.50.
        for (int r = 1; r <= d.linija; ++r)
            redovi << QStringLiteral("(%1, %2, 1, %3, %4, %5, 0, %6, 'P1', 0)")
                          .arg(broj)
                          .arg(r)
                          .arg(double(1 + rng.bounded(20)) / 4.0, 0, 'f', 2)
                          .arg(double(rng.bounded(10000)) / 100.0, 0, 'f', 2)
                          .arg(double(rng.bounded(4)) * 5.0, 0, 'f', 1)
                          .arg(rng.bounded(3) == 0 ? 7 : 21);
        // One statement carries all lines of a document. The values are joined into the text
        // unbound, which works because each is a number formatted here or a fixed literal.
        if (!c.execute(QStringLiteral("INSERT INTO Izlaz (Broj, RedBroj, Sifra, Kolicina, Cena, Rabat, Iznos, Stopa, "
                                      "Tarifa, OKup) VALUES ")
                       + redovi.join(u',')))
            return false;
    }
    return tr.commit();
}

// Inserts the master rows that the documents refer to, then the headers in batches, then the lines
// of document 1, all in one transaction. Any failure returns false without a commit.
bool napuni(ado::Connection& c)
{
    QRandomGenerator rng(Seed);
    ado::Transaction tr(c);
    if (!c.execute(QStringLiteral("INSERT INTO Objekat (Objekat, Naziv, Tip, TipCene) VALUES ('02', 'Prodavnica', 3, 0)"))
        || !c.execute(QStringLiteral("INSERT INTO VrstePromena (Promena, OpisPromene, UI, Duzina, Prefiks) VALUES "
                                     "(205, 'IRM', 'I', 6, 'R'), (206, 'PB', 'I', 6, 'P'), (210, 'Dostavnica', 'I', 6, 'D')"))
        || !c.execute(QStringLiteral("INSERT INTO Partneri (Partner, NazivFirme) VALUES ('0000', 'Razni kupci')"))
        || !c.execute(QStringLiteral("INSERT INTO Artikli (Sifra, Artikal, NazivArtikla, Tip, Tarifa, Cena, NabCena, "
                                     "FakCena) VALUES (1, '1', 'Artikal 1', 0, 'P1', 1, 1, 1)")))
        return false;
    QStringList redovi;
    // Sends the collected rows as one INSERT and empties the list for the next batch. An empty
    // list counts as success, since an INSERT without rows would be a syntax error.
    auto posalji = [&] {
        if (redovi.isEmpty())
            return true;
        const bool ok = c.execute(QStringLiteral("INSERT INTO Izlaz0 (Broj, Dokument, Promena, Datum, Valuta, Objekat, "
                                                 "Partner, Placanje, Iznos, Knjizeno, OK) VALUES ")
                                  + redovi.join(u','));
        redovi.clear();
        return ok;
    };
    for (int b = 1; b <= Headers; ++b) {
        const int vrsta = rng.bounded(10) < 7 ? 205 : 206;
        // Offsets go from 0 to 364, so the last possible date is 30 December.
        const QString datum = QDate(2024, 1, 1).addDays(int(rng.bounded(365))).toString(Qt::ISODate);
        // Each arg() fills the lowest marker still left, so the calls must keep the order of %1 to
        // %8. %5 stands twice, giving Datum and Valuta the same date. Header 42 of kind 205
        // becomes 'R000042'.
        redovi << QStringLiteral("(%1, '%2%3', %4, '%5', '%5', '02', '0000', %6, %7, %8, 0)")
                      .arg(b)
                      .arg(vrsta == 205 ? u'R' : u'P')
                      .arg(b, 6, 10, QLatin1Char('0'))
                      .arg(vrsta)
                      .arg(datum)
                      .arg(vrsta == 205 ? 1 : 2)
                      .arg(double(rng.bounded(100000)) / 100.0, 0, 'f', 2)
                      .arg(rng.bounded(2));
        // 500 rows a statement makes 100 statements for 50,000 headers.
        if (redovi.size() == 500 && !posalji())
            return false;
    }
    // Sends what is left of a batch. With 50,000 headers nothing is, and the empty list passes; a
    // count that 500 does not divide needs this call.
    if (!posalji())
        return false;
    for (int r = 1; r <= Lines; ++r)
        if (!c.execute(QStringLiteral("INSERT INTO Izlaz (Broj, RedBroj, Sifra, Kolicina, Cena, Rabat, Iznos, Stopa, "
                                      "Tarifa, OKup) VALUES (1, ?, 1, ?, ?, ?, 0, 21, 'P1', ?)"),
                       {r, double(1 + rng.bounded(20)) / 4.0, double(rng.bounded(10000)) / 100.0,
                        double(rng.bounded(4)) * 5.0, int(rng.bounded(2))}))
            return false;
    return tr.commit();
}

// Runs the four measurements on one database, dialect 3 being PostgreSQL. The order matters: the
// posting and year documents are added only after the window and the totals are timed, so those
// two see just the rows of napuni.
bool meri(int dialect)
{
    test::MasterFixture f;
    if (!f.open(dialect))
        return false;
    QString why;
    // The || keeps napuni from running without its tables. The message prints both texts because
    // creation reports through why and the inserts through the connection.
    if (!db::createWorkingDatabase(f.con(), &why) || !napuni(f.con())) {
        std::fprintf(stderr, "fixture: %s %s\n", qPrintable(why), qPrintable(f.con().lastErrorText()));
        return false;
    }
    if (dialect == 3)
        // planner statistics only
        (void)f.con().execute(QStringLiteral("ANALYZE"));
    const std::string d = dialect == 3 ? "_pg" : "";

    // Baseline: the first 500 rows of the list read by a plain query.
    bench::Stopwatch t;
    {
        // Reads through the Qt database under the connection, so the baseline carries no Recordset
        // cost. The block ends before the lap, which puts the query's destruction inside the
        // measured time.
        QSqlQuery q(vrk::ado::detail::DriverAccess::database(f.con()));
        q.setForwardOnly(true);
        q.exec(retail::kasa::upitZaglavlja());
        for (int i = 0; i < 500 && q.next(); ++i)
            q.value(0);
    }
    const bench::Lap osnova = t.lap();

    t.restart();
    // Building the window is part of the opening time, so the clock restarts before this line.
    auto* w = new retail::frmKasa;
    if (!w->Prikaz(0)) {
        std::fprintf(stderr, "the window did not open\n");
        return false;
    }
    // The rows arrive while events are processed, so the loop has to pump them; a plain wait on
    // this thread would not do. It ends only when a row is there, so the list must not be empty.
    while (!w->rs0 || w->rs0->recordCount() == 0)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    const bench::Lap otvaranje = t.lap();
    while (w->rs0->isFetching())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    const bench::Lap sve = t.lap();
    std::printf("%s: window with %d headers: first rows %.1f ms, whole list %.1f ms, plain 500 rows %.1f ms\n",
                dialect == 3 ? "PostgreSQL" : "SQLite", Headers, otvaranje.wallMs(), sve.wallMs(), osnova.wallMs());
    bench::figure("kasa_open_first_rows_ms" + d, otvaranje.wallMs(), "ms", 1);
    bench::figure("kasa_open_first_rows_cpu_ms" + d, otvaranje.cpuMs(), "ms", 1);
    bench::ratio("kasa_open_first_rows_ratio" + d, otvaranje.wallMs(), osnova.wallMs());
    w->close();
    delete w;

    // Totals of the 200-line document: best of 20, beside a plain sum.
    bench::Lap najbolji{1e9, 1e9}, plain{1e9, 1e9};
    // Both bests start at 1e9 seconds, so the first round always replaces them. The whole lap with
    // the shortest wall time is kept, so its processor time comes from the same round.
    for (int i = 0; i < 20; ++i) {
        t.restart();
        f.con().scalar(QStringLiteral("SELECT SUM(Iznos) FROM Izlaz WHERE Broj = 1"));
        const bench::Lap p = t.lap();
        if (p.wallS < plain.wallS)
            plain = p;
        retail::kasa::Zbirovi z;
        t.restart();
        retail::kasa::izracunajZbirove(f.con(), 1, z);
        const bench::Lap l = t.lap();
        if (l.wallS < najbolji.wallS)
            najbolji = l;
    }
    std::printf("totals of %d lines: %.2f ms, plain sum %.2f ms\n", Lines, najbolji.wallMs(), plain.wallMs());
    bench::figure("kasa_zbirovi_ms" + d, najbolji.wallMs(), "ms", 2);
    bench::figure("kasa_zbirovi_cpu_ms" + d, najbolji.cpuMs(), "ms", 2);
    bench::ratio("kasa_zbirovi_ratio" + d, najbolji.wallMs(), plain.wallMs());

    // The posting run, one document at a time as the window posts it.
    if (!f.con().execute(QStringLiteral("UPDATE VrstePromena SET Zalihe = 1 WHERE Promena = 205"))
        || !napuniDokumente(f.con(), {200001, PostedDocs, PostedLines, false}, Seed + 1)) {
        std::fprintf(stderr, "posting fixture: %s\n", qPrintable(f.con().lastErrorText()));
        return false;
    }
    // Must precede the first posting. The factory makes a fresh engine at each call, and the entry
    // is taken out again after the loop.
    app::registrujMotor(app::Kontir::ime(), [] { return std::make_unique<KontirPrihvata>(); });
    std::vector<double> vremena;
    vremena.reserve(PostedDocs);
    int neuspelih = 0;
    // Each document is posted once, alone, so the figure is a median over different documents and
    // not a best of repeats.
    for (int i = 0; i < PostedDocs; ++i) {
        t.restart();
        const retail::kasa::IshodKnjizenja r = retail::kasa::knjiziDokumente(f.con(), {200001 + i});
        vremena.push_back(t.lap().wallMs());
        // A failed posting is counted and its time stays in the list; the run goes on, and the
        // count makes meri return false at the end.
        if (!r.robnoUspelo || r.prekinuto)
            ++neuspelih;
    }
    app::odjaviMotor(app::Kontir::ime());
    std::sort(vremena.begin(), vremena.end());
    // The list must be sorted by now. With 1,000 times this is index 500, the upper of the two
    // middle values, and back() is the slowest.
    const double medijana = vremena[vremena.size() / 2];
    std::printf("posting of %d documents of %d lines: median %.2f ms, slowest %.2f ms, %d failed\n", PostedDocs,
                PostedLines, medijana, vremena.back(), neuspelih);
    bench::figure("kasa_posting_median_ms" + d, medijana, "ms", 2);

    // The closing review of one day of a year: best of 5, beside a plain
    // sum of the same day's lines.
    if (!napuniDokumente(f.con(), {300001, YearDocs, YearLines, true}, Seed + 2)) {
        std::fprintf(stderr, "year fixture: %s\n", qPrintable(f.con().lastErrorText()));
        return false;
    }
    // The earlier statistics were taken before the 120,000 lines of the posting and year documents
    // existed.
    if (dialect == 3)
        // planner statistics only
        (void)f.con().execute(QStringLiteral("ANALYZE"));
    bench::Lap pregled{1e9, 1e9}, suma{1e9, 1e9};
    qint64 redovaZbira = 0;
    for (int i = 0; i < 5; ++i) {
        t.restart();
        // The range is half open, from 15 July up to but not including 16 July, so a time of day
        // in Datum would not drop a row.
        f.con().scalar(QStringLiteral("SELECT SUM(Izlaz.Kolicina * Izlaz.Cena) FROM Izlaz0 INNER JOIN Izlaz ON "
                                      "Izlaz0.Broj = Izlaz.Broj WHERE Izlaz0.Datum >= ? AND Izlaz0.Datum < ? AND "
                                      "Izlaz0.Objekat = '02' AND Izlaz0.Knjizeno <> 0"),
                       {kDanPregleda, kDanPregleda.addDays(1)});
        const bench::Lap p = t.lap();
        if (p.wallS < suma.wallS)
            suma = p;
        // New recordsets in each round, declared before the restart and destroyed after the lap,
        // so neither is timed.
        ado::Recordset zbir, artikli;
        t.restart();
        // Both summaries fall into one lap. If the first fails the second is not run, and the
        // round is reported as an error before its time can count.
        const bool ok = retail::kasakraj::zbirPlacanja(f.con(), kDanPregleda, QStringLiteral("02"),
                                                       retail::kasakraj::Izbor::SviDana, 0, zbir)
                        && retail::kasakraj::zbirArtikala(f.con(), kDanPregleda, QStringLiteral("02"), 0, artikli);
        const bench::Lap l = t.lap();
        if (!ok) {
            std::fprintf(stderr, "review: %s\n", qPrintable(f.con().lastErrorText()));
            return false;
        }
        redovaZbira = zbir.recordCount();
        if (l.wallS < pregled.wallS)
            pregled = l;
    }
    std::printf("closing review of one day in %d lines: %.1f ms (%lld summary rows), plain sum %.1f ms\n",
                YearDocs * YearLines, pregled.wallMs(), static_cast<long long>(redovaZbira), suma.wallMs());
    bench::figure("kasa_kraj_review_ms" + d, pregled.wallMs(), "ms", 1);
    bench::figure("kasa_kraj_review_cpu_ms" + d, pregled.cpuMs(), "ms", 1);
    bench::ratio("kasa_kraj_review_ratio" + d, pregled.wallMs(), suma.wallMs());
    // Only failed postings decide the result here; the times are not compared with the goals.
    return neuspelih == 0;
}

} // namespace

int main(int argc, char** argv)
{
    // Has to be set before QApplication is built, which picks its platform plugin then. The
    // offscreen one needs no display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    bool ok = meri(1);
    if (!test::postgresServerSpec().isEmpty())
        ok = meri(3) && ok;
    return ok ? 0 : 1;
}
