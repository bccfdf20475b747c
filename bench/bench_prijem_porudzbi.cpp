// The receipt of the salesmen's orders and the day's reconciliation, over
// seeded web and presale databases:
//   prijem_ms           the median time per order of receiving 2,000 new
//                       orders of 20 lines each (read, checked, copied in
//                       its transaction, marked on the remote side);
//   prijem_baseline_ms  per order, a bare batched insert of the same heads
//                       and lines in one transaction (goal: within 3x);
//   uporedi_ms          reconciling a day of 20,000 orders that all arrived
//                       (both day views read, each order looked up);
//   uporedi_baseline_ms the two bare view reads of the same statements
//                       (goal: within 2x).
// Each with its processor time and ratio (see BenchFigures.h).  SQLite
// always, PostgreSQL too when VRK_TEST_PG names a server (suffix _pg).
#include "BenchFigures.h"
#include "Punjac.h"
#include "commercial/presale/PrijemPorudzbi.h"
#include "commercial/presale/frmPorudzbaPrs.h"
#include "core/session/modPrs.h"
#include "db/Ddl.h"
#include "db/template/WebTables.h"
#include "platform/ado/Connection.h"
#include "platform/ado/DriverAccess.h"
#include "platform/ado/Recordset.h"
#include "testsupport/ScriptedMessageService.h"
#include "testsupport/TestDatabase.h"

#include <QtCore/QDate>
#include <QtSql/QSqlQuery>
#include <QtSql/QSqlRecord>
#include <QtWidgets/QApplication>
#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

using namespace vrk;

namespace {

constexpr int Porudzbi = 2000;
constexpr int Stavki = 20;
constexpr int DanPorudzbi = 20000;
constexpr int DanStavki = 5;

const QString kBrojac = QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %1) ");

bool tabele(ado::Connection& c, bool web)
{
    for (const db::TableDef& t : web ? db::templates::webTables() : db::templates::presaleTables())
        if (!db::createTableIfMissing(c, t))
            return false;
    return db::templates::kreirajKupciZaDan(c, web);
}

// Seeded orders of centre 2 from 2000001 on, each line's values a function
// of its number: every run makes the same books.
bool napuni(ado::Connection& c, int porudzbi, int stavki, int status, bool poruceno)
{
    ado::Transaction tx(c);
    const bool ok =
        c.execute(QStringLiteral("INSERT INTO Porudzbe0 (OrderID, Dokument, Datum, Valuta, Partner, Putnik, Status) ")
                      + kBrojac.arg(porudzbi)
                      + QStringLiteral("SELECT 2000000 + i, CAST(2000000 + i AS VARCHAR(10)), ?, ?, 'K' || (i % 500), "
                                       "'00' || (i % 7), %1 FROM n")
                            .arg(status),
                  {QDate::currentDate(), QDate::currentDate()})
        && c.execute(QStringLiteral("INSERT INTO Porudzbe (OrderID, Sifra, Kolicina, Poruceno, Cijena, Rabat, RabatEx, "
                                    "Stopa) ")
                     + kBrojac.arg(porudzbi * stavki)
                     + QStringLiteral("SELECT 2000000 + (i - 1) / %1 + 1, (i - 1) % %1 + 1, i % 9 + 1, %2, (i % 997) + 0.25, "
                                      "i % 3 * 5, i % 2, CASE WHEN i % 4 = 0 THEN 7 ELSE 21 END FROM n")
                           .arg(stavki)
                           .arg(poruceno ? QStringLiteral("i % 9 + 1") : QStringLiteral("NULL")));
    // The server plans the views by its statistics of the fresh rows, as a
    // database that has been in use would have them.
    return ok && tx.commit()
           && (c.dialect() != ado::Dialect::Postgres
               || (c.execute(QStringLiteral("ANALYZE Porudzbe0")) && c.execute(QStringLiteral("ANALYZE Porudzbe"))));
}

double medijana(std::vector<double> v)
{
    if (v.empty())
        return 0;
    std::nth_element(v.begin(), v.begin() + v.size() / 2, v.end());
    return v[v.size() / 2];
}

