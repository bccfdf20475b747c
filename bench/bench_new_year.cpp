// Opening a new fiscal year on large books: a firm-year of about a million
// ledger lines (the seeded books of the tests' support, all dated in 2024)
// becomes the database of 2025 on SQLite: the online copy of the file,
// then the emptying of the old year's documents in one transaction (every
// ledger line goes with its order), then the compaction.
//   new_year_1m_s        the whole opening (goal: under 60 s)
//   new_year_copy_s      the copy alone
//   new_year_empty_s     the emptying alone
//   new_year_compact_s   the compaction alone
//   opening_transfer_1m_s the opening balances of the old year carried into
//                        the new one as its opening order, by the trial
//                        balance (goal: under 5 s)
// Beside each its processor time; the whole opening also as a ratio to a
// plain copy of the same file measured in the same run, the transfer as a
// ratio to the bare grouped sum of the old year's ledger.
//
//   bench_new_year [lines]   lines: 1,000,000 unless given

#include "BenchFigures.h"
#include "core/schema/SystemSchema.h"
#include "db/Ddl.h"
#include "db/Kompresija.h"
#include "db/SqliteKopija.h"
#include "db/template/WorkingTemplate.h"
#include "ledger/years/NovaGodina.h"
#include "ledger/years/NovaGodinaBaza.h"
#include "ledger/years/PrazniBazu.h"
#include "ledger/years/PrenosPocetnogStanja.h"
#include "core/session/AppState.h"
#include "db/RunState.h"
#include "platform/ado/Recordset.h"
#include "platform/ado/Connection.h"
#include "platform/ado/ConnectionSpec.h"
#include "testsupport/LedgerBooks.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>

#include <cstdio>

using namespace vrk;

