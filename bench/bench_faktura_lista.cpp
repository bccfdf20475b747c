// The invoice form's list of all documents (mode 4, "&5. Prikaz Svih Faktura": the
// list of the form's type without a limit) on 100,000 seeded heads of 500
// customers:
//   invoice_list_first_rows_ms  until the first rows stand in the list
//                               (the form is usable from then; goal < 500 ms);
//   invoice_list_all_ms         until the whole list has arrived;
//   invoice_list_baseline_ms    a plain forward-only read of the same rows
//                               (goal: the whole list within 3x of it).
// Showing one invoice as the form does when it moves onto it, over
// 1,000,000 lines of 50,000 invoices of 20 lines each:
//   invoice_show_median_ms      the lines with their items and stock at the
//                               invoice's location, and the totals
//                               (goal < 30 ms).
// SQLite always, PostgreSQL too when VRK_TEST_PG names a server (figures
// with the suffix _pg).

#include "BenchFigures.h"
#include "db/Ddl.h"
#include "db/template/WorkingTemplate.h"
#include "invoicing/documents/FakturaTabele.h"
#include "invoicing/engine/Faktura.h"
#include "platform/ado/Connection.h"
#include "platform/ado/DriverAccess.h"
#include "platform/ado/Recordset.h"
#include "testsupport/TestDatabase.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QEventLoop>
#include <QtCore/QRandomGenerator>
#include <QtSql/QSqlQuery>
#include <QtSql/QSqlRecord>
#include <algorithm>
#include <cstdio>
#include <vector>

using namespace vrk;

