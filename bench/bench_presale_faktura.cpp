// Invoices made from approved presale orders, over seeded presale and
// working databases:
//   presale_faktura_ms           the median time per invoice of invoicing
//                                500 orders of 20 lines each (the order read
//                                and claimed, head and lines written under
//                                the numbering lock, the number written back);
//   presale_faktura_baseline_ms  per invoice, a bare insert of the same head
//                                and lines in a transaction of their own
//                                (goal: within 3x).
// Each with its processor time and ratio (see BenchFigures.h).  SQLite
// always, PostgreSQL too when VRK_TEST_PG names a server (suffix _pg).
#include "BenchFigures.h"
#include "commercial/presale/PresaleFaktura.h"
#include "db/Ddl.h"
#include "db/ExistenceTests.h"
#include "db/StrukturaBaze.h"
#include "db/template/WorkingTemplate.h"
#include "platform/ado/Connection.h"
#include "platform/ado/DriverAccess.h"
#include "testsupport/ScriptedMessageService.h"
#include "testsupport/TestDatabase.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDate>
#include <QtSql/QSqlQuery>
#include <QtSql/QSqlRecord>
#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

using namespace vrk;

namespace {

constexpr int Porudzbi = 500;
constexpr int Stavki = 20;
// The orders take consecutive numbers from here, 3000001 to 3000500, and meri() counts through the
// same range.
constexpr int PrviId = 3000001;

// A counter giving the rows 1 to %1, placed between an INSERT's column list and its SELECT. The
// test comes before the addition, so with %1 = 20 the last row is 20. A bound below 1 would still
// give one row.
const QString kBrojac = QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %1) ");

// Seeded approved orders, each line's values a function of its number.
bool porudzbe(ado::Connection& c)
{
    for (const db::TableDef& t : db::templates::presaleTables())
        if (!db::createTableIfMissing(c, t))
            return false;
    ado::Transaction tx(c);
    // Each piece has its own arg() calls before the pieces are joined, so %1 means the row count
    // in the counter and the first order number in the SELECT. The blank after each modulo sign
    // matters: arg() would take "%9" for a place marker, but leaves "% 9" alone. For the lines,
    // integer division spreads the counter over the orders: i = 21 gives order 3000001 + 20 / 20 =
    // 3000002, line item 20 % 20 + 1 = 1, quantity 21 % 9 + 1 = 4 and price 21.125. The commit is
    // reached only when both inserts succeeded.
    return c.execute(QStringLiteral("INSERT INTO Porudzbe0 (OrderID, Dokument, Datum, Valuta, Partner, Putnik, Objekat, "
                                    "Status) ")
                         + kBrojac.arg(Porudzbi)
                         + QStringLiteral("SELECT %1 + i - 1, CAST(i AS VARCHAR(10)), ?, ?, 'K' || (i % 50), '007', "
                                          "'1001', 3 FROM n")
                               .arg(PrviId),
                     {QDate(2025, 3, 10), QDate(2025, 3, 25)})
           && c.execute(QStringLiteral("INSERT INTO Porudzbe (OrderID, Sifra, Kolicina, Poruceno, Cijena, Rabat, RabatEx, "
                                       "Stopa) ")
                        + kBrojac.arg(Porudzbi * Stavki)
                        + QStringLiteral("SELECT %1 + (i - 1) / %2, (i - 1) % %2 + 1, i % 9 + 1, i % 9 + 1, (i % 997) + "
                                         "0.125, i % 3 * 5, CASE WHEN i % 5 = 0 THEN NULL ELSE i % 2 END, CASE WHEN i % 4 = 0 "
                                         "THEN 7 ELSE 21 END FROM n")
                              .arg(PrviId)
                              .arg(Stavki))
           && tx.commit();
}

