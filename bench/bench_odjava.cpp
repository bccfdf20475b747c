// The sales report of a consignment over a year of till sales: 1,000,000
// till lines on 100,000 documents of five locations (nine in ten posted),
// 20,000 items, a consignment of 2,000 of them, all from a seeded
// generator.  Measured:
//   odjava_upis_ms   the fill of a new report for the whole year (one line
//                    per assortment item, the sold quantity and average
//                    price of every item sold, one transaction);
// beside its processor time and its ratio to a bare grouped sum of the same
// sales (the posted lines of the period of the assortment's items, summed
// by item), measured in the same run; goal: a ratio within 3.  Each figure
// is the best of three runs (see BenchFigures.h).  PostgreSQL is measured
// too when VRK_TEST_PG names a server.
//
//   bench_odjava [lines]

#include "BenchFigures.h"
#include "Punjac.h"
#include "db/RunState.h"
#include "db/template/WorkingTemplate.h"
#include "goods/consignment/OdjavaPodaci.h"
#include "platform/ado/Connection.h"
#include "testsupport/TestDatabase.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDate>
#include <QtCore/QRandomGenerator>
#include <QtCore/QTemporaryDir>
#include <QtSql/QSqlQuery>

#include <algorithm>
#include <cstdio>

using namespace vrk;
using bench::Punjac;

