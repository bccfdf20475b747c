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
//   ios_statement_first_rows_ms  Ios2 of every partner until its first rows
//                            can be shown (goal: under 1,000 ms);
//   ios_statement_100k_ms    Ios2 until the whole statement is read (goal:
//                            under 5,000 ms);
//   ios_ageing_100k_ms       Specifikacija over that statement (goal: under
//                            2,000 ms);
//   ios_baseline_ms          a plain read of the account's 100,000 lines;
//   ios_zatvorisve_100k_s    ZatvoriSve of every partner on fresh cards whose
//                            payments are registered but linked to nothing
//                            (goal on SQLite: under 60 s).
// Beside each its processor time and its ratio to the plain read (see
// BenchFigures.h).
//
//   bench_ios [lines [partners]]

#include "BenchFigures.h"
#include "platform/ado/DriverAccess.h"
#include "ledger/tests/LedgerFixture.h"
#include "openitems/engine/IosForme.h"
#include "openitems/engine/IosUpiti.h"
#include "openitems/engine/clsIOS.h"
#include "openitems/tests/IosGenerator.h"
#include "platform/core/ProcessHeap.h"

#include <QtSql/QSqlQuery>
#include <QtWidgets/QApplication>
#include <cstdio>

using namespace vrk;

namespace {

constexpr quint32 Seed = 1913;

// The limits dialog confirmed as offered; the ageing window keeps its rows.
struct Forme : openitems::IosForme
{
    qint64 redova = -1;
    std::unique_ptr<ado::Recordset> IOS(Money, ado::Recordset*) override { return nullptr; }
    void IosSpec(std::unique_ptr<ado::Recordset> rs, const QString&, const QString&, const std::array<int, 6>&, bool,
                 const QString&, const QString&) override
    {
        redova = rs->recordCount();
    }
    void IosSpecCF(std::unique_ptr<ado::Recordset>, const QString&, const QString&, const std::array<int, 6>&, bool,
                   const QString&, const QString&) override
    {
    }
    void IosKomp(std::unique_ptr<ado::Recordset>, const QString&, const QString&, const QString&) override {}
    bool IOSRasponSp(std::array<int, 6>&) override { return true; }
    bool IosTekst(QString&, QString&) override { return false; }
};

struct Rezultat
{
    bench::Lap kreiraj, proveri, ravnoteza, osnova, izvodPrvi, izvod, starost;
    qint64 zapisa = 0, zatvorenih = 0, procitano = 0, linija = 0, redovaIzvoda = 0, partnera = 0;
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
        // planner statistics only
        (void)f.con().execute(QStringLiteral("ANALYZE"));