bool neuspeh(const char* sta, const ado::Connection& c)
{
    std::fprintf(stderr, "%s failed: %s\n", sta, qPrintable(c.lastErrorText()));
    return false;
}

bool meri(int dialect, const std::string& sufiks)
{
    std::unique_ptr<test::TestDatabase> prs = test::TestDatabase::create(dialect);
    std::unique_ptr<test::TestDatabase> web = test::TestDatabase::create(dialect);
    std::unique_ptr<test::TestDatabase> gola = test::TestDatabase::create(dialect);
    if (!prs || !web || !gola) {
        std::printf("%s: not available here\n", dialect == 3 ? "PostgreSQL" : "SQLite");
        return true;
    }
    test::ScriptedMessageService poruke;
    if (!tabele(prs->connection(), false) || !tabele(gola->connection(), false))
        return neuspeh("presale tables", prs->connection());
    if (!tabele(web->connection(), true) || !napuni(web->connection(), Porudzbi, Stavki, 1, true))
        return neuspeh("web orders", web->connection());

    // The receipt, timed order by order as its messages come.
    commercial::PrijemPorudzbi prijem(prs->connection(), web->connection(), QStringLiteral("2"));
    std::vector<double> zid, cpu;
    bench::Stopwatch t;
    bench::Stopwatch ukupno;
    prijem.posleZbira = [&] { t.restart(); };
    const bool primljeno = prijem.primi([&](const QString&) {
        const bench::Lap l = t.lap();
        zid.push_back(l.wallMs());
        cpu.push_back(l.cpuMs());
        t.restart();
    });
    const bench::Lap prijemLap = ukupno.lap();
    if (!primljeno || prijem.dodato() != Porudzbi)
        return neuspeh("receipt", prs->connection());

    // The same heads and lines written bare, many to a statement, in one
    // transaction (read beforehand, outside the clock).
    ado::Connection& g = gola->connection();
    std::vector<QVariantList> glaveRedovi, linijeRedovi;
    {
        QSqlQuery z(vrk::ado::detail::DriverAccess::database(web->connection()));
        z.setForwardOnly(true);
        z.exec(QStringLiteral("SELECT OrderID, Datum, Valuta, Partner, SysDatum, Status, Putnik, DatumPorudzbe FROM Porudzbe0"));
        while (z.next())
            glaveRedovi.push_back({z.value(0), z.value(1), z.value(2), z.value(3), z.value(4), z.value(5), z.value(6),
                                   z.value(7), z.value(0).toString()});
        z.exec(QStringLiteral("SELECT OrderID, Sifra, Kolicina, Kolicina, Cijena, Rabat, RabatEx, Stopa FROM Porudzbe"));
        while (z.next())
            linijeRedovi.push_back({z.value(0), z.value(1), z.value(2), z.value(3), z.value(4), z.value(5), z.value(6),
                                    z.value(7)});
    }
    t.restart();
    {
        ado::Transaction tx(g);
        bench::Punjac glave(g, QStringLiteral("INSERT INTO Porudzbe0 (OrderID, Datum, Valuta, Partner, SysDatum, Status, "
                                              "Putnik, DatumPorudzbe, Dokument) VALUES "),
                            9, 100);
        bench::Punjac linije(g, QStringLiteral("INSERT INTO Porudzbe (OrderID, Sifra, Kolicina, Poruceno, Cijena, Rabat, "
                                               "RabatEx, Stopa) VALUES "),
                             8, 100);
        for (const QVariantList& r : glaveRedovi)
            if (!glave.dodaj(r))
                return neuspeh("bare heads", g);
        for (const QVariantList& r : linijeRedovi)
            if (!linije.dodaj(r))
                return neuspeh("bare lines", g);
        if (!glave.posalji() || !linije.posalji() || !tx.commit())
            return neuspeh("bare insert", g);
    }
    const bench::Lap osnova = t.lap();

    // A day of 20,000 orders that all arrived, reconciled.
    for (ado::Connection* c : {&prs->connection(), &web->connection()})
        if (!c->execute(QStringLiteral("DELETE FROM Porudzbe")) || !c->execute(QStringLiteral("DELETE FROM Porudzbe0")))
            return neuspeh("clearing", *c);
    if (!napuni(web->connection(), DanPorudzbi, DanStavki, 2, true)
        || !napuni(prs->connection(), DanPorudzbi, DanStavki, 1, true))
        return neuspeh("day's orders", prs->connection());
    app::WebKonekcija() = web->spec();
    auto* forma = new commercial::frmPorudzbaPrs();
    forma->konekcija = std::make_unique<ado::Connection>();
    if (!forma->konekcija->open(prs->spec()))
        return neuspeh("presale connection", *forma->konekcija);
    forma->centar = QStringLiteral("2");
    const bench::Lap uporedi = bench::best(3, [&] {
        bench::Stopwatch s;
        forma->UporediSaWebBazom();
        return s.lap();
    });
    const qint64 razlika = forma->rsPregled ? forma->rsPregled->recordCount() : -1;
    delete forma;
    const QDate danas = QDate::currentDate();
    qint64 procitano = 0;
    const bench::Lap citanje = bench::best(3, [&] {
        bench::Stopwatch s;
        for (auto [c, pogled] : {std::pair{&web->connection(), "KupciZaDan"}, std::pair{&prs->connection(), "KupciZaDanPoruceno"}}) {
            QSqlQuery q(vrk::ado::detail::DriverAccess::database(*c));
            q.setForwardOnly(true);
            q.prepare(QStringLiteral("SELECT * FROM %1 WHERE Datum = ? AND %2 ORDER BY OrderID")
                          .arg(QLatin1String(pogled), commercial::uslovCentra(QLatin1String(pogled))));
            q.addBindValue(c->toDbValue(danas));
            q.addBindValue(QStringLiteral("2"));
            q.exec();
            const int kolona = q.record().count();
            while (q.next())
                for (int k = 0; k < kolona; ++k)
                    procitano += q.value(k).isNull() ? 0 : 1;
        }
        return s.lap();
    });

    std::printf("%s: %d orders of %d lines received in %.0f ms; %d orders reconciled, %lld rows found wrong, "
                "%lld values read bare\n",
                sufiks.empty() ? "SQLite" : "PostgreSQL", Porudzbi, Stavki, prijemLap.wallMs(), DanPorudzbi,
                static_cast<long long>(razlika), static_cast<long long>(procitano));
    const double po = medijana(zid), poCpu = medijana(cpu);
    const double osnovaPo = osnova.wallMs() / Porudzbi, osnovaPoCpu = osnova.cpuMs() / Porudzbi;
    bench::figure("prijem_ms" + sufiks, po, "ms", 3);
    bench::figure("prijem_cpu_ms" + sufiks, poCpu, "ms", 3);
    bench::figure("prijem_baseline_ms" + sufiks, osnovaPo, "ms", 3);
    bench::figure("prijem_baseline_cpu_ms" + sufiks, osnovaPoCpu, "ms", 3);
    bench::ratio("prijem" + sufiks, po, osnovaPo);
    bench::ratio("prijem_cpu" + sufiks, poCpu, osnovaPoCpu);
    // The whole receipt, its reads of the list, summary and lines included.
    bench::figure("prijem_ukupno_ms" + sufiks, prijemLap.wallMs(), "ms");
    bench::figure("prijem_ukupno_cpu_ms" + sufiks, prijemLap.cpuMs(), "ms");
    bench::ratio("prijem_ukupno" + sufiks, prijemLap.wallMs(), osnova.wallMs());
    bench::figure("uporedi_ms" + sufiks, uporedi.wallMs(), "ms");
    bench::figure("uporedi_cpu_ms" + sufiks, uporedi.cpuMs(), "ms");
    bench::figure("uporedi_baseline_ms" + sufiks, citanje.wallMs(), "ms");
    bench::figure("uporedi_baseline_cpu_ms" + sufiks, citanje.cpuMs(), "ms");
    bench::ratio("uporedi" + sufiks, uporedi.wallMs(), citanje.wallMs());
    bench::ratio("uporedi_cpu" + sufiks, uporedi.cpuMs(), citanje.cpuMs());
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (!meri(1, ""))
        return 1;
    if (!meri(3, "_pg"))
        return 1;
    return 0;
}
