// The open items on a customers account of 100,000 ledger lines of 2,000
// partners (the seeded card generator of the open-items tests: invoices
// paid at once, under another number, in parts, partly, not at all, and
// advances), on SQLite and, when VRK_TEST_PG names a server, on PostgreSQL.
//   ios_kreirajupl_100k_s    KreirajUpl of the whole account on cards with no
//                            payment records (goal on SQLite: under 60 s);
//   ios_proveri_100k_s       ProveriRnUplSve of every partner afterwards
//                            (goal: under 30 s);
//   ios_ravnoteza_100k_ms    RavnotezaKarticaUplate on the balanced account:
//                            the grouped list and its box (goal: under 2,000 ms);
//   ios_baseline_ms          a plain read of the account's 100,000 lines.
// Beside each its processor time and its ratio to the plain read (see
// BenchFigures.h).
//
//   bench_ios [lines [partners]]

#include "BenchFigures.h"
#include "ledger/tests/LedgerFixture.h"
#include "openitems/engine/clsIOS.h"
#include "openitems/tests/IosGenerator.h"
#include "platform/core/ProcessHeap.h"

#include <QtSql/QSqlQuery>
#include <QtWidgets/QApplication>
#include <cstdio>

using namespace vrk;

namespace {

constexpr quint32 Seed = 1913;

struct Rezultat
{
    bench::Lap kreiraj, proveri, ravnoteza, osnova;
    qint64 zapisa = 0, zatvorenih = 0, procitano = 0, linija = 0;
    bool ok = false;
};

Rezultat meri(int dialect, qint64 lines, int partners)
{
    Rezultat r;
    test::LedgerFixture f;
    if (!f.open(dialect))
        return r;
    app::konta().KontoKupci = QStringLiteral("2040");
    test::IosGenerator gen(Seed);
    if (!f.pripremiKnjige()
        || !f.napravi({QStringLiteral("UplateKup"), QStringLiteral("UplateDob"), QStringLiteral("UplateK"),
                       QStringLiteral("Putnici")})
        || !f.con().execute(QStringLiteral("INSERT INTO KontniPlan (Konto, Opis, Analitika, Kupci, Aktivan) "
                                           "VALUES ('2040', 'Kupci', 1, 1, 1)"))
        || !gen.kartice(f.con(), QStringLiteral("2040"), partners, lines)) {
        std::fprintf(stderr, "fixture: %s\n", qPrintable(f.con().lastErrorText()));
        return r;
    }
    r.linija = gen.linija;
    if (dialect == 3)
        f.con().execute(QStringLiteral("ANALYZE"));

    bench::Stopwatch t;
    {
        QSqlQuery q(f.con().database());
        q.setForwardOnly(true);
        q.exec(QStringLiteral("SELECT * FROM Promet WHERE Konto = '2040' ORDER BY Partner, Datum, Dokument"));
        while (q.next())
            ++r.procitano;
    }
    r.osnova = t.lap();

    openitems::clsIOS o;
    o.setKonto(QStringLiteral("2040"));
    t.restart();
    o.KreirajUpl();
    r.kreiraj = t.lap();
    r.zapisa = MojModul::NzCeo(f.con().scalar(QStringLiteral("SELECT COUNT(*) FROM UplateKup")));
    r.zatvorenih = MojModul::NzCeo(f.con().scalar(QStringLiteral("SELECT COUNT(*) FROM Promet WHERE Zatv = 1")));
    const Money zbir = MojModul::NzIznos(f.con().scalar(QStringLiteral("SELECT SUM(Iznos) FROM UplateKup")));

    t.restart();
    o.ProveriRnUplSve();
    r.proveri = t.lap();

    t.restart();
    o.RavnotezaKarticaUplate();
    r.ravnoteza = t.lap();

    const bool uravnotezeno = f.messages.texts().value(f.messages.texts().size() - 1)
                              == QStringLiteral("Sve uplate su prepisane u IOS");
    if (f.izvestajaOGresci() != 0 || !uravnotezeno || zbir != Money::fromUnits(gen.ukupnoUplata * 100)) {
        std::fprintf(stderr, "run: %d error reports, %s, records %s of payments %lld cents\n", f.izvestajaOGresci(),
                     uravnotezeno ? "balanced" : "NOT balanced", qPrintable(zbir.toString(2)),
                     static_cast<long long>(gen.ukupnoUplata));
        return r;
    }
    r.ok = r.procitano == gen.linija;
    return r;
}

void stampaj(const Rezultat& r, const char* sufiks)
{
    const std::string s(sufiks);
    bench::figure("ios_kreirajupl_100k" + s + "_s", r.kreiraj.wallS, "s");
    bench::figure("ios_proveri_100k" + s + "_s", r.proveri.wallS, "s");
    bench::figure("ios_ravnoteza_100k" + s + "_ms", r.ravnoteza.wallMs(), "ms", 0);
    bench::figure("ios_baseline" + s + "_ms", r.osnova.wallMs(), "ms", 0);
    bench::figure("ios_kreirajupl_100k" + s + "_cpu_s", r.kreiraj.cpuS, "s");
    bench::figure("ios_proveri_100k" + s + "_cpu_s", r.proveri.cpuS, "s");
    bench::figure("ios_ravnoteza_100k" + s + "_cpu_ms", r.ravnoteza.cpuMs(), "ms", 0);
    bench::figure("ios_baseline" + s + "_cpu_ms", r.osnova.cpuMs(), "ms", 0);
    bench::ratio("ios_kreirajupl_100k" + s + "_ratio", r.kreiraj.wallMs(), r.osnova.wallMs(), 1);
    bench::ratio("ios_proveri_100k" + s + "_ratio", r.proveri.wallMs(), r.osnova.wallMs(), 1);
    bench::ratio("ios_ravnoteza_100k" + s + "_ratio", r.ravnoteza.wallMs(), r.osnova.wallMs(), 1);
    std::fflush(stdout);
}

} // namespace

int main(int argc, char** argv)
{
    // The program's own allocator setting (see its main).
    keepFreedHeapMemory();
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const qint64 lines = argc > 1 ? QByteArray(argv[1]).toLongLong() : 100000;
    const int partners = argc > 2 ? QByteArray(argv[2]).toInt() : 2000;
    if (lines <= 0 || partners <= 0) {
        std::fprintf(stderr, "usage: bench_ios [lines [partners]]\n");
        return 2;
    }
    const Rezultat s = meri(1, lines, partners);
    if (!s.ok)
        return 1;
    std::printf("SQLite: %lld ledger lines of %d partners; %lld payment records, %lld lines closed\n",
                static_cast<long long>(s.linija), partners, static_cast<long long>(s.zapisa),
                static_cast<long long>(s.zatvorenih));
    stampaj(s, "");
    if (!test::postgresServerSpec().isEmpty()) {
        const Rezultat p = meri(3, lines, partners);
        if (!p.ok)
            return 1;
        std::printf("PostgreSQL: %lld payment records, %lld lines closed\n", static_cast<long long>(p.zapisa),
                    static_cast<long long>(p.zatvorenih));
        // The server's share of the work is not in these processor times.
        stampaj(p, "_pg");
    }
    return 0;
}
