// One shop's till sales package received from the web database, as the
// receipt window's data-transfer component receives it: 5,000 documents of
// 10 lines each and a register closing, from a seeded generator, checked
// whole and written in one transaction.  Measured:
//   paket_prijem_ms   the receipt (read, checks, numbers, documents, lines,
//                     fiscal receipts and the closing);
// beside its processor time and its ratio to the bare insert of the same
// documents, lines and fiscal receipts in one transaction in the same run
// (goal: at most 3).  Best of three runs each; PostgreSQL too when
// VRK_TEST_PG names a server.
//
//   bench_pos_paket [documents]

#include "BenchFigures.h"
#include "Punjac.h"
#include "db/template/WebTables.h"
#include "db/template/WorkingTemplate.h"
#include "platform/ado/Connection.h"
#include "platform/ado/DriverAccess.h"
#include "platform/core/Money.h"
#include "retail/tillclosings/PrijemPaketa.h"
#include "testsupport/TestDatabase.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QRandomGenerator>
#include <QtCore/QTemporaryDir>
#include <QtSql/QSqlQuery>

#include <algorithm>
#include <cstdio>

using namespace vrk;

namespace {

// Weighs the receipt of a sales package by primiPaket against a plain insert of equal rows. The
// documents are made once in memory; napuniWeb stores them as the package in the web database, and
// goliUpis writes the same values straight into the working one. In each round the baseline goes
// first and leaves no rows behind, then the receipt runs, its lines are counted, and ocisti
// empties the tables for the next round. A step that fails returns false up to main, which then
// ends with 1.
constexpr quint32 Seed = 3161;
constexpr int Linija = 10;
constexpr int Artikala = 200;
const QDate Dan(2025, 3, 5);
const QString Paket = QStringLiteral("PKT-1");

// Returns false in every case, so a caller can report and give up in one return statement.
bool greska(const char* sta)
{
    std::fprintf(stderr, "bench_pos_paket: %s\n", sta);
    return false;
}

// One document as bare values whose meaning lies in their position alone. The insert statements
// bind them in this order, so a value moved here must move in the column lists and in goliUpis,
// too.
struct Red
{
    // Broj, Promena, Dokument, Datum, Objekat, Placanje, Iznos; goliUpis picks 2, 4 and 6 by index
    // for the fiscal receipt.
    QVariantList glava;
    // Each line holds Broj, RedBroj, Sifra, Kolicina, Cena, Iznos, Stopa.
    QList<QVariantList> stavke;
};

// The package's documents, the same for the web rows and the baseline.
QList<Red> napravi(int dokumenata)
{
    // The data depend on the order of the draws as well as on the seed: one more bounded() call
    // anywhere below changes all that follows it. Values in a braced list are drawn from left to
    // right, so the item comes before the rate.
    QRandomGenerator r(Seed);
    QList<Red> out;
    const double stope[] = {21, 7, 0};
    for (int b = 1; b <= dokumenata; ++b) {
        Red d;
        Money ukupno;
        for (int s = 1; s <= Linija; ++s) {
            const double kolicina = 1 + r.bounded(3);
            // bounded() leaves out its upper end, so a price is a multiple of 100 units from 5,000
            // to 1,999,900.
            const Money cena = Money::fromUnits(qint64(r.bounded(50, 20000)) * 100);
            // Rounded per line before it is added, so the head's amount is exactly the sum of its
            // lines' amounts.
            const Money iznos = cena.multipliedBy(kolicina).rounded(2, Rounding::HalfEven);
            ukupno += iznos;
            d.stavke << QVariantList{b, s, 1 + int(r.bounded(Artikala)), kolicina, QVariant::fromValue(cena),
                                     QVariant::fromValue(iznos), stope[r.bounded(3)]};
        }
        // About one document in four gets Promena 213 with Placanje 3, the others 212 with 2; the
        // two values must change together.
        const bool kartica = r.bounded(4) == 0;
        d.glava = {b, kartica ? 213 : 212, QStringLiteral("R%1").arg(b), Dan, QStringLiteral("S01"), kartica ? 3 : 2,
                   QVariant::fromValue(ukupno)};
        out << d;
    }
    return out;
}

// Writes the package under the key that primiPaket is later asked for. The tables are made before
// the transaction opens; a false return from any write leaves before the commit.
bool napuniWeb(ado::Connection& w, const QList<Red>& dokumenti)
{
    for (const db::TableDef& t : db::templates::posPaketTables())
        if (!db::createTableIfMissing(w, t))
            return false;
    ado::Transaction t(w);
    bench::Punjac glave(w, QStringLiteral("INSERT INTO pos_PaketIzlaz0 (Paket, Broj, Promena, Dokument, Datum, Objekat, "
                                          "Placanje, Iznos) VALUES "),
                        8);
    bench::Punjac stavke(w, QStringLiteral("INSERT INTO pos_PaketIzlaz (Paket, Broj, RedBroj, Sifra, Kolicina, Cena, Iznos, "
                                           "Stopa) VALUES "),
                         8);
    for (const Red& d : dokumenti) {
        // The package key is put in front of the seven values, which gives the eight that the
        // column list and the loader's width call for.
        if (!glave.dodaj(QVariantList{Paket} + d.glava))
            return false;
        for (const QVariantList& s : d.stavke)
            if (!stavke.dodaj(QVariantList{Paket} + s))
                return false;
    }
    // The loaders send what they still hold before the closing and the package's own row are
    // written, and the commit comes last: the && chain stops at the first failure, so an
    // incomplete package is not committed.
    return glave.posalji() && stavke.posalji()
           && w.execute(QStringLiteral("INSERT INTO pos_PaketZakKasa (Paket, Objekat, Kasa, Datum, ZakDan, Zakljucenje, Total) "
                                       "VALUES (?, 'S01', '1', ?, ?, 1, 1000)"),
                        {Paket, QDateTime(Dan, QTime(21, 0)), Dan})
           && w.execute(QStringLiteral("INSERT INTO pos_Paketi (Paket, Objekat, Datum, Firma) VALUES (?, 'S01', ?, 'vrk')"),
                        {Paket, Dan})
           && t.commit();
}

// Gives the working database what the documents refer to: the shop S01 and the items 1 to 200, the
// full range that napravi draws from.
bool napuniRadnu(ado::Connection& c)
{
    QString why;
    if (!db::createWorkingDatabase(c, &why))
        return greska(qPrintable(why));
    ado::Transaction t(c);
    if (!c.execute(QStringLiteral("INSERT INTO Objekat (Objekat, Naziv, Tip) VALUES ('S01', 'Prodavnica', 3)")))
        return false;
    bench::Punjac artikli(c, QStringLiteral("INSERT INTO Artikli (Sifra, Artikal, NazivArtikla, Tip, Tarifa) VALUES "), 5);
    for (int a = 1; a <= Artikala; ++a)
        if (!artikli.dodaj({a, QString::number(a), QStringLiteral("Artikal %1").arg(a), 0, QStringLiteral("P1")}))
            return false;
    return artikli.posalji() && t.commit();
}

// The baseline: the same rows written one prepared statement each.
bool goliUpis(ado::Connection& c, const QList<Red>& dokumenti)
{
    ado::Transaction t(c);
    QSqlQuery u0(vrk::ado::detail::DriverAccess::database(c)), u1(vrk::ado::detail::DriverAccess::database(c)), ufp(vrk::ado::detail::DriverAccess::database(c));
    if (!u0.prepare(QStringLiteral("INSERT INTO Izlaz0 (Broj, Promena, Dokument, Datum, Objekat, Placanje, Iznos, "
                                   "NacinOtpreme) VALUES (?, ?, ?, ?, ?, ?, ?, 'osnova')"))
        || !u1.prepare(QStringLiteral("INSERT INTO Izlaz (Broj, RedBroj, Sifra, Kolicina, Cena, Iznos, Stopa) VALUES "
                                      "(?, ?, ?, ?, ?, ?, ?)"))
        || !ufp.prepare(QStringLiteral("INSERT INTO KasaFP (Objekat, Dokument, Datum, Iznos) VALUES (?, ?, ?, ?)")))
        return false;
    // Binds by position, so the list must be as long as the statement has question marks. After
    // exec() Qt starts again at the first place, which lets one prepared query serve every row.
    const auto pisi = [&c](QSqlQuery& q, const QVariantList& v) {
        for (const QVariant& x : v)
            q.addBindValue(c.toDbValue(x));
        return q.exec();
    };
    for (const Red& d : dokumenti) {
        // A document of ten lines takes twelve statements: head, fiscal receipt and lines, so
        // 5,000 documents make 60,000. The empty QTime gives midnight of the day.
        if (!pisi(u0, d.glava.mid(0, 7)) || !pisi(ufp, {d.glava[4], d.glava[2], QDateTime(Dan, QTime()), d.glava[6]}))
            return false;
        for (const QVariantList& s : d.stavke)
            if (!pisi(u1, s))
                return false;
    }
    return true;  // rolled back: only the writing is measured
}

// Empties the four tables of the working database only; the package in the web database is left
// alone for the next round to read.
bool ocisti(ado::Connection& c)
{
    return c.execute(QStringLiteral("DELETE FROM Izlaz")) && c.execute(QStringLiteral("DELETE FROM Izlaz0"))
           && c.execute(QStringLiteral("DELETE FROM KasaFP")) && c.execute(QStringLiteral("DELETE FROM ZakKasa"));
}

bool meri(int dialect, int dokumenata, const std::string& sufiks)
{
    auto radna = test::TestDatabase::create(dialect);
    auto web = test::TestDatabase::create(dialect);
    if (!radna || !web)
        return greska("no database");
    ado::Connection& c = radna->connection();
    const QList<Red> dokumenti = napravi(dokumenata);
    if (!napuniRadnu(c) || !napuniWeb(web->connection(), dokumenti))
        return greska(qPrintable(c.lastErrorText() + web->connection().lastErrorText()));

    // noRun() stands for no time yet, so the first real lap takes its place.
    bench::Lap osnova = bench::noRun(), prijem = bench::noRun();
    for (int krug = 0; krug < 3; ++krug) {
        bench::Stopwatch s0;
        if (!goliUpis(c, dokumenti))
            return greska(qPrintable(c.lastErrorText()));
        bench::keepBest(osnova, s0.lap());

        bench::Stopwatch s;
        const retail::paketi::IshodPrijema i = retail::paketi::primiPaket(web->connection(), c, Paket);
        bench::keepBest(prijem, s.lap());
        // Both are asked for: the right state with a different number of documents would be a time
        // for other work than the baseline's.
        if (i.stanje != retail::paketi::StanjePrijema::Primljen || i.dokumenata != dokumenata)
            return greska(qPrintable(i.razlog));
        // Counts the whole table, 50,000 rows for 5,000 documents. It holds only because the
        // baseline's rows are gone and ocisti ran after the round before.
        if (c.scalar(QStringLiteral("SELECT COUNT(*) FROM Izlaz")).toInt() != dokumenata * Linija)
            return greska("the lines are not whole");
        if (!ocisti(c))
            return greska(qPrintable(c.lastErrorText()));
    }
    std::printf("%s: %d documents of %d lines, receipt %.1f ms, bare insert %.1f ms\n",
                sufiks.empty() ? "sqlite" : "postgres", dokumenata, Linija, prijem.wallMs(), osnova.wallMs());
    bench::figure("paket_prijem" + sufiks + "_ms", prijem.wallMs(), "ms");
    bench::figure("paket_prijem" + sufiks + "_cpu_ms", prijem.cpuMs(), "ms");
    bench::figure("paket_prijem" + sufiks + "_baseline_ms", osnova.wallMs(), "ms");
    bench::ratio("paket_prijem" + sufiks + "_ratio", prijem.wallS, osnova.wallS);
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    // The environment is set before the application object exists, so the paths it gives point
    // into the temporary directory from the start. Declared first, the directory is removed after
    // the application is gone.
    QTemporaryDir dom;
    qputenv("XDG_DATA_HOME", dom.filePath(QStringLiteral("data")).toLocal8Bit());
    qputenv("XDG_CONFIG_HOME", dom.filePath(QStringLiteral("config")).toLocal8Bit());
    QCoreApplication app(argc, argv);
    // Text that is no number reads as 0 and is raised to 100; without an argument 5,000 documents
    // are made.
    const int dokumenata = argc > 1 ? std::clamp(QString::fromLocal8Bit(argv[1]).toInt(), 100, 100000) : 5000;
    if (!meri(1, dokumenata, ""))
        return 1;
    if (!test::postgresServerSpec().isEmpty() && !meri(3, dokumenata, "_pg"))
        return 1;
    return 0;
}
