// The packaging balance and card over a year of packaging documents:
// 200,000 lines on 20,000 documents of 300 partners, five locations and
// 50 packaging codes, from a seeded generator.  Measured:
//   ambalaza_stanje_ms    the balance of every code over the year (the
//                         query of the report tab, read into its recordset);
//   ambalaza_kartica_ms   the card of every line over the year, by date;
// each beside its processor time and its ratio to the bare select of the
// same rows measured in the same run: the grouped sum by code for the
// balance, the plain ordered rows for the card.  Goal: ratios within 3.
// Each figure is the best of three runs (see BenchFigures.h).  PostgreSQL
// is measured too when VRK_TEST_PG names a server.
//
//   bench_ambalaza [lines]

#include "BenchFigures.h"
#include "Punjac.h"
#include "db/RunState.h"
#include "db/template/WorkingTemplate.h"
#include "goods/packaging/AmbalazaIzvestaji.h"
#include "platform/ado/Connection.h"
#include "platform/ado/Recordset.h"
#include "testsupport/TestDatabase.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDate>
#include <QtCore/QRandomGenerator>
#include <QtCore/QTemporaryDir>
#include <QtSql/QSqlQuery>
#include <QtSql/QSqlRecord>

#include <algorithm>
#include <cstdio>

using namespace vrk;
using bench::Punjac;