// The location, the rates and the articles the invoices name.
bool knjige(ado::Connection& c)
{
    // The table is created only when the catalog lacks it, since its create statements are run as
    // they stand and a failure ends the seeding.
    if (!db::catalogHasRelation(c, QStringLiteral("TarifeStope"), db::RelationKind::TableOrView))
        for (const QString& sql : db::StrukturaBaze::tarifeStopeTable().createStatements(c.dialect()))
            if (!c.execute(sql))
                return false;
    // The rates are cleared before the insert, so P1 and P2 are the only ones, both starting in
    // 2018 and thus in force on the order date in 2025.
    if (!c.execute(QStringLiteral("INSERT INTO Objekat (Objekat, Naziv) VALUES ('1001', 'Magacin')"))
        || !c.execute(QStringLiteral("DELETE FROM TarifeStope"))
        || !c.execute(QStringLiteral("INSERT INTO TarifeStope (Tarifa, Stopa, DatumOd, DatumDo) VALUES ('P1', 21, "
                                     "'2018-01-01', NULL), ('P2', 7, '2018-01-01', NULL)")))
        return false;
    // Items 1 to 20 are exactly the codes that the order lines cycle through. Odd codes get tariff
    // P1 and even ones P2, so an invoice mixes both rates.
    return c.execute(QStringLiteral("INSERT INTO Artikli (Sifra, Artikal, NazivArtikla, Tarifa, Status) ") + kBrojac.arg(Stavki)
                     + QStringLiteral("SELECT i, 'A' || i, 'Artikal ' || i, CASE WHEN i % 2 = 0 THEN 'P2' ELSE 'P1' END, 1 "
                                      "FROM n"));
}

// Takes its own copy because nth_element reorders the values. With an even count it returns the
// upper of the two middle values, not their mean: for 500 values, the one at index 250.
double medijana(std::vector<double> v)
{
    if (v.empty())
        return 0;
    std::nth_element(v.begin(), v.begin() + v.size() / 2, v.end());
    return v[v.size() / 2];
}

// Returns false in every case, so a caller can report and leave in one statement.
bool neuspeh(const char* sta, const QString& zasto)
{
    std::fprintf(stderr, "%s failed: %s\n", sta, qPrintable(zasto));
    return false;
}

// The rows of a table as a list of value lists, in key order.
std::vector<QVariantList> redovi(ado::Connection& c, const QString& sql)
{
    // The values of a row keep the column order of the SELECT, so a row can be bound unchanged to
    // an INSERT that names the same columns in the same order. The row order is whatever the
    // statement's ORDER BY says.
    std::vector<QVariantList> out;
    QSqlQuery q(vrk::ado::detail::DriverAccess::database(c));
    // This must be set before exec; the rows are read once from front to back, so the driver need
    // not keep them for going back.
    q.setForwardOnly(true);
    q.exec(sql);
    while (q.next()) {
        QVariantList r;
        for (int i = 0; i < q.record().count(); ++i)
            r << q.value(i);
        out.push_back(r);
    }
    return out;
}