namespace {

// Times two reads of the invoice form on a seeded test database: the list of heads, and the lines
// and totals of one invoice. For each dialect, main seeds the heads, times the list in meri, then
// seeds articles, stock and lines and times single invoices in meriPrikaz. Both seeding steps
// create the tables they need before they open a transaction, and commit at the end, so the
// measurements read committed rows. The generators have fixed seeds, which keeps figures from
// different runs comparable. A seeding failure ends the program with 1, while a database that
// cannot be created is skipped.
constexpr int Glava = 100000;
constexpr int Kupaca = 500;

// Seeded: every run lists the same heads.
bool napuni(ado::Connection& c)
{
    for (const db::TableDef& t : db::workingTemplateTables())
        if ((t.name() == QLatin1String("Racun0") || t.name() == QLatin1String("Partneri"))
            && !db::createTableIfMissing(c, t))
            return false;
    // One transaction holds all the inserts; committing 100,000 heads one by one would make
    // seeding far slower. An early return leaves before the commit.
    ado::Transaction tx(c);
    // The values depend on the order of the draws as well as on the seed: one more bounded() call
    // in the loop changes everything drawn after it.
    QRandomGenerator g(20241);
    // Customer codes are padded to four digits, 1 giving "0001" and 500 giving "0500". The heads
    // below build their Partner the same way, so each one names a customer that exists.
    for (int i = 1; i <= Kupaca; ++i)
        if (!c.execute(QStringLiteral("INSERT INTO Partneri (Partner, NazivFirme, PIB) VALUES (?, ?, ?)"),
                       {QStringLiteral("%1").arg(i, 4, 10, QLatin1Char('0')), QStringLiteral("Kupac %1").arg(i),
                        QString::number(2000000 + i)}))
            return false;
    // 225 stands in three of the seven places, so about 43,000 of the 100,000 heads get the type
    // that meri asks the list for. The others are rows the query has to pass over.
    static const int vrste[] = {225, 225, 225, 231, 234, 224, 222};
    QSqlQuery q(vrk::ado::detail::DriverAccess::database(c));
    q.prepare(QStringLiteral("INSERT INTO Racun0 (Broj, Dokument, Promena, Datum, Partner, Objekat, Iznos, Opis) "
                             "VALUES (?, ?, ?, ?, ?, ?, ?, ?)"));
    // The statement is prepared once and bound again for each head. Binding is by position, so the
    // calls must keep the order of the column list.
    for (int i = 1; i <= Glava; ++i) {
        q.addBindValue(i);
        q.addBindValue(QStringLiteral("F%1").arg(i, 7, 10, QLatin1Char('0')));
        q.addBindValue(vrste[g.bounded(7)]);
        // bounded(366) gives 0 to 365, which covers 2024, a leap year, from 1 January to 31
        // December.
        q.addBindValue(c.toDbValue(QDate(2024, 1, 1).addDays(g.bounded(366))));
        q.addBindValue(QStringLiteral("%1").arg(1 + g.bounded(Kupaca), 4, 10, QLatin1Char('0')));
        q.addBindValue(QStringLiteral("0%1").arg(1 + g.bounded(3)));
        // Whole hundredths divided by 100 give amounts from 0.00 to 99999.99.
        q.addBindValue(double(g.bounded(10000000)) / 100.0);
        q.addBindValue(QStringLiteral("račun %1").arg(i));
        if (!q.exec())
            return false;
    }
    return tx.commit();
}

// The plain read comes first and the recordset second, over the same query text. The list may
// therefore find pages already cached by the baseline; swapping the two would shift the ratio.
void meri(ado::Connection& c, const std::string& sufiks)
{
    const invoicing::UpitListe u =
        invoicing::UpitListeFaktura(4, QStringLiteral("Racun"), 225, 0, QDate(), QString(), {}, c.dialect() == ado::Dialect::Postgres ? 3 : 1);

    bench::Stopwatch t;
    // Counts the values that are not null. Asking for every value makes the baseline pay for
    // fetching each column, not just for stepping through the rows.
    qint64 procitano = 0;
    {
        QSqlQuery q(vrk::ado::detail::DriverAccess::database(c));
        // Has to be set before exec(); it lets the driver drop rows already passed instead of
        // keeping them for moving back.
        q.setForwardOnly(true);
        q.exec(u.tekst);
        const int kolona = q.record().count();
        while (q.next())
            for (int k = 0; k < kolona; ++k)
                procitano += q.value(k).isNull() ? 0 : 1;
    }
    const bench::Lap osnova = t.lap();

    ado::Recordset rs;
    bench::Lap prvi, svi;
    bool imaPrve = false;
    QEventLoop petlja;
    // The handlers are connected before openAsync so that no signal is missed. rowsInserted can
    // come many times, and imaPrve keeps the time of the first one that finds rows.
    QObject::connect(&rs, &ado::Recordset::rowsInserted, [&] {
        if (!imaPrve && rs.recordCount() > 0) {
            prvi = t.lap();
            imaPrve = true;
        }
    });
    QObject::connect(&rs, &ado::Recordset::fetchComplete, [&] {
        svi = t.lap();
        petlja.quit();
    });
    // The slice is the invoicing code's own constant, so a change made there shows in these
    // figures.
    rs.setFetchSlice(invoicing::kVremeDelaListe);
    // Leaves the baseline and the connecting of the handlers out of the list's time.
    t.restart();
    if (!rs.openAsync(u.tekst, c, ado::LockType::Optimistic)) {
        std::printf("list failed: %s\n", qPrintable(c.lastErrorText()));
        return;
    }
    // The rows arrive while this loop runs, and it ends when the fetchComplete handler calls
    // quit().
    petlja.exec();
    // With an empty list no first rows are ever seen, so the time of completion stands for both
    // figures.
    if (!imaPrve)
        prvi = svi;
    std::printf("%s: %lld heads listed, %lld values read plainly\n", sufiks.empty() ? "SQLite" : "PostgreSQL",
                static_cast<long long>(rs.recordCount()), static_cast<long long>(procitano));
    bench::figure("invoice_list_first_rows_ms" + sufiks, prvi.wallMs(), "ms");
    bench::figure("invoice_list_first_rows_cpu_ms" + sufiks, prvi.cpuMs(), "ms");
    bench::figure("invoice_list_all_ms" + sufiks, svi.wallMs(), "ms");
    bench::figure("invoice_list_all_cpu_ms" + sufiks, svi.cpuMs(), "ms");
    bench::figure("invoice_list_baseline_ms" + sufiks, osnova.wallMs(), "ms");
    bench::figure("invoice_list_baseline_cpu_ms" + sufiks, osnova.cpuMs(), "ms");
    bench::ratio("invoice_list_all" + sufiks, svi.wallMs(), osnova.wallMs());
}

constexpr int Racuna = 50000;
constexpr int Redova = 20;
constexpr int Artikala = 5000;

// 1,000,000 lines written by the database itself from a counter.
bool napuniStavke(ado::Connection& c)
{
    for (const db::TableDef& t : db::workingTemplateTables())
        if ((t.name() == QLatin1String("Racun") || t.name() == QLatin1String("Artikli")
             || t.name() == QLatin1String("Stanje"))
            && !db::createTableIfMissing(c, t))
            return false;
    ado::Transaction tx(c);
    // The counter yields i from 1 up to and including the number put in for %1. That number is
    // filled in before the pieces are joined, so the placeholders of the SELECT part are filled
    // separately.
    const QString brojac = QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %1) ");
    return c.execute(QStringLiteral("INSERT INTO Artikli (Sifra, Artikal, NazivArtikla, Tarifa, Cena, NabCena, FakCena) ")
                         + brojac.arg(Artikala)
                         + QStringLiteral("SELECT i, 'A' || i, 'Artikal ' || i, 'P1', 10, 5, 5 FROM n"))
           && c.execute(QStringLiteral("INSERT INTO Stanje (Objekat, Sifra, Zalihe, Rezervacija, Cena) ")
                            + brojac.arg(Artikala) + QStringLiteral("SELECT '01', i, 100, 0, 10 FROM n WHERE i % 3 <> 0"))
           && c.execute(QStringLiteral("INSERT INTO Racun (Broj, RedBroj, Sifra, Kolicina, Cena, Rabat, Stopa, Porez, "
                                       "Iznos, Tarifa) ")
                            + brojac.arg(Racuna * Redova)
                            + QStringLiteral("SELECT (i - 1) / %1 + 1, (i - 1) % %1 + 1, (i * 7) % %2 + 1, 2, 10, i % 3, "
                                             "21, 1, 20, 'P1' FROM n")
                                  .arg(Redova)
                                  .arg(Artikala))
           && tx.commit();
}

