// Journal orders copied into another bookkeeping: 1,000 orders of 20 lines
// (the tests' seeded ledger books, orders being entered) written by the
// order-copy routine into a second database of the same dialect, against a
// bare bound insert of the same header and line rows into such a database
// in the same run.  On SQLite and, when VRK_TEST_PG names a server, on
// PostgreSQL.  Figures: the copy's wall and processor time, and the ratio
// to the bare insert (goal: at most 2).
//
//   bench_kopiranje_naloga [orders]

#include "BenchFigures.h"
#include "BenchRedovi.h"
#include "db/template/WorkingTemplate.h"
#include "exchange/orders/IzvorNaloga.h"
#include "exchange/orders/KopiranjeNaloga.h"
#include "platform/ado/Connection.h"
#include "platform/ado/Field.h"
#include "platform/ado/Recordset.h"
#include "testsupport/LedgerBooks.h"
#include "testsupport/ScriptedMessageService.h"
#include "testsupport/TestDatabase.h"

#include <QtCore/QCoreApplication>
#include <QtSql/QSqlQuery>

#include <cstdio>

using namespace vrk;

using bench::goliUpis;
using bench::procitaj;
using bench::Redovi;

namespace {

// Used for both the books and the orders added to them, so each dialect starts from the same
// generated data.
constexpr quint32 Seed = 23;
constexpr int LinesPerOrder = 20;

// Removes lines before their headers and leaves the chart of accounts in place, so the target is
// ready for another round without being filled again.
bool isprazni(ado::Connection& con)
{
    return con.execute(QStringLiteral("DELETE FROM Nalog")) && con.execute(QStringLiteral("DELETE FROM NalogBr"));
}

// Builds a source and a target database, times the copy and then the bare insert into the same
// target, and reports both only if the copy took in every order asked for.
bool run(int dialect, int naloga)
{
    auto izvor = test::TestDatabase::create(dialect);
    auto cilj = test::TestDatabase::create(dialect);
    if (!izvor || !cilj)
        return false;
    const char* ime = dialect == 3 ? "postgres" : "sqlite";
    QString why;
    test::LedgerBooksSize size;
    // The books themselves stay small: they only give the added orders accounts to use. The load
    // grows with naloga, 1,000 orders making 20,000 lines.
    size.lines = 2000;
    size.bigAccountLines = 100;
    size.bigOrderLines = 100;
    test::LedgerBooks books;
    // Both databases get their tables, but only the source gets books. The first step to fail
    // stops the chain, so why holds its message.
    if (!db::createWorkingDatabase(izvor->connection(), &why) || !db::createWorkingDatabase(cilj->connection(), &why)
        || !test::fillLedgerBooks(izvor->connection(), size, Seed, &books, &why)) {
        std::fprintf(stderr, "%s: %s\n", ime, qPrintable(why));
        return false;
    }
    // A list shorter than asked for means some orders were not made, and the run stops before
    // anything is timed.
    const QStringList nalozi = test::addOrdersToEnter(izvor->connection(), books, naloga, LinesPerOrder, Seed, &why);
    if (nalozi.size() != naloga) {
        std::fprintf(stderr, "%s: %s\n", ime, qPrintable(why));
        return false;
    }
    // The target knows the chart already, as a firm's second bookkeeping does.
    const Redovi konta = procitaj(izvor->connection(), QStringLiteral("SELECT * FROM KontniPlan"), {});
    {
        // The block ends this transaction before the timed rounds open their own on the same
        // connection.
        ado::Transaction t(cilj->connection());
        if (!goliUpis(cilj->connection(), QStringLiteral("KontniPlan"), konta) || !t.commit())
            return false;
    }
    const QStringList bez{QStringLiteral("Dnevnik"), QStringLiteral("Protokol"), QStringLiteral("Ios"),
                          QStringLiteral("Zatv")};
    // Headers and lines are read into memory once, ahead of the timing, so the bare insert is
    // timed for writing alone.
    const Redovi zaglavlja = procitaj(izvor->connection(), QStringLiteral("SELECT Nalog, Vrsta, DatumNaloga, "
                                                                          "UkupnoDuguje, UkupnoPotrazuje, Stavki, "
                                                                          "Knjizeno FROM NalogBr ORDER BY Nalog"),
                                      {});
    const Redovi stavke =
        procitaj(izvor->connection(), QStringLiteral("SELECT * FROM Nalog ORDER BY Nalog, RedBroj"), bez);

    exchange::IzborNaloga izb;
    // The range runs from the first added order to the last, and first() and last() need a list
    // that is not empty.
    izb.odBroja = nalozi.first();
    izb.doBroja = nalozi.last();
    int kopirano = 0;
    const bench::Lap kopija = bench::best(5, [&] {
        // The round before left the same orders in the target, so it is emptied each time. This
        // and the setup of the source come before the stopwatch and are not timed.
        isprazni(cilj->connection());
        exchange::IzvorKnjigovodstvo src(izvor->connection(), QStringLiteral("Nalog"), izb);
        exchange::PodesavanjaKopiranja p;
        p.tabela = QStringLiteral("Nalog");
        bench::Stopwatch s;
        // Overwritten in each round, so the check after the timing sees the count of the last one.
        kopirano = exchange::kopirajNaloge(src, cilj->connection(), p).kopirano;
        return s.lap();
    });
    const bench::Lap goli = bench::best(5, [&] {
        isprazni(cilj->connection());
        bench::Stopwatch s;
        // Headers and lines go into one transaction whose commit lies inside the lap, so the time
        // includes making the rows permanent.
        ado::Transaction t(cilj->connection());
        goliUpis(cilj->connection(), QStringLiteral("NalogBr"), zaglavlja);
        goliUpis(cilj->connection(), QStringLiteral("Nalog"), stavke);
        // qFatal ends the program, so a commit that failed cannot leave a figure behind.
        if (!t.commit())
            qFatal("statement failed at %s:%d", __FILE__, __LINE__);
        return s.lap();
    });
    // A copy that skipped orders would look fast, so a count other than naloga gives no figures at
    // all.
    if (kopirano != naloga) {
        std::fprintf(stderr, "%s: %d of %d orders copied\n", ime, kopirano, naloga);
        return false;
    }
    std::printf("%s: %d orders of %d lines: copy %.0f ms (cpu %.0f ms), bare insert %.0f ms (cpu %.0f ms)\n", ime,
                naloga, LinesPerOrder, kopija.wallMs(), kopija.cpuMs(), goli.wallMs(), goli.cpuMs());
    const std::string p = dialect == 3 ? "pg_" : "";
    bench::figure(p + "nalozi_copy_ms", kopija.wallMs(), "ms", 0);
    bench::figure(p + "nalozi_copy_cpu_ms", kopija.cpuMs(), "ms", 0);
    bench::figure(p + "nalozi_bare_insert_ms", goli.wallMs(), "ms", 0);
    bench::figure(p + "nalozi_bare_insert_cpu_ms", goli.cpuMs(), "ms", 0);
    // Each ratio divides like by like, wall by wall and processor by processor: a copy of 3 s
    // beside an insert of 2 s gives 1.5.
    bench::ratio(p + "nalozi_copy_ratio", kopija.wallS, goli.wallS);
    bench::ratio(p + "nalozi_copy_cpu_ratio", kopija.cpuS, goli.cpuS);
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    // Built before any database is opened, as Qt's SQL drivers are plugins that need an
    // application object.
    QCoreApplication app(argc, argv);
    test::ScriptedMessageService poruke;
    const int naloga = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 1000;
    bool ok = run(1, naloga);
    if (!test::postgresServerSpec().isEmpty())
        ok = run(3, naloga) && ok;
    return ok ? 0 : 1;
}