namespace {

constexpr quint32 Seed = 131;
constexpr int Artikala = 20000;
constexpr int Asortiman = 2000;
constexpr int StavkiPoRacunu = 10;

bool greska(const QString& sta)
{
    std::fprintf(stderr, "bench_odjava: %s\n", qPrintable(sta));
    return false;
}

// The seeded books: items, the consignment with its assortment (every
// tenth item), the report for 2024, and the till documents of 2024.
bool napuni(ado::Connection& c, int linija)
{
    QRandomGenerator r(Seed);
    ado::Transaction t(c);
    Punjac artikli(c, QStringLiteral("INSERT INTO Artikli (Sifra, Artikal, NazivArtikla, Cena, NabCena, Rabat) VALUES "), 6);
    for (int s = 1; s <= Artikala; ++s)
        if (!artikli.dodaj({s, QString::number(100000 + s), QStringLiteral("Artikal %1").arg(s),
                            QVariant::fromValue(Money::fromUnits(qint64(r.bounded(100, 100000)) * 100)),
                            QVariant::fromValue(Money::fromUnits(qint64(r.bounded(50, 50000)) * 100)), 0}))
            return false;
    if (!artikli.posalji()
        || !c.execute(QStringLiteral("INSERT INTO Komision0 (Komision, Partner) VALUES (2, '000007')"))
        || !c.execute(QStringLiteral("INSERT INTO Odjava0 (Broj, Odjava, Partner, OdDatuma, DoDatuma, Komision) "
                                     "VALUES (1, '1/24', '000007', ?, ?, 2)"),
                      {QDate(2024, 1, 1), QDate(2024, 12, 31)}))
        return false;
    Punjac komision(c, QStringLiteral("INSERT INTO Komision (Komision, Sifra, NabCena, Rabat) VALUES "), 4);
    for (int i = 1; i <= Asortiman; ++i)
        if (!komision.dodaj({2, i * (Artikala / Asortiman), QVariant::fromValue(Money::fromInt(3)),
                             QVariant::fromValue(Money::fromInt(1))}))
            return false;
    if (!komision.posalji())
        return false;
    Punjac zaglavlja(c, QStringLiteral("INSERT INTO Izlaz0 (Broj, Dokument, Datum, Objekat, Knjizeno) VALUES "), 5);
    Punjac stavke(c, QStringLiteral("INSERT INTO Izlaz (Broj, RedBroj, Sifra, Kolicina, Cena) VALUES "), 5);
    const int racuna = linija / StavkiPoRacunu;
    for (int b = 1; b <= racuna; ++b) {
        if (!zaglavlja.dodaj({b, QStringLiteral("K-%1").arg(b), QDate(2024, 1, 1).addDays(r.bounded(366)),
                              QStringLiteral("0%1").arg(r.bounded(1, 6)), r.bounded(10) == 0 ? 0 : 1}))
            return false;
        for (int rb = 1; rb <= StavkiPoRacunu; ++rb) {
            // Now and then a return.
            const double kolicina = r.bounded(20) == 0 ? -1.0 : double(r.bounded(1, 8)) / (r.bounded(4) == 0 ? 4 : 1);
            if (!stavke.dodaj({b, rb, r.bounded(1, Artikala + 1), kolicina,
                               QVariant::fromValue(Money::fromUnits(qint64(r.bounded(100, 100000)) * 100))}))
                return false;
        }
    }
    return zaglavlja.posalji() && stavke.posalji() && t.commit();
}

bench::Lap zbir(ado::Connection& c, int* redova)
{
    bench::Stopwatch s;
    QSqlQuery q;
    if (!c.select(q, QStringLiteral("SELECT Izlaz.Sifra, SUM(Izlaz.Kolicina), SUM(Izlaz.Kolicina * Izlaz.Cena) FROM Izlaz "
                               "INNER JOIN Izlaz0 ON Izlaz.Broj = Izlaz0.Broj WHERE Izlaz0.Knjizeno <> 0 AND "
                               "Izlaz0.Datum >= ? AND Izlaz0.Datum < ? AND Izlaz.Sifra IN (SELECT Sifra FROM "
                               "Komision WHERE Komision = 2) GROUP BY Izlaz.Sifra ORDER BY Izlaz.Sifra"),
             {c.dialect() == ado::Dialect::Sqlite ? QVariant(QStringLiteral("2024-01-01")) : QVariant(QDate(2024, 1, 1)),
              c.dialect() == ado::Dialect::Sqlite ? QVariant(QStringLiteral("2025-01-01")) : QVariant(QDate(2025, 1, 1))}))
        qFatal("statement failed at %s:%d", __FILE__, __LINE__);
    int n = 0;
    while (q.next()) {
        q.value(1);
        q.value(2);
        ++n;
    }
    *redova = n;
    return s.lap();
}

bool meri(int dialect, int linija, const std::string& sufiks)
{
    auto db = test::TestDatabase::create(dialect);
    if (!db)
        return greska(QStringLiteral("no database"));
    ado::Connection& c = db->connection();
    QString why;
    if (!db::createWorkingDatabase(c, &why))
        return greska(why);
    bench::Stopwatch punjenje;
    if (!napuni(c, linija))
        return greska(c.lastErrorText());
    std::printf("%s: %d till lines written in %.1f s\n", sufiks.empty() ? "sqlite" : "postgres", linija,
                punjenje.lap().wallS);
    db::runState() = db::RunState{};
    db::runState().conBaza = &c;
    db::runState().TipBaze = dialect;

    int prodatih = 0;
    const bench::Lap osnova = bench::best(3, [&] { return zbir(c, &prodatih); });
    bench::Lap upis = bench::noRun();
    for (int i = 0; i < 3; ++i) {
        if (!c.execute(QStringLiteral("DELETE FROM Odjava WHERE Broj = 1")))
            return greska(c.lastErrorText());
        bench::Stopwatch s;
        if (!goods::odjava::UpisKomision(c, 1, why))
            return greska(why);
        bench::keepBest(upis, s.lap());
    }
    const int redova = c.scalar(QStringLiteral("SELECT COUNT(*) FROM Odjava WHERE Broj = 1")).toInt();
    const int saProdajom = c.scalar(QStringLiteral("SELECT COUNT(*) FROM Odjava WHERE Broj = 1 AND Kolicina <> 0")).toInt();
    if (redova != Asortiman || saProdajom == 0 || saProdajom > prodatih)
        return greska(QStringLiteral("the report is not whole: %1 lines, %2 sold, %3 in the sum").arg(redova).arg(saProdajom).arg(prodatih));
    std::printf("%s: report of %d lines (%d sold) in %.1f ms, grouped sum of %d items %.1f ms\n",
                sufiks.empty() ? "sqlite" : "postgres", redova, saProdajom, upis.wallMs(), prodatih, osnova.wallMs());
    bench::figure("odjava_upis" + sufiks + "_ms", upis.wallMs(), "ms");
    bench::figure("odjava_upis" + sufiks + "_cpu_ms", upis.cpuMs(), "ms");
    bench::figure("odjava_upis" + sufiks + "_baseline_ms", osnova.wallMs(), "ms");
    bench::ratio("odjava_upis" + sufiks + "_ratio", upis.wallS, osnova.wallS);
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    QTemporaryDir dom;
    qputenv("XDG_DATA_HOME", dom.filePath(QStringLiteral("data")).toLocal8Bit());
    qputenv("XDG_CONFIG_HOME", dom.filePath(QStringLiteral("config")).toLocal8Bit());
    QCoreApplication app(argc, argv);
    const int linija = argc > 1 ? std::clamp(QString::fromLocal8Bit(argv[1]).toInt(), 1000, 10000000) : 1000000;
    if (!meri(1, linija, ""))
        return 1;
    if (!test::postgresServerSpec().isEmpty() && !meri(3, linija, "_pg"))
        return 1;
    return 0;
}