void meriPrikaz(ado::Connection& c, const std::string& sufiks)
{
    const QString upit = invoicing::UpitStavkiFakture(QStringLiteral("Racun")) + QStringLiteral(" ORDER BY t0.RedBroj");
    ado::Recordset stavke;
    invoicing::Faktura faktura;
    // The engine gets the addresses of the connection and of the recordset. The loop closes and
    // reopens that same object, so the address stays valid for all the moves.
    faktura.Ini(nullptr, &c, nullptr, &stavke, QStringLiteral("Racun"));
    QRandomGenerator g(20242);
    std::vector<double> zid, cpu;
    qint64 redova = 0;
    for (int k = 0; k < 60; ++k) {
        qint32 broj = 1 + qint32(g.bounded(Racuna));
        bench::Stopwatch t;
        stavke.close();
        // The values are bound in this order, location first and invoice second. "01" is the
        // location napuniStavke gave stock to.
        if (!stavke.open(upit, c, ado::CursorType::Static, ado::LockType::Optimistic, {QStringLiteral("01"), broj})) {
            std::printf("lines failed: %s\n", qPrintable(c.lastErrorText()));
            break;
        }
        const auto zbir = faktura.ZbirFakt(broj);
        // The lap is taken after the totals and before any checking or printing, so it covers
        // closing the old lines, opening the new ones and the totals.
        const bench::Lap l = t.lap();
        redova += stavke.recordCount();
        if (!zbir)
            std::printf("totals failed for %d\n", broj);
        // The first moves warm the caches, as a form that has shown its list has.
        if (k >= 10) {
            zid.push_back(l.wallMs());
            cpu.push_back(l.cpuMs());
        }
    }
    faktura.Ini(nullptr, nullptr, nullptr, nullptr, QStringLiteral("Racun"));
    // If opening failed within the first ten moves nothing was timed, and medijana must not get an
    // empty vector.
    if (zid.empty())
        return;
    // nth_element puts the middle value in place without a full sort, but reorders the vector. For
    // 50 timed moves it takes index 25, the upper of the two middle values.
    auto medijana = [](std::vector<double>& v) {
        std::nth_element(v.begin(), v.begin() + v.size() / 2, v.end());
        return v[v.size() / 2];
    };
    std::printf("%s: %lld lines shown in %zu timed moves\n", sufiks.empty() ? "SQLite" : "PostgreSQL",
                static_cast<long long>(redova), zid.size());
    bench::figure("invoice_show_median_ms" + sufiks, medijana(zid), "ms");
    bench::figure("invoice_show_median_cpu_ms" + sufiks, medijana(cpu), "ms");
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    // 1 is SQLite and 3 PostgreSQL. Both measurements of a dialect share one database, which lives
    // until the end of the pass.
    for (int dialekt : {1, 3}) {
        auto baza = test::TestDatabase::create(dialekt);
        if (!baza) {
            std::printf("PostgreSQL: VRK_TEST_PG is not set, skipped\n");
            continue;
        }
        if (!napuni(baza->connection())) {
            std::printf("seeding failed: %s\n", qPrintable(baza->connection().lastErrorText()));
            return 1;
        }
        meri(baza->connection(), dialekt == 3 ? "_pg" : "");
        if (!napuniStavke(baza->connection())) {
            std::printf("seeding lines failed: %s\n", qPrintable(baza->connection().lastErrorText()));
            return 1;
        }
        meriPrikaz(baza->connection(), dialekt == 3 ? "_pg" : "");
    }
    return 0;
}
