// The turnover overview over 1,000,000 goods ledger lines (50,000 documents
// of 20 lines, 5,000 items, 10 locations) on SQLite, each selection making
// its source anew:
//   pregled_prometa_artikli_ms   a month per item (kind 1) over every location;
//   pregled_prometa_grupe_ms     the year by month per group (kind 4).
// Each with its processor time and its ratio to a bare grouped sum over the
// same lines in the same run (see BenchFigures.h), each the median of five
// runs taken in turn.

#include "BenchFigures.h"
#include "Punjac.h"
#include "RadnaBaza.h"
#include "goods/reports/UpitPregledPrometa.h"
#include "platform/ado/Connection.h"
#include "testsupport/TestDatabase.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QRandomGenerator>
#include <QtSql/QSqlQuery>
#include <cstdio>

using namespace vrk;

namespace {

// Times two turnover selections, a month and a year, each beside its own run of a plain grouped
// sum. knjige fills a working database with groups, items and a seeded ledger, and radnaBaza hands
// it over ready. Each timed selection first builds its source for the wanted dates and then reads
// the whole query over it, so the two steps must stay in this order. Failures are gathered in ok
// and decide the exit code together with the row counts.
constexpr quint32 Seed = 108;
constexpr int Documents = 50000;
constexpr int Lines = 20;
constexpr int Items = 5000;
constexpr int Runs = 5;

bool knjige(ado::Connection& c)
{
    QRandomGenerator g(Seed);
    ado::Transaction t(c);
    // Groups 1 to 20 and categories 100 to 129 cover what the items below refer to: item 45 gets
    // group 1 + 5 = 6 and category 100 + 15 = 115.
    for (int k = 1; k <= 20; ++k)
        if (!c.execute(QStringLiteral("INSERT INTO Kategorije (Nivo, Kategorija, Ime) VALUES (2, ?, ?)"),
                       {k, QStringLiteral("Grupa %1").arg(k)}))
            return false;
    for (int k = 100; k < 130; ++k)
        if (!c.execute(QStringLiteral("INSERT INTO Kategorije (Nivo, Kategorija, Ime) VALUES (4, ?, ?)"),
                       {k, QStringLiteral("Kategorija %1").arg(k)}))
            return false;
    // Added only when missing, as the working database may already hold the rate that every item
    // here uses.
    if (c.scalar(QStringLiteral("SELECT COUNT(*) FROM Tarife WHERE Tarifa = 'P1'")).toInt() == 0
        && !c.execute(QStringLiteral("INSERT INTO Tarife (Tarifa, NazivTarife, ZbirnaStopa) VALUES ('P1', 'Opsta', 21)")))
        return false;
    // The last number is the count of values in a row and must follow the column list.
    bench::Punjac artikli(c, QStringLiteral("INSERT INTO Artikli (Sifra, Artikal, NazivArtikla, Tip, Tarifa, Cena, NabCena, "
                                            "FakCena, Pakovanje, Grupa, Kategorija, NetoTezina) VALUES "),
                          12);
    for (int s = 1; s <= Items; ++s)
        if (!artikli.dodaj({s, QString::number(s), QStringLiteral("Artikal %1").arg(s), 0, QStringLiteral("P1"), 0, 0, 0,
                            s % 7, 1 + s % 20, 100 + s % 30, 0.25}))
            return false;
    // The items still held by the loader go out here, before the ledger lines that name them.
    if (!artikli.posalji())
        return false;
    // Heads go in before their lines: twenty heads a statement, as many as the lines of one.
    bench::Punjac glave(c, QStringLiteral("INSERT INTO Robno (Protokol, Broj, Promena, Objekat, Datum) VALUES "), 5, 20);
    bench::Punjac stavke(c, QStringLiteral("INSERT INTO RobnoStavke (Protokol, RedBroj, Objekat, Sifra, Ulaz, Izlaz, Cena, "
                                           "IznosUlaz, Rabat) VALUES "),
                         9);
    for (int p = 1; p <= Documents; ++p) {
        // Document 9 falls to location "10" and document 10 to "01", so the ten locations share
        // the documents evenly.
        const QString obj = QStringLiteral("%1").arg(1 + p % 10, 2, 10, QLatin1Char('0'));
        const int vrsta = g.bounded(10);
        // Of ten draws 0 to 5 give 125, 6 to 8 give 225 and 9 gives 207: about 60, 30 and 10 in a
        // hundred.
        const int promena = vrsta < 6 ? 125 : vrsta < 9 ? 225 : 207;
        // The remainder runs from 0 to 359, so the dates lie between 1 January and 25 December
        // 2024, all inside the year selected later. June takes 30 of these days with 139 documents
        // each: 4,170 documents or 83,400 lines.
        if (!glave.dodaj({p, p, promena, obj, QDate(2024, 1, 1).addDays(p % 360).toString(Qt::ISODate)}))
            return false;
        // The lines step by 13 from a drawn start and wrap at the end: from 4990 the first line
        // gives 5003 % 5000 + 1 = item 4. Twenty steps span less than 5,000, so no item comes
        // twice in a document.
        const int start = int(g.bounded(Items));
        for (int l = 1; l <= Lines; ++l) {
            const int q = 1 + int(g.bounded(20));
            // Only 125 lies below 200, so it alone fills Ulaz; 225 and 207 fill Izlaz, and the
            // other side stays 0.
            const bool ulaz = promena < 200;
            if (!stavke.dodaj({p, l, obj, 1 + (start + l * 13) % Items, ulaz ? q : 0, ulaz ? 0 : q,
                               (100 + int(g.bounded(5000))) / 100.0, 0, g.bounded(3) * 5}))
                return false;
        }
    }
    // Heads are sent before the last lines, and the commit is reached only when every send has
    // succeeded.
    return artikli.posalji() && glave.posalji() && stavke.posalji() && t.commit();
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    // The callback's false return is how a failed fill is reported; no database comes back then,
    // and nothing is measured.
    const auto db = bench::radnaBaza(knjige);
    if (!db)
        return 1;
    ado::Connection& c = db->connection();
    // Has no bound on the date, so the month and the year are both set against a sum over the
    // whole ledger.
    const QString osnova = QStringLiteral("SELECT rs.Sifra, SUM(rs.Ulaz), SUM(rs.Izlaz), SUM(rs.Ulaz * rs.Cena), "
                                          "SUM(rs.Izlaz * rs.Cena) FROM Robno r INNER JOIN RobnoStavke rs "
                                          "ON r.Protokol = rs.Protokol INNER JOIN Artikli a ON a.Sifra = rs.Sifra "
                                          "GROUP BY rs.Sifra");

    goods::FilterPregleda mesec;
    mesec.od = QDate(2024, 6, 1);
    mesec.doDana = QDate(2024, 6, 30);
    // Left at its defaults, which give the month per item; the second input sets its kind and
    // period itself.
    goods::UlazPregleda artikli;
    goods::FilterPregleda godina;
    godina.od = QDate(2024, 1, 1);
    godina.doDana = QDate(2024, 12, 31);
    goods::UlazPregleda grupe;
    grupe.vrsta = 4;
    grupe.period = 3;
    // Each selection and the baseline in turn, several times, by their
    // medians: a load that swings on a shared machine then weighs on both
    // alike.
    bench::Runs lapArtikli, lapOsnova1, lapGrupe, lapOsnova2;
    qint64 redovaArtikli = 0, redovaGrupe = 0, osnovaArtikli = 0;
    bool ok = true;
    for (int i = 0; i < Runs; ++i) {
        bench::Stopwatch t;
        // The call stands before && ok so that it runs even after an earlier failure, while a
        // false once seen is kept to the end.
        ok = goods::napraviIzvorPregleda(c, mesec) && ok;
        redovaArtikli = bench::procitajSve(c, goods::upitPregleda(artikli).sql);
        lapArtikli.add(t.lap());
        t.restart();
        osnovaArtikli = bench::procitajSve(c, osnova);
        lapOsnova1.add(t.lap());
        t.restart();
        // The source is made again for the year; without this the group query would read the one
        // made for June.
        ok = goods::napraviIzvorPregleda(c, godina) && ok;
        redovaGrupe = bench::procitajSve(c, goods::upitPregleda(grupe).sql);
        lapGrupe.add(t.lap());
        t.restart();
        // A second baseline run next to the second selection, so that each ratio compares times
        // taken close together.
        bench::procitajSve(c, osnova);
        lapOsnova2.add(t.lap());
    }
    // Of five runs the median is the third by size, so one or two slow rounds do not move the
    // figure far.
    const double artikliMs = bench::median(lapArtikli.wallMs), osnova1Ms = bench::median(lapOsnova1.wallMs);
    const double grupeMs = bench::median(lapGrupe.wallMs), osnova2Ms = bench::median(lapOsnova2.wallMs);
    std::printf("a month per item: %lld rows in %.0f ms; the year by month per group: %lld rows in %.0f ms; "
                "grouped sum of %lld items: %.0f / %.0f ms (medians of %d runs)\n",
                redovaArtikli, artikliMs, redovaGrupe, grupeMs, osnovaArtikli, osnova1Ms, osnova2Ms, Runs);
    bench::figure("pregled_prometa_artikli_ms", artikliMs, "ms", 0);
    bench::figure("pregled_prometa_artikli_cpu_ms", bench::median(lapArtikli.cpuMs), "ms", 0);
    bench::ratio("pregled_prometa_artikli_ratio", artikliMs, osnova1Ms);
    bench::figure("pregled_prometa_grupe_ms", grupeMs, "ms", 0);
    bench::figure("pregled_prometa_grupe_cpu_ms", bench::median(lapGrupe.cpuMs), "ms", 0);
    bench::ratio("pregled_prometa_grupe_ratio", grupeMs, osnova2Ms);
    // && binds before the question mark: 0 comes back only if every source was made and both last
    // readings gave rows.
    return ok && redovaArtikli > 0 && redovaGrupe > 0 ? 0 : 1;
}