namespace {

ado::ConnectionSpec sqlite(const QString& path, bool create)
{
    ado::ConnectionSpec s;
    s.dialect = ado::Dialect::Sqlite;
    s.database = path;
    s.createIfMissing = create;
    return s;
}

int fail(const char* what, const QString& why)
{
    std::fprintf(stderr, "bench_new_year: %s: %s\n", what, qPrintable(why));
    return 2;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const int lines = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 1000000;
    QTemporaryDir dir;
    const QString izvorPut = dir.filePath(QStringLiteral("2024/VRK01_2024.db"));
    QDir().mkpath(dir.filePath(QStringLiteral("2024")));
    ado::Connection izvor;
    if (!izvor.open(sqlite(izvorPut, true)))
        return fail("source", izvor.lastErrorText());
    QString why;
    if (!db::createWorkingDatabase(izvor, &why))
        return fail("template", why);
    test::LedgerBooksSize size;
    size.lines = lines;
    size.bigAccountLines = qMin(100000, lines / 10);
    size.bigOrderLines = qMin(72000, lines / 14);
    test::LedgerBooks books;
    bench::Stopwatch t;
    if (!test::fillLedgerBooks(izvor, size, 34, &books, &why))
        return fail("books", why);
    std::printf("books: %lld lines in %.1f s\n", books.lines, t.lap().wallS);

    // The baseline: a plain online copy of the same file.
    const QString kopija = dir.filePath(QStringLiteral("plain.db"));
    t.restart();
    if (!db::kopirajSqliteBazu(izvor, kopija, &why))
        return fail("plain copy", why);
    const bench::Lap plain = t.lap();
    QFile::remove(kopija);

    // The parts alone, on a copy of their own.
    const QString deo = dir.filePath(QStringLiteral("2025a/VRK01_2024.db"));
    ledger::NovaGodinaBaza nb(izvor);
    t.restart();
    if (!nb.kopiraj(deo))
        return fail("copy", nb.greska());
    const bench::Lap copy = t.lap();
    bench::Lap empty, compact;
    {
        ado::Connection nova;
        if (!nova.open(nb.konekcija()))
            return fail("open copy", nova.lastErrorText());
        ledger::PrazniBazu p(nova);
        p.zabrani(izvor.connectionString());
        t.restart();
        if (!p.izvrsi(2025))
            return fail("emptying", p.greska());
        empty = t.lap();
        if (nova.scalar(QStringLiteral("SELECT COUNT(*) FROM Promet")).toLongLong() != 0)
            return fail("emptying", QStringLiteral("ledger lines of 2024 stayed"));
    }
    t.restart();
    if (!db::compactDatabase(nb.konekcija(), &why))
        return fail("compaction", why);
    compact = t.lap();
    nb.obrisi();

    // The whole opening, as the chooser runs it.
    ado::Connection sistem;
    if (!sistem.open(sqlite(dir.filePath(QStringLiteral("VRKSys.db")), true))
        || !db::createTableIfMissing(sistem, app::SystemSchema::godine()))
        return fail("system", sistem.lastErrorText());
    ledger::NovaGodinaZahtev z;
    z.sifra = QStringLiteral("01");
    z.godina = QStringLiteral("2025");
    z.cilj = ledger::predlogNoveBaze(izvorPut, QStringLiteral("2024"), QStringLiteral("2025"));
    z.bazaStara = izvorPut;
    t.restart();
    const ledger::NovaGodinaIshod r = ledger::otvoriNovuGodinu(sistem, izvor, z);
    const bench::Lap whole = t.lap();
    if (!r.ok)
        return fail(qPrintable(r.tag), r.greska);

    std::printf("new year from %lld ledger lines: copy %.2f s, emptying %.2f s, compaction %.2f s, whole %.2f s "
                "(plain copy %.2f s)\n",
                books.lines, copy.wallS, empty.wallS, compact.wallS, whole.wallS, plain.wallS);
    bench::figure("new_year_1m_s", whole.wallS, "s");
    bench::figure("new_year_1m_cpu_s", whole.cpuS, "s");
    bench::ratio("new_year_1m_ratio", whole.wallS, plain.wallS);
    bench::figure("new_year_copy_s", copy.wallS, "s");
    bench::figure("new_year_copy_cpu_s", copy.cpuS, "s");
    bench::figure("new_year_empty_s", empty.wallS, "s");
    bench::figure("new_year_empty_cpu_s", empty.cpuS, "s");
    bench::figure("new_year_compact_s", compact.wallS, "s");
    bench::figure("new_year_compact_cpu_s", compact.cpuS, "s");
    bench::figure("new_year_plain_copy_s", plain.wallS, "s");
    if (lines >= 1000000 && whole.wallS >= 60)
        std::printf("goal missed: the opening took %.1f s, the goal is under 60 s\n", whole.wallS);

    // The opening balances into the new year, which is the working one.
    ado::Connection radna;
    if (!radna.open(r.konekcija))
        return fail("open new year", radna.lastErrorText());
    db::runState().conBaza = &radna;
    db::runState().KonekcijaBaze = r.konekcija;
    app::appState().Godina = QStringLiteral("2025");
    app::appState().NoviKontniPlan = true;
    t.restart();
    {
        ado::Recordset goli;
        if (!goli.open(QStringLiteral("SELECT Konto, COALESCE(Partner, ''), Promena, SUM(Duguje), SUM(Potrazuje) "
                                      "FROM Promet GROUP BY Konto, COALESCE(Partner, ''), Promena"),
                       izvor, ado::CursorType::Static, ado::LockType::ReadOnly))
            return fail("bare sum", izvor.lastErrorText());
    }
    const bench::Lap bare = t.lap();
    ledger::PrenosPocetnogStanja p;
    p.saGodine = QStringLiteral("2024");
    p.naGodinu = QStringLiteral("2025");
    ledger::PrenosRazgovor razgovor;
    t.restart();
    const ledger::IshodPrenosa prenos = ledger::prenesiPocetnoStanje(izvor, radna, radna, p, razgovor, &why);
    const bench::Lap transfer = t.lap();
    if (prenos != ledger::IshodPrenosa::Preneto)
        return fail("opening transfer", why);
    const qint64 stavki =
        radna.scalar(QStringLiteral("SELECT COUNT(*) FROM Promet WHERE Nalog = '000000'")).toLongLong();
    std::printf("opening transfer: %lld opening lines in %.2f s (bare grouped sum %.2f s)\n", stavki,
                transfer.wallS, bare.wallS);
    bench::figure("opening_transfer_1m_s", transfer.wallS, "s");
    bench::figure("opening_transfer_1m_cpu_s", transfer.cpuS, "s");
    bench::ratio("opening_transfer_1m_ratio", transfer.wallS, bare.wallS);
    db::runState().conBaza = nullptr;
    if (lines >= 1000000 && transfer.wallS >= 5)
        std::printf("goal missed: the transfer took %.1f s, the goal is under 5 s\n", transfer.wallS);
    return 0;
}