namespace {

// Both databases and every run draw from this one seed, so their figures are taken over the same
// documents. Changing it, or the order of the draws in napuni, gives different books.
constexpr quint32 Seed = 143;
constexpr int Partnera = 300;
// The check at the end of meri expects one balance row for each of these codes, so the fill has to
// use every code at least once.
constexpr int Sifara = 50;
// The line count should be a multiple of this: napuni writes whole documents only, and meri
// compares the card's rows with the count it was asked for.
constexpr int StavkiPoDokumentu = 10;

// Always returns false, so that a caller can report and fail in one return statement.
bool greska(const QString& sta)
{
    std::fprintf(stderr, "bench_ambalaza: %s\n", qPrintable(sta));
    return false;
}

// Pads to six digits, so 7 becomes "000007". The partner rows and the document headers both take
// their key from here, which is what lets the join on Partner find each document.
QString partner(int i)
{
    return QStringLiteral("%1").arg(i, 6, 10, QLatin1Char('0'));
}

// Stops at the first failed write and returns before the commit. The reason is left in the
// connection's last error, which meri prints.
bool napuni(ado::Connection& c, int linija)
{
    QRandomGenerator r(Seed);
    ado::Transaction t(c);
    Punjac partneri(c, QStringLiteral("INSERT INTO Partneri (Partner, NazivFirme, Mesto) VALUES "), 3);
    for (int p = 1; p <= Partnera; ++p)
        if (!partneri.dodaj({partner(p), QStringLiteral("Partner %1").arg(p), QStringLiteral("Mesto")}))
            return false;
    Punjac sifre(c, QStringLiteral("INSERT INTO Ambalaza (Sifra, Naziv, Pakovanje, SifraGajbe) VALUES "), 4);
    // Every fifth code (5, 10 ... 50) gets 0 for Pakovanje and SifraGajbe; the other forty get 12
    // and refer to code 5.
    for (int s = 1; s <= Sifara; ++s)
        if (!sifre.dodaj({s, QStringLiteral("Ambalaza %1").arg(s), s % 5 == 0 ? 0 : 12, s % 5 == 0 ? 0 : 5}))
            return false;
    // 300 partners and 50 codes both stay below the loader's 400 rows a statement, so dodaj has
    // written nothing yet and these calls write them all.
    if (!partneri.posalji() || !sifre.posalji())
        return false;
    Punjac zaglavlja(c, QStringLiteral("INSERT INTO Ambal0 (Broj, Dokument, Objekat, Datum, Partner, Promena) VALUES "),
                     6);
    Punjac stavke(c, QStringLiteral("INSERT INTO Ambal (Broj, Sifra, Ulaz, Izlaz) VALUES "), 4);
    const int dokumenata = linija / StavkiPoDokumentu;
    // Headers first: the lines refer to them.
    QList<bool> izlazi;
    // Headers and lines are written in two passes, so each document's direction is kept in izlazi
    // for the second one; document b is at index b - 1.
    for (int b = 1; b <= dokumenata; ++b) {
        const bool izlaz = r.bounded(2) == 0;
        izlazi << izlaz;
        // The upper bounds are exclusive: locations run from "01" to "05", partners from 1 to 300,
        // and day offsets from 0 to 365, which in the leap year 2024 ends on 31 December. The
        // values in the braces are drawn from left to right, so moving a field changes the data.
        if (!zaglavlja.dodaj({b, QStringLiteral("A-%1").arg(b, 4, 10, QLatin1Char('0')),
                              QStringLiteral("0%1").arg(r.bounded(1, 6)), QDate(2024, 1, 1).addDays(r.bounded(366)),
                              partner(r.bounded(1, Partnera + 1)), izlaz ? 221 : 121}))
            return false;
    }
    // Writes the last partial batch before any line is queued. With 1,000 lines there are only 100
    // headers, and all of them are still waiting here.
    if (!zaglavlja.posalji())
        return false;
    for (int b = 1; b <= dokumenata; ++b) {
        // Ten distinct codes a document.
        const int prva = r.bounded(Sifara - StavkiPoDokumentu + 1);
        // prva is 0 to 40, so the codes prva + 1 to prva + 10 stay within 1 to 50. The quantity, 1
        // to 99, goes into Ulaz or Izlaz by the header's direction, and the other column is 0.
        for (int s = 0; s < StavkiPoDokumentu; ++s) {
            const int n = r.bounded(1, 100);
            const bool izlaz = izlazi.at(b - 1);
            if (!stavke.dodaj({b, prva + s + 1, izlaz ? 0 : n, izlaz ? n : 0}))
                return false;
        }
    }
    return zaglavlja.posalji() && stavke.posalji() && t.commit();
}

// The bare select of the rows: read through, nothing kept.
bench::Lap gola(ado::Connection& c, const QString& sql, const QVariantList& p, int* redova)
{
    // The clock covers running the statement as well as reading it. A failure ends the program,
    // because without a baseline there is no ratio to print.
    bench::Stopwatch s;
    QSqlQuery q;
    if (!c.select(q, sql, p))
        qFatal("statement failed at %s:%d", __FILE__, __LINE__);
    const int kolona = q.record().count();
    int n = 0;
    while (q.next()) {
        // Each column is fetched, so the baseline pays for getting the values out and not just for
        // stepping over rows.
        for (int i = 0; i < kolona; ++i)
            q.value(i);
        ++n;
    }
    *redova = n;
    return s.lap();
}

// Times only the opening of the recordset: the query description is built before the call, and the
// rows are counted after the clock has stopped. A failed opening is printed and gives -1 rows,
// which the count check in meri then turns into a failure.
bench::Lap izvestaj(ado::Connection& c, const goods::ambalaza::Upit& u, qint64* redova)
{
    ado::Recordset rs;
    QString why;
    bench::Stopwatch s;
    if (!goods::ambalaza::Otvori(c, u, rs, why))
        greska(why);
    const bench::Lap l = s.lap();
    *redova = rs.isOpen() ? rs.recordCount() : -1;
    return l;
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
    const char* baza = sufiks.empty() ? "sqlite" : "postgres";
    std::printf("%s: %d packaging lines written in %.1f s\n", baza, linija, punjenje.lap().wallS);
    // Starts from a default state so that nothing of the database measured before carries over.
    // conBaza points into db, so it is good only while this call runs.
    db::runState() = db::RunState{};
    db::runState().conBaza = &c;
    db::runState().TipBaze = dialect;

    goods::ambalaza::Kriterijum k;
    k.odDatuma = QDate(2024, 1, 1);
    k.doDatuma = QDate(2024, 12, 31);
    k.odTekst = QStringLiteral("01.01.24");
    k.doTekst = QStringLiteral("31.12.24");
    // The upper bound is exclusive and one day later, 1 January 2025, so that all of 31 December
    // counts whatever time a date carries.
    const QVariantList period{k.odDatuma, k.doDatuma.addDays(1)};
    // Shared by both baselines. The joins are inner, so a line whose code or partner were missing
    // would drop out and the counts below would not match.
    const QString izvor = QStringLiteral(
        " FROM Ambal0 INNER JOIN Ambal ON Ambal0.Broj = Ambal.Broj INNER JOIN Ambalaza ON Ambal.Sifra = "
        "Ambalaza.Sifra INNER JOIN Partneri ON Ambal0.Partner = Partneri.Partner WHERE Ambal0.Datum >= ? AND "
        "Ambal0.Datum < ?");

    int grupa = 0, linijaKartice = 0;
    qint64 stanja = 0, kartica = 0;
    // Each of the three runs overwrites the row count, so the check below sees the count of the
    // last one.
    const bench::Lap osnovaStanja = bench::best(3, [&] {
        return gola(c, QStringLiteral("SELECT Ambal.Sifra, Ambalaza.Naziv, SUM(Ambal.Ulaz), SUM(Ambal.Izlaz)") + izvor
                           + QStringLiteral(" GROUP BY Ambal.Sifra, Ambalaza.Naziv"),
                    period, &grupa);
    });
    const bench::Lap stanje = bench::best(3, [&] { return izvestaj(c, goods::ambalaza::UpitStanja(k), &stanja); });
    const bench::Lap osnovaKartice = bench::best(3, [&] {
        return gola(c, QStringLiteral("SELECT Ambal0.Dokument, Ambal0.Datum, Ambal0.BrFakture, Ambal.Sifra, "
                                      "Ambalaza.Naziv, Ambal.Ulaz, Ambal.Izlaz")
                           + izvor + QStringLiteral(" ORDER BY Ambal0.Datum, Ambal0.Dokument"),
                    period, &linijaKartice);
    });
    const bench::Lap karticaLap = bench::best(3, [&] { return izvestaj(c, goods::ambalaza::UpitKartice(k), &kartica); });
    // Checked before any figure is printed, so that a short report never passes for a fast one. By
    // default this means 50, 50, 200,000 and 200,000 rows.
    if (stanja != Sifara || grupa != Sifara || kartica != linija || linijaKartice != linija)
        return greska(QStringLiteral("the reports are not whole: %1 balance rows (%2 grouped), %3 card rows (%4 bare)")
                          .arg(stanja)
                          .arg(grupa)
                          .arg(kartica)
                          .arg(linijaKartice));
    std::printf("%s: balance of %lld codes %.1f ms (grouped select %.1f ms), card of %lld lines %.1f ms (bare "
                "select %.1f ms)\n",
                baza, stanja, stanje.wallMs(), osnovaStanja.wallMs(), kartica, karticaLap.wallMs(),
                osnovaKartice.wallMs());
    // The suffix stands before the unit here: the PostgreSQL figure is ambalaza_stanje_pg_ms.
    bench::figure("ambalaza_stanje" + sufiks + "_ms", stanje.wallMs(), "ms");
    bench::figure("ambalaza_stanje" + sufiks + "_cpu_ms", stanje.cpuMs(), "ms");
    bench::figure("ambalaza_stanje" + sufiks + "_baseline_ms", osnovaStanja.wallMs(), "ms");
    bench::ratio("ambalaza_stanje" + sufiks + "_ratio", stanje.wallS, osnovaStanja.wallS);
    bench::figure("ambalaza_kartica" + sufiks + "_ms", karticaLap.wallMs(), "ms");
    bench::figure("ambalaza_kartica" + sufiks + "_cpu_ms", karticaLap.cpuMs(), "ms");
    bench::figure("ambalaza_kartica" + sufiks + "_baseline_ms", osnovaKartice.wallMs(), "ms");
    bench::ratio("ambalaza_kartica" + sufiks + "_ratio", karticaLap.wallS, osnovaKartice.wallS);
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    // The data and configuration paths are turned to a temporary directory before the application
    // object exists. Being declared first, dom is destroyed last, after the application.
    QTemporaryDir dom;
    qputenv("XDG_DATA_HOME", dom.filePath(QStringLiteral("data")).toLocal8Bit());
    qputenv("XDG_CONFIG_HOME", dom.filePath(QStringLiteral("config")).toLocal8Bit());
    QCoreApplication app(argc, argv);
    // Text that is not a number converts to 0 and is raised to the minimum of 1,000 lines.
    const int linija = argc > 1 ? std::clamp(QString::fromLocal8Bit(argv[1]).toInt(), 1000, 10000000) : 200000;
    if (!meri(1, linija, ""))
        return 1;
    // Without a server named this part is skipped and the run still succeeds. A failure on SQLite
    // ends the program before it gets here.
    if (!test::postgresServerSpec().isEmpty() && !meri(3, linija, "_pg"))
        return 1;
    return 0;
}