    bench::Stopwatch t;
    {
        QSqlQuery q(vrk::ado::detail::DriverAccess::database(f.con()));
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

    // The statement of every partner, then its ageing.
    o.setPartner(MojModul::NzTekst(f.con().scalar(QStringLiteral("SELECT MIN(Partner) FROM Promet"))));
    o.setPartner2(MojModul::NzTekst(f.con().scalar(QStringLiteral("SELECT MAX(Partner) FROM Promet"))));
    o.setDatum(QStringLiteral("31.12.2099"));
    o.setValuta(QStringLiteral("31.12.2099"));
    t.restart();
    if (!o.Ios2()) {
        std::fprintf(stderr, "statement: %s\n", qPrintable(f.messages.texts().join(QStringLiteral("; "))));
        return r;
    }
    r.izvodPrvi = t.lap();
    while (o.Recordset()->isFetching())
        QCoreApplication::processEvents();
    r.izvod = t.lap();
    r.redovaIzvoda = o.Recordset()->recordCount();
    Forme forme;
    openitems::postaviIosForme(&forme);
    t.restart();
    o.Specifikacija();
    r.starost = t.lap();
    openitems::postaviIosForme(nullptr);
    r.partnera = forme.redova;

    const bool uravnotezeno = f.messages.texts().value(f.messages.texts().size() - 1)
                              == QStringLiteral("Sve uplate su prepisane u IOS");
    if (f.izvestajaOGresci() != 0 || !uravnotezeno || zbir != Money::fromUnits(gen.ukupnoUplata * 100)) {
        std::fprintf(stderr, "run: %d error reports, %s, records %s of payments %lld cents\n", f.izvestajaOGresci(),
                     uravnotezeno ? "balanced" : "NOT balanced", qPrintable(zbir.toString(2)),
                     static_cast<long long>(gen.ukupnoUplata));
        return r;
    }
    r.ok = r.procitano == gen.linija && r.redovaIzvoda > 0 && r.partnera > 0;
    if (!r.ok)
        std::fprintf(stderr, "run: %lld lines read, statement of %lld rows, ageing of %lld partners\n",
                     static_cast<long long>(r.procitano), static_cast<long long>(r.redovaIzvoda),
                     static_cast<long long>(r.partnera));
    return r;
}

// Fresh cards, every payment an open record of its own, distributed over
// the invoices of every partner.
bool meriZatvoriSve(int dialect, qint64 lines, int partners, const char* sufiks)
{
    test::LedgerFixture f;
    if (!f.open(dialect))
        return false;
    app::konta().KontoKupci = QStringLiteral("2040");
    test::IosGenerator gen(Seed);
    if (!f.pripremiKnjige()
        || !f.napravi({QStringLiteral("UplateKup"), QStringLiteral("UplateDob"), QStringLiteral("UplateK"),
                       QStringLiteral("Putnici")})
        || !f.con().execute(QStringLiteral("INSERT INTO KontniPlan (Konto, Opis, Analitika, Kupci, Aktivan) "
                                           "VALUES ('2040', 'Kupci', 1, 1, 1)"))
        || !gen.kartice(f.con(), QStringLiteral("2040"), partners, lines)
        || !f.con().execute(QStringLiteral("INSERT INTO UplateKup (Konto, Partner, Dokument, Iznos, Datum, Valuta, Dnevnik, "
                                           "Status) SELECT Konto, Partner, 'xxxxx', Potrazuje, Datum, Datum, Dnevnik, 0 "
                                           "FROM Promet WHERE Konto = '2040' AND Potrazuje <> 0"))) {
        std::fprintf(stderr, "fixture: %s\n", qPrintable(f.con().lastErrorText()));
        return false;
    }
    if (dialect == 3)
        // planner statistics only
        (void)f.con().execute(QStringLiteral("ANALYZE"));
    openitems::clsIOS o;
    o.setKonto(QStringLiteral("2040"));
    o.setPartner(MojModul::NzTekst(f.con().scalar(QStringLiteral("SELECT MIN(Partner) FROM Promet"))));
    o.setPartner2(MojModul::NzTekst(f.con().scalar(QStringLiteral("SELECT MAX(Partner) FROM Promet"))));
    bench::Stopwatch t;
    o.ZatvoriSve();
    const bench::Lap lap = t.lap();
    const qint64 povezanih = MojModul::NzCeo(f.con().scalar(QStringLiteral("SELECT COUNT(*) FROM UplateKup WHERE Status <> 0")));
    if (f.izvestajaOGresci() != 0 || povezanih == 0) {
        std::fprintf(stderr, "ZatvoriSve: %d error reports, %lld records linked\n", f.izvestajaOGresci(),
                     static_cast<long long>(povezanih));
        return false;
    }
    std::printf("ZatvoriSve: %lld records linked\n", static_cast<long long>(povezanih));
    const std::string s(sufiks);
    bench::figure("ios_zatvorisve_100k" + s + "_s", lap.wallS, "s");
    bench::figure("ios_zatvorisve_100k" + s + "_cpu_s", lap.cpuS, "s");
    std::fflush(stdout);
    return true;
}

void stampaj(const Rezultat& r, const char* sufiks)
{
    const std::string s(sufiks);
    bench::figure("ios_kreirajupl_100k" + s + "_s", r.kreiraj.wallS, "s");
    bench::figure("ios_proveri_100k" + s + "_s", r.proveri.wallS, "s");
    bench::figure("ios_ravnoteza_100k" + s + "_ms", r.ravnoteza.wallMs(), "ms", 0);
    bench::figure("ios_baseline" + s + "_ms", r.osnova.wallMs(), "ms", 0);
    bench::figure("ios_statement_first_rows" + s + "_ms", r.izvodPrvi.wallMs(), "ms", 0);
    bench::figure("ios_statement_100k" + s + "_ms", r.izvod.wallMs(), "ms", 0);
    bench::figure("ios_ageing_100k" + s + "_ms", r.starost.wallMs(), "ms", 0);
    bench::figure("ios_statement_100k" + s + "_cpu_ms", r.izvod.cpuMs(), "ms", 0);
    bench::figure("ios_ageing_100k" + s + "_cpu_ms", r.starost.cpuMs(), "ms", 0);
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
    openitems::registrujProcedureIos();
    const qint64 lines = argc > 1 ? QByteArray(argv[1]).toLongLong() : 100000;
    const int partners = argc > 2 ? QByteArray(argv[2]).toInt() : 2000;
    if (lines <= 0 || partners <= 0) {
        std::fprintf(stderr, "usage: bench_ios [lines [partners]]\n");
        return 2;
    }
    const Rezultat s = meri(1, lines, partners);
    if (!s.ok)
        return 1;
    std::printf("SQLite: %lld ledger lines of %d partners; %lld payment records, %lld lines closed; "
                "statement of %lld rows, ageing of %lld partner rows\n",
                static_cast<long long>(s.linija), partners, static_cast<long long>(s.zapisa),
                static_cast<long long>(s.zatvorenih), static_cast<long long>(s.redovaIzvoda),
                static_cast<long long>(s.partnera));
    stampaj(s, "");
    if (!meriZatvoriSve(1, lines, partners, ""))
        return 1;
    if (!test::postgresServerSpec().isEmpty()) {
        const Rezultat p = meri(3, lines, partners);
        if (!p.ok)
            return 1;
        std::printf("PostgreSQL: %lld payment records, %lld lines closed\n", static_cast<long long>(p.zapisa),
                    static_cast<long long>(p.zatvorenih));
        // The server's share of the work is not in these processor times.
        stampaj(p, "_pg");
        if (!meriZatvoriSve(3, lines, partners, "_pg"))
            return 1;
    }
    return 0;
}
