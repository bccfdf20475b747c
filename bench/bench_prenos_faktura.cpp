// Goods invoices copied into another bookkeeping: 1,000 fiscalised invoices
// of 10 lines (seeded: 50 customers, 200 items) copied by the invoice copy,
// partners and articles included, into a target that already holds 100,000
// invoices, against a bare bound insert of the same header and line rows
// into that target in the same run.  On SQLite and, when VRK_TEST_PG names
// a server, on PostgreSQL.  Figures: the copy's wall and processor time and
// the ratio to the bare insert (goal: at most 3).
//
//   bench_prenos_faktura [invoices]

#include "BenchFigures.h"
#include "BenchRedovi.h"
#include "db/template/WorkingTemplate.h"
#include "exchange/transfer/PrenosFaktura.h"
#include "platform/ado/Connection.h"
#include "platform/ado/DriverAccess.h"
#include "platform/ado/Field.h"
#include "platform/ado/Recordset.h"
#include "testsupport/ScriptedMessageService.h"
#include "testsupport/TestDatabase.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QRandomGenerator>
#include <QtSql/QSqlQuery>

#include <cstdio>

using namespace vrk;

using bench::goliUpis;
using bench::procitaj;
using bench::Redovi;

namespace {

// The source books are drawn from this seed and the target's from Seed + 1, so repeated runs get
// the same rows while the two sets differ from each other.
constexpr quint32 Seed = 133;
constexpr int LinesPerInvoice = 10;
constexpr int TargetInvoices = 100000;
constexpr int Customers = 50;
constexpr int Items = 200;

// Picks four tables out of the working template and creates them in the template's order, not the
// order of the list. The first failure ends it.
bool tabele(ado::Connection& c)
{
    const QStringList imena{"Racun0", "Racun", "Artikli", "Partneri"};
    for (const db::TableDef& t : db::workingTemplateTables())
        if (imena.contains(t.name()) && !db::createTableIfMissing(c, t))
            return false;
    return true;
}

// The seeded books of one year: invoices numbered from prvi, dated in 2025,
// documents named with the prefix, each of `stavki` lines (none: heads alone).
bool fakture(ado::Connection& c, quint32 seed, int prvi, int broj, int stavki, const QString& prefiks,
             bool sifarnici)
{
    // One generator serves the whole call, so the order of the draws is part of the data: with
    // sifarnici set, the 200 item prices are drawn first and the invoices continue the same
    // sequence.
    QRandomGenerator g(seed);
    ado::Transaction tx(c);
    if (sifarnici) {
        // Partner codes are padded to six digits, 7 becoming "000007". The invoice heads below
        // format their drawn partner the same way, so each head names a partner that exists.
        for (int i = 1; i <= Customers; ++i)
            if (!c.execute(QStringLiteral("INSERT INTO Partneri (Partner, NazivFirme, Mesto, PIB) VALUES (?, ?, ?, ?)"),
                           {QStringLiteral("%1").arg(i, 6, 10, QLatin1Char('0')), QStringLiteral("Kupac %1").arg(i),
                            QStringLiteral("Bar"), QString::number(2000000 + i)}))
                return false;
        for (int i = 1; i <= Items; ++i)
            if (!c.execute(QStringLiteral("INSERT INTO Artikli (Sifra, Artikal, NazivArtikla, Barkod, Tarifa, Cena) "
                                          "VALUES (?, ?, ?, ?, 'P1', ?)"),
                           {i, QString::number(i), QStringLiteral("Artikal %1").arg(i),
                            QString::number(860000000 + i), double(g.bounded(100000)) / 100.0}))
                return false;
    }
    // Both statements are prepared once and run again for each row, which keeps the seeding of
    // 100,000 heads affordable.
    QSqlQuery h(vrk::ado::detail::DriverAccess::database(c)), l(vrk::ado::detail::DriverAccess::database(c));
    // Nine values are bound per head, in the order of the question marks; the other columns are
    // constants in the text. Adding a column means changing the text and the value list together.
    h.prepare(QStringLiteral("INSERT INTO Racun0 (Broj, Dokument, Promena, Datum, Valuta, Dana, Partner, Objekat, "
                             "Iznos, Knjizeno, Protokol, Jikr, Ikof, BrojNoCash, Opis) VALUES (?, ?, 225, ?, ?, 30, ?, "
                             "'01', ?, 0, 0, ?, ?, 0, ?)"));
    l.prepare(QStringLiteral("INSERT INTO Racun (Broj, RedBroj, Sifra, Kolicina, Cena, Rabat, Iznos, Tarifa, Stopa, "
                             "Porez, CenaSaPdv, Knjizeno, Protokol) VALUES (?, ?, ?, ?, ?, 0, ?, 'P1', 21, 1, ?, 0, 0)"));
    for (int i = 0; i < broj; ++i) {
        const int b = prvi + i;
        // bounded(365) gives 0 to 364, so the dates run from 1 January to 31 December 2025 and
        // fall inside the period that run() selects. The due date is 30 days later, to agree with
        // the constant Dana.
        const QDate dan = QDate(2025, 1, 1).addDays(g.bounded(365));
        // A braced list is evaluated left to right, so the partner is drawn before the amount
        // whatever the compiler. Dates pass through toDbValue because these values are bound
        // straight to the query.
        for (const QVariant& v : QVariantList{b, prefiks + QString::number(b), c.toDbValue(dan),
                                              c.toDbValue(dan.addDays(30)),
                                              QStringLiteral("%1").arg(1 + g.bounded(Customers), 6, 10, QLatin1Char('0')),
                                              double(g.bounded(10000000)) / 100.0, QStringLiteral("JIKR-%1").arg(b),
                                              QStringLiteral("IKOF-%1").arg(b), QStringLiteral("račun %1").arg(b)})
            h.addBindValue(v);
        if (!h.exec())
            return false;
        for (int r = 1; r <= stavki; ++r) {
            const double kolicina = 1 + g.bounded(20);
            const double cena = double(g.bounded(100000)) / 100.0;
            // A quantity of 3 at 12.50 gives an amount of 37.50 and a price with tax of 12.50 *
            // 1.21 = 15.125.
            for (const QVariant& v : QVariantList{b, r, 1 + g.bounded(Items), kolicina, cena, kolicina * cena,
                                                  cena * 1.21})
                l.addBindValue(v);
            if (!l.exec())
                return false;
        }
    }
    return tx.commit();
}

// Takes the target back to its 100,000 seeded invoices, which hold the numbers 1 to 100000;
// whatever lies above came from a pass of the benchmark. Partners and articles are not removed, so
// passes after the first find those already copied.
bool isprazni(ado::Connection& con)
{
    return con.execute(QStringLiteral("DELETE FROM Racun WHERE Broj > ?"), {TargetInvoices})
           && con.execute(QStringLiteral("DELETE FROM Racun0 WHERE Broj > ?"), {TargetInvoices});
}

bool run(int dialect, int broj)
{
    auto izvor = test::TestDatabase::create(dialect);
    auto cilj = test::TestDatabase::create(dialect);
    if (!izvor || !cilj)
        return false;
    const char* ime = dialect == 3 ? "postgres" : "sqlite";
    // Source and target both number from 1, so the copy has to place its invoices under other
    // numbers. Reading back and emptying both count on those being above TargetInvoices.
    if (!tabele(izvor->connection()) || !tabele(cilj->connection())
        || !fakture(izvor->connection(), Seed, 1, broj, LinesPerInvoice, QStringLiteral("F-"), true)
        || !fakture(cilj->connection(), Seed + 1, 1, TargetInvoices, 0, QStringLiteral("C-"), false)) {
        std::fprintf(stderr, "%s: the books were not made\n", ime);
        return false;
    }
    // The period covers every date that fakture() can draw, so the whole source is selected and
    // the count can be compared with broj.
    exchange::PodesavanjaPrenosa p;
    p.izbor.od = QDate(2025, 1, 1);
    p.izbor.doDana = QDate(2025, 12, 31);
    p.sufix = QStringLiteral("-25");
    p.partneri = p.artikli = true;
    int novih = 0;
    // Emptying the target and building the copier come before the stopwatch, so they stay out of
    // the figure. novih keeps the count of the last pass.
    const bench::Lap kopija = bench::best(5, [&] {
        isprazni(cilj->connection());
        exchange::PrenosFaktura prenos(izvor->connection(), cilj->connection());
        bench::Stopwatch s;
        novih = prenos.KopirajFakture(p).novih;
        return s.lap();
    });
    // A short copy would be set against a bare insert of fewer rows, so the run ends here without
    // figures.
    if (novih != broj) {
        std::fprintf(stderr, "%s: %d of %d invoices copied\n", ime, novih, broj);
        return false;
    }
    // The rows of the last copy are still in the target and serve as input for the bare insert.
    // They must be read before the next block, whose first step deletes them.
    const Redovi zaglavlja = procitaj(cilj->connection(),
                                      QStringLiteral("SELECT * FROM Racun0 WHERE Broj > %1 ORDER BY Broj").arg(TargetInvoices));
    const Redovi stavke = procitaj(
        cilj->connection(), QStringLiteral("SELECT * FROM Racun WHERE Broj > %1 ORDER BY Broj, RedBroj").arg(TargetInvoices));
    // The clock takes in the transaction from its start to its commit, but neither the emptying
    // nor the reading of the rows.
    const bench::Lap goli = bench::best(5, [&] {
        isprazni(cilj->connection());
        bench::Stopwatch s;
        ado::Transaction t(cilj->connection());
        goliUpis(cilj->connection(), QStringLiteral("Racun0"), zaglavlja);
        goliUpis(cilj->connection(), QStringLiteral("Racun"), stavke);
        // The lambda has to return a lap and cannot report an error, so a failed commit ends the
        // program.
        if (!t.commit())
            qFatal("statement failed at %s:%d", __FILE__, __LINE__);
        return s.lap();
    });
    std::printf("%s: %d invoices of %d lines into %d: copy %.0f ms (cpu %.0f ms), bare insert %.0f ms (cpu %.0f ms)\n",
                ime, broj, LinesPerInvoice, TargetInvoices, kopija.wallMs(), kopija.cpuMs(), goli.wallMs(),
                goli.cpuMs());
    const std::string pre = dialect == 3 ? "pg_" : "";
    bench::figure(pre + "faktura_copy_ms", kopija.wallMs(), "ms", 0);
    bench::figure(pre + "faktura_copy_cpu_ms", kopija.cpuMs(), "ms", 0);
    bench::figure(pre + "faktura_bare_insert_ms", goli.wallMs(), "ms", 0);
    bench::figure(pre + "faktura_bare_insert_cpu_ms", goli.cpuMs(), "ms", 0);
    bench::ratio(pre + "faktura_copy_ratio", kopija.wallS, goli.wallS);
    bench::ratio(pre + "faktura_copy_cpu_ratio", kopija.cpuS, goli.cpuS);
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    test::ScriptedMessageService poruke;
    const int broj = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 1000;
    bool ok = run(1, broj);
    // run() stands before "&& ok" so that PostgreSQL is measured even after SQLite failed, while
    // the earlier failure still decides the exit code.
    if (!test::postgresServerSpec().isEmpty())
        ok = run(3, broj) && ok;
    return ok ? 0 : 1;
}
