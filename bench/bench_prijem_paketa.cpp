// A received transfer package taken into another bookkeeping: 5,000 goods
// invoices of 10 lines (seeded) written as the package's files, then the
// receive of those files into an empty target (one transaction, every
// value checked against its column, lines following their headers),
// against a bare bound insert of the same header and line rows into that
// target in the same run.  On SQLite and, when VRK_TEST_PG names a server,
// on PostgreSQL.  Figures: the receive's wall and processor time and the
// ratio to the bare insert (goal: at most 3).
//
//   bench_prijem_paketa [invoices]

#include "BenchFigures.h"
#include "BenchRedovi.h"
#include "db/template/WorkingTemplate.h"
#include "exchange/transfer/PrenosPerioda.h"
#include "platform/ado/Connection.h"
#include "platform/ado/DriverAccess.h"
#include "testsupport/ScriptedMessageService.h"
#include "testsupport/TestDatabase.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QRandomGenerator>
#include <QtCore/QTemporaryDir>
#include <QtSql/QSqlQuery>

#include <cstdio>

using namespace vrk;

namespace {

// Fills a source database with one month of seeded invoices, exports them to a temporary folder,
// then times receiving that folder into a second database against a bare copy of the same rows.
// The whole sequence sits in run, which main calls once per dialect. The source is filled once and
// only read afterwards, while the target is emptied before each timed pass, so both measurements
// start from the same state. The exported folder is what links the two sides: the receiving object
// gets no source connection. A failed stage makes run return false, which ends as exit code 1.
constexpr quint32 Seed = 144;
constexpr int LinesPerInvoice = 10;

bool tabele(ado::Connection& c)
{
    for (const db::TableDef& t : db::workingTemplateTables())
        if ((t.name() == u"Racun0" || t.name() == u"Racun") && !db::createTableIfMissing(c, t))
            return false;
    return true;
}

// Invoices of January 2025, each of LinesPerInvoice lines.
bool fakture(ado::Connection& c, int broj)
{
    // A fixed seed with a fixed order of draws gives both dialects the same books. Adding or
    // moving a draw changes the values that follow it.
    QRandomGenerator g(Seed);
    ado::Transaction tx(c);
    QSqlQuery h(vrk::ado::detail::DriverAccess::database(c)), l(vrk::ado::detail::DriverAccess::database(c));
    h.prepare(QStringLiteral("INSERT INTO Racun0 (Broj, Dokument, Promena, Datum, Partner, Objekat, Iznos, Knjizeno, "
                             "Protokol, BrojNoCash, Opis) VALUES (?, ?, 225, ?, '000001', '01', ?, 1, 7, 0, ?)"));
    l.prepare(QStringLiteral("INSERT INTO Racun (Broj, RedBroj, Sifra, Kolicina, Cena, Rabat, Iznos, Tarifa, Stopa, "
                             "Porez, CenaSaPdv, Knjizeno, Protokol) VALUES (?, ?, ?, ?, ?, 0, ?, 'P1', 21, 1, ?, 1, 7)"));
    for (int b = 1; b <= broj; ++b) {
        // bounded(31) yields 0 to 30, so the dates run from 1 to 31 January and stay inside the
        // period that run selects. A wider range would leave invoices out of the export and break
        // the line count there.
        const QDate dan = QDate(2025, 1, 1).addDays(g.bounded(31));
        // The five values follow the order of the placeholders: Broj, Dokument, Datum, Iznos,
        // Opis. The amount is drawn on its own, from 0.00 to 99999.99, and is not the sum of the
        // invoice's lines.
        for (const QVariant& v : QVariantList{b, QStringLiteral("F-%1").arg(b), c.toDbValue(dan),
                                              double(g.bounded(10000000)) / 100.0, QStringLiteral("račun %1").arg(b)})
            h.addBindValue(v);
        if (!h.exec())
            return false;
        for (int r = 1; r <= LinesPerInvoice; ++r) {
            const double kolicina = 1 + g.bounded(20);
            const double cena = double(g.bounded(100000)) / 100.0;
            // A quantity of 3 at 10.00 is stored with an amount of 30.00 and a price with tax of
            // 12.10, matching the fixed rate of 21.
            for (const QVariant& v : QVariantList{b, r, 1 + g.bounded(200), kolicina, cena, kolicina * cena, cena * 1.21})
                l.addBindValue(v);
            if (!l.exec())
                return false;
        }
    }
    return tx.commit();
}

// Lines are deleted before their headers, and a failed first delete leaves the headers in place.
bool isprazni(ado::Connection& c)
{
    return c.execute(QStringLiteral("DELETE FROM Racun")) && c.execute(QStringLiteral("DELETE FROM Racun0"));
}

bool run(int dialect, int broj)
{
    auto izvor = test::TestDatabase::create(dialect);
    auto cilj = test::TestDatabase::create(dialect);
    const char* ime = dialect == 3 ? "postgres" : "sqlite";
    if (!izvor || !cilj)
        return false;
    if (!tabele(izvor->connection()) || !tabele(cilj->connection()) || !fakture(izvor->connection(), broj)) {
        std::fprintf(stderr, "%s: the books were not made\n", ime);
        return false;
    }
    QTemporaryDir folder;
    // The same selection serves the export and each receive, so both sides mean the same kind of
    // document and period.
    const exchange::IzborPerioda izbor{{exchange::kFaktureVP}, QDate(2025, 1, 1), QDate(2025, 1, 31), false};
    exchange::PrenosPerioda izvoz(&izvor->connection(), cilj->connection(), izbor, folder.path());
    if (!izvoz.izvezi()) {
        std::fprintf(stderr, "%s: %s\n", ime, qPrintable(izvoz.greska()));
        return false;
    }
    bool uspeh = true;
    // Emptying the target and building the receiver happen before the stopwatch starts. primi
    // stands first in the condition, so it runs in each pass even after an earlier one failed.
    const bench::Lap prijem = bench::best(3, [&] {
        isprazni(cilj->connection());
        exchange::PrenosPerioda p(nullptr, cilj->connection(), izbor, folder.path());
        bench::Stopwatch s;
        uspeh = p.primi() && uspeh;
        return s.lap();
    });
    // Each pass starts from an empty table, so the count is that of the last pass alone: 5000
    // invoices give 50000 lines.
    const qint64 primljeno = cilj->connection().scalar(QStringLiteral("SELECT COUNT(*) FROM Racun")).toLongLong();
    if (!uspeh || primljeno != qint64(broj) * LinesPerInvoice) {
        std::fprintf(stderr, "%s: %lld of %d lines received\n", ime, primljeno, broj * LinesPerInvoice);
        return false;
    }
    // The rows are read into memory beforehand, which keeps reading the source out of the bare
    // insert's time.
    const bench::Redovi zaglavlja = bench::procitaj(izvor->connection(), QStringLiteral("SELECT * FROM Racun0 ORDER BY Broj"));
    const bench::Redovi stavke =
        bench::procitaj(izvor->connection(), QStringLiteral("SELECT * FROM Racun ORDER BY Broj, RedBroj"));
    const bench::Lap goli = bench::best(3, [&] {
        isprazni(cilj->connection());
        bench::Stopwatch s;
        ado::Transaction t(cilj->connection());
        bench::goliUpis(cilj->connection(), QStringLiteral("Racun0"), zaglavlja);
        bench::goliUpis(cilj->connection(), QStringLiteral("Racun"), stavke);
        if (!t.commit())
            qFatal("statement failed at %s:%d", __FILE__, __LINE__);
        return s.lap();
    });
    std::printf("%s: %d invoices of %d lines received %.0f ms (cpu %.0f ms), bare insert %.0f ms (cpu %.0f ms)\n", ime,
                broj, LinesPerInvoice, prijem.wallMs(), prijem.cpuMs(), goli.wallMs(), goli.cpuMs());
    const std::string pre = dialect == 3 ? "pg_" : "";
    bench::figure(pre + "prijem_paketa_ms", prijem.wallMs(), "ms", 0);
    bench::figure(pre + "prijem_paketa_cpu_ms", prijem.cpuMs(), "ms", 0);
    bench::figure(pre + "prijem_paketa_bare_insert_ms", goli.wallMs(), "ms", 0);
    bench::figure(pre + "prijem_paketa_bare_insert_cpu_ms", goli.cpuMs(), "ms", 0);
    bench::ratio(pre + "prijem_paketa_ratio", prijem.wallS, goli.wallS);
    bench::ratio(pre + "prijem_paketa_cpu_ratio", prijem.cpuS, goli.cpuS);
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    test::ScriptedMessageService poruke;
    const int broj = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 5000;
    bool ok = run(1, broj);
    // run stands before ok in the condition, so PostgreSQL is measured even when the SQLite run
    // failed.
    if (!test::postgresServerSpec().isEmpty())
        ok = run(3, broj) && ok;
    return ok ? 0 : 1;
}