bool meri(int dialect, const std::string& sufiks)
{
    // Three databases: the orders, the working book that the invoices go into, and a second
    // working book that receives only the bare inserts, so the two measurements do not share
    // tables.
    std::unique_ptr<test::TestDatabase> prs = test::TestDatabase::create(dialect);
    std::unique_ptr<test::TestDatabase> baza = test::TestDatabase::createWorking(dialect);
    std::unique_ptr<test::TestDatabase> gola = test::TestDatabase::createWorking(dialect);
    // A database that cannot be had counts as skipped, not failed, so a machine without PostgreSQL
    // still ends with exit code 0.
    if (!prs || !baza || !gola) {
        std::printf("%s: not available here\n", dialect == 3 ? "PostgreSQL" : "SQLite");
        return true;
    }
    test::ScriptedMessageService poruke;
    if (!porudzbe(prs->connection()))
        return neuspeh("presale orders", prs->connection().lastErrorText());
    if (!knjige(baza->connection()))
        return neuspeh("working book", baza->connection().lastErrorText());

    // Built once, outside the clocks, and used for all 500 orders.
    commercial::PresaleFaktura pf(prs->connection(), baza->connection());
    std::vector<double> zid, cpu;
    bench::Stopwatch ukupno;
    // Each order is invoiced once and timed on its own. The first failure ends the measurement, so
    // the medians stand for the full set of orders.
    for (int i = 0; i < Porudzbi; ++i) {
        bench::Stopwatch t;
        const commercial::PresaleFakturaIshod r = pf.napravi(PrviId + i, 3, QStringLiteral("F"));
        const bench::Lap l = t.lap();
        if (!r.uspela())
            return neuspeh("invoice", r.poruka);
        zid.push_back(l.wallMs());
        cpu.push_back(l.cpuMs());
    }
    const bench::Lap sve = ukupno.lap();

    // The same heads and lines written bare, one invoice to a transaction
    // (read beforehand, outside the clock).
    ado::Connection& g = gola->connection();
    // The column list must match the INSERT into Racun0 below name for name, because the values
    // are bound by position. Sorting both lists by Broj is what lets the loop below pair heads
    // with lines in one pass.
    const std::vector<QVariantList> glave = redovi(
        baza->connection(), QStringLiteral("SELECT Broj, Dokument, Datum, Partner, Valuta, Dana, Putnik, Objekat, TipkPDV, "
                                           "TipuPDV, Operater, SaPorezom, TekstPre, Promena, OrderID FROM Racun0 ORDER BY "
                                           "Broj"));
    const std::vector<QVariantList> linije = redovi(
        baza->connection(), QStringLiteral("SELECT Broj, RedBroj, Sifra, Kolicina, Cena, Rabat, Iznos, Tarifa, Porez, "
                                           "Stopa FROM Racun ORDER BY Broj, RedBroj"));
    // Expects 500 heads and 10,000 lines. A failed read also ends here, since redovi() then
    // returns an empty list.
    if (glave.size() != size_t(Porudzbi) || linije.size() != size_t(Porudzbi * Stavki))
        return neuspeh("invoices written", QStringLiteral("%1 heads, %2 lines").arg(glave.size()).arg(linije.size()));
    std::vector<double> osnovaZid, osnovaCpu;
    // The position in the lines carries over from one head to the next. The inner loop stops at
    // the first line with another Broj, which is where the next head picks up: with 20 lines each,
    // the first head takes indexes 0 to 19 and the second starts at 20.
    size_t l = 0;
    for (const QVariantList& h : glave) {
        bench::Stopwatch t;
        ado::Transaction tx(g);
        bool ok = g.execute(QStringLiteral("INSERT INTO Racun0 (Broj, Dokument, Datum, Partner, Valuta, Dana, Putnik, "
                                           "Objekat, TipkPDV, TipuPDV, Operater, SaPorezom, TekstPre, Promena, OrderID) "
                                           "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                            h);
        for (; ok && l < linije.size() && linije[l].first() == h.first(); ++l)
            ok = g.execute(QStringLiteral("INSERT INTO Racun (Broj, RedBroj, Sifra, Kolicina, Cena, Rabat, Iznos, Tarifa, "
                                          "Porez, Stopa) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                           linije[l]);
        // The commit is tried only after all the inserts went in, and the lap is taken after it,
        // so its cost counts in the baseline.
        if (!ok || !tx.commit())
            return neuspeh("bare insert", g.lastErrorText());
        const bench::Lap lap = t.lap();
        osnovaZid.push_back(lap.wallMs());
        osnovaCpu.push_back(lap.cpuMs());
    }

    std::printf("%s: %d orders of %d lines invoiced in %.0f ms\n", sufiks.empty() ? "SQLite" : "PostgreSQL", Porudzbi,
                Stavki, sve.wallMs());
    // The figures are medians per invoice, so a few slow ones do not shift them; the total in sve
    // goes only into the printed line.
    const double po = medijana(zid), poCpu = medijana(cpu);
    const double osnova = medijana(osnovaZid), osnovaPoCpu = medijana(osnovaCpu);
    bench::figure("presale_faktura_ms" + sufiks, po, "ms", 3);
    bench::figure("presale_faktura_cpu_ms" + sufiks, poCpu, "ms", 3);
    bench::figure("presale_faktura_baseline_ms" + sufiks, osnova, "ms", 3);
    bench::figure("presale_faktura_baseline_cpu_ms" + sufiks, osnovaPoCpu, "ms", 3);
    bench::ratio("presale_faktura" + sufiks, po, osnova);
    bench::ratio("presale_faktura_cpu" + sufiks, poCpu, osnovaPoCpu);
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    // The first dialect that fails ends the program, so PostgreSQL is not tried after a failure on
    // SQLite.
    if (!meri(1, ""))
        return 1;
    if (!meri(3, "_pg"))
        return 1;
    return 0;
}
