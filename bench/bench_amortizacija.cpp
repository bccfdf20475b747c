// The accounting depreciation of a year over a register of 50,000 seeded
// assets with 600,000 earlier depreciation lines (twelve monthly documents
// of the year before), each against a bare statement of the same run:
//   amort_godina_ms, _cpu_ms, _ratio     the year's calculation with the
//       window's reader, against the bare query of the assets with their
//       line sums (goal: at most 3);
//   amort_knjizenje_ms, _cpu_ms, _ratio  the posting into the history
//       (document, lines, register) right after the window's calculation
//       of the same period, as the user posts what the window shows,
//       against the bare insert of its lines (goal: at most 3).  The bare
//       insert is measured before the calculation, so that the posting
//       finds the calculation current.
// SQLite always, PostgreSQL too when VRK_TEST_PG names a server (figures
// with the suffix _pg).

#include "AmortizacijaPorezMerenje.h"
#include "BenchFigures.h"
#include "Punjac.h"
#include "assets/depreciation/OSAmortKnjizenje.h"
#include "assets/depreciation/OSAmortizacija.h"
#include "core/session/AppState.h"
#include "db/RunState.h"
#include "db/template/WorkingTemplate.h"
#include "platform/ado/Connection.h"
#include "testsupport/ScriptedMessageService.h"
#include "testsupport/TestDatabase.h"

#include <QtCore/QCoreApplication>
#include <QtSql/QSqlQuery>
#include <QtSql/QSqlRecord>
#include <cstdio>

using namespace vrk;

namespace {

// One line per asset and month: 50,000 times 12 gives the 600,000 lines of history.
constexpr int Sredstava = 50000;
constexpr int Meseci = 12;

// Padded to six digits, so ordering by InvBroj as text is also ordering by number, and the tax
// fill can cast it back to the integer.
QString inv(int i) { return QStringLiteral("%1").arg(i, 6, 10, QLatin1Char('0')); }

// Seeded through the asset's number: every run books the same amounts.
bool napuni(ado::Connection& c)
{
    QString why;
    // The tables are made before the transaction opens; only the rows are filled inside it.
    if (!db::createWorkingDatabase(c, &why)) {
        std::printf("template: %s\n", qPrintable(why));
        return false;
    }
    ado::Transaction tx(c);
    bench::Punjac osn(c, QStringLiteral("INSERT INTO Osn (InvBroj, Naziv, Kolicina, NabCena, NabavnaVr, OtpisanaVr, Datum, "
                                        "DatumAktiviranja, VijekGodina, Konto, KontoOtpis, Objekat) VALUES "),
                      12);
    bench::Punjac dok(c, QStringLiteral("INSERT INTO OsDok (Broj, Promena, Dokument, Datum) VALUES "), 4);
    bench::Punjac promet(c, QStringLiteral("INSERT INTO OSPromet (Broj, RedBroj, InvBroj, Promena, Datum, Iznos, "
                                           "OtpisanaVr, OtpisanaVr1) VALUES "),
                         8);
    bool ok = true;
    // Documents 1 to 12, each dated the last day of its month: the first of the next month less
    // one day, so February gives 28 February 2023.
    for (int m = 1; ok && m <= Meseci; ++m)
        ok = dok.dodaj({m, 101, QStringLiteral("AMG2023%1").arg(m, 2, 10, QLatin1Char('0')), QDate(2023, m, 1).addMonths(1).addDays(-1)});
    // Prices run from 1200 to 10199 and depend on i alone, so the register and the history lines
    // can work them out separately and still agree.
    auto cena = [](int i) { return 1200 + (i * 37) % 9000; };
    for (int i = 1; ok && i <= Sredstava; ++i) {
        // Lives run from 2 to 10 years, so even the shortest has half its months left after 2023
        // and there is still something to depreciate in 2024.
        const int vijek = 2 + i % 9;
        // The month is rounded to the cent first and then multiplied, so the register's OtpisanaVr
        // equals the sum of the asset's twelve lines. Asset 1 costs 1237 over 3 years: 1237 / 36
        // gives 34.36 a month and 412.32 written off.
        const QString mes = QStringLiteral("%1").arg(double(cena(i)) / (vijek * 12), 0, 'f', 2);
        const QString otpisano = QStringLiteral("%1").arg(mes.toDouble() * Meseci, 0, 'f', 2);
        // Activation on 1 January 2023 gives every asset twelve full months in that year, one for
        // each document. Odd and even numbers take different account pairs.
        ok = osn.dodaj({inv(i), QStringLiteral("Sredstvo %1").arg(i), 1, cena(i), cena(i), otpisano, QDate(2022, 12, 1),
                        QDate(2023, 1, 1), vijek, i % 2 ? QStringLiteral("1440") : QStringLiteral("1450"),
                        i % 2 ? QStringLiteral("1449") : QStringLiteral("1459"), QStringLiteral("01")});
    }
    // The twelve documents are fewer than one batch, so none is written until this call. Register
    // and documents are both in place before the first line goes out.
    ok = ok && osn.posalji() && dok.posalji();
    for (int m = 1; ok && m <= Meseci; ++m)
        for (int i = 1; ok && i <= Sredstava; ++i) {
            // Life and monthly amount must follow the same formulas as in the register loop above;
            // if they differ, the lines no longer add up to the written-off value.
            const int vijek = 2 + i % 9;
            const QString mes = QStringLiteral("%1").arg(double(cena(i)) / (vijek * 12), 0, 'f', 2);
            ok = promet.dodaj({m, i, inv(i), 101, QDate(2023, m, 1).addMonths(1).addDays(-1), QStringLiteral("0"), mes,
                               QStringLiteral("0")});
        }
    if (!ok || !promet.posalji()) {
        std::printf("fill: %s\n", qPrintable(c.lastErrorText()));
        return false;
    }
    // ANALYZE comes after the commit and on PostgreSQL only: it refreshes the planner's
    // statistics, which would otherwise not reflect the rows just loaded.
    if (!tx.commit())
        return false;
    return c.dialect() != ado::Dialect::Postgres || c.execute(QStringLiteral("ANALYZE"));
}

// A failed statement is printed but does not stop the run. The row count returned is what lets the
// caller notice that a read came out short.
int procitaj(ado::Connection& c, const QString& sql, const QVariantList& p = {})
{
    QSqlQuery q;
    // Forward only spares the query from caching the rows it has passed, which would add to the
    // time measured.
    q.setForwardOnly(true);
    if (!c.select(q, sql, p))
        std::printf("query failed: %s\n", qPrintable(c.lastErrorText()));
    int n = 0;
    while (q.next()) {
        for (int k = 0; k < q.record().count(); ++k)
            q.value(k);
        ++n;
    }
    return n;
}

// Each of three rounds runs the same four steps, and the best lap of each step is kept. Their
// order matters: the bare insert reads OsObrAm as the calculation before it left it, and the
// posting follows directly on a calculation of the same period.
void meri(test::TestDatabase& baza, const std::string& sufiks)
{
    ado::Connection& c = baza.connection();
    const QDate od(2024, 1, 1), doDatuma(2025, 1, 1);
    bench::Lap osnova = bench::noRun(), godina = bench::noRun(), upis = bench::noRun(), knjizenje = bench::noRun();
    int redova = 0;
    // The working table filled once, for the first bare insert.
    if (QString why; !assets::ObracunajAmortizaciju(c, {od, doDatuma, {}, {}}, &why))
        std::printf("calculation failed: %s\n", qPrintable(why));
    for (int krug = 0; krug < 3; ++krug) {
        {
            // The left join keeps assets without any lines, so the count must come out as the
            // whole register; the check below prints any other number.
            bench::Stopwatch t;
            const int n = procitaj(c, QStringLiteral("SELECT o.*, z.Suma FROM Osn o LEFT JOIN (SELECT InvBroj, "
                                                     "SUM(OtpisanaVr) AS Suma FROM OSPromet WHERE Promena IN (100, 101) "
                                                     "AND Datum >= ? GROUP BY InvBroj) z ON z.InvBroj = o.InvBroj "
                                                     "ORDER BY o.InvBroj"),
                                   {QDate(2023, 1, 1)});
            bench::keepBest(osnova, t.lap());
            if (n != Sredstava)
                std::printf("baseline read %d assets\n", n);
        }
        {
            // The transaction opens before the clock starts and is rolled back after the lap is
            // read, so neither is in the baseline. The rollback also frees document number 900 for
            // the next round and keeps the trial lines out of the history.
            ado::Transaction tx(c);
            bench::Stopwatch t;
            if (!c.execute(QStringLiteral("INSERT INTO OsDok (Broj, Dokument, Datum, Promena) VALUES (900, 'Proba', ?, 100)"),
                      {doDatuma.addDays(-1)}))
                qFatal("statement failed at %s:%d", __FILE__, __LINE__);
            // Numbers the lines in asset order and leaves out assets with no depreciation. The
            // amounts come ready from the working table, so only the writing is measured.
            if (!c.execute(QStringLiteral("INSERT INTO OSPromet (Broj, RedBroj, InvBroj, Promena, Datum, DatumDo, Iznos, "
                                     "OtpisanaVr, OtpisanaVr1) SELECT 900, ROW_NUMBER() OVER (ORDER BY InvBroj), InvBroj, "
                                     "100, ?, ?, 0, Amortizacija, 0 FROM OsObrAm WHERE Amortizacija <> 0"),
                      {doDatuma.addDays(-1), od}))
                qFatal("statement failed at %s:%d", __FILE__, __LINE__);
            bench::keepBest(upis, t.lap());
            tx.rollback();
        }
        {
            // One lap takes in both the calculation and the reading of its rows joined to the
            // register.
            bench::Stopwatch t;
            QString why;
            if (!assets::ObracunajAmortizaciju(c, {od, doDatuma, {}, {}}, &why))
                std::printf("calculation failed: %s\n", qPrintable(why));
            redova = procitaj(c, QStringLiteral("SELECT a.*, o.Naziv, o.KontoOtpis, o.Lokacija, o.Dobavljac FROM OsObrAm a "
                                                "LEFT JOIN Osn o ON a.InvBroj = o.InvBroj ORDER BY a.InvBroj"));
            bench::keepBest(godina, t.lap());
        }
        {
            assets::KnjizenjeAmortizacije k;
            // Has to hold the same period as the calculation just above; change the two together.
            k.obracun = {od, doDatuma, {}, {}};
            k.godina = QStringLiteral("2024");
            k.zameni = true;
            bench::Stopwatch t;
            QString why;
            if (!assets::KnjiziAmortizaciju(c, k, &why))
                std::printf("posting failed: %s\n", qPrintable(why));
            bench::keepBest(knjizenje, t.lap());
        }
    }
    // The posted total is read from the document with the highest number. The trial document 900
    // was rolled back and cannot be picked.
    std::printf("%s: %d assets, %d lines; %d rows calculated, posted %s\n", sufiks.empty() ? "SQLite" : "PostgreSQL",
                Sredstava, Sredstava * Meseci, redova,
                qPrintable(c.scalar(QStringLiteral("SELECT SUM(OtpisanaVr) FROM OSPromet WHERE Broj = "
                                                   "(SELECT MAX(Broj) FROM OsDok)")).toString()));
    // Here the suffix closes the name, as in amort_godina_ms_pg.
    bench::figure("amort_godina_ms" + sufiks, godina.wallMs(), "ms");
    bench::figure("amort_godina_cpu_ms" + sufiks, godina.cpuMs(), "ms");
    bench::figure("amort_godina_baseline_ms" + sufiks, osnova.wallMs(), "ms");
    bench::ratio("amort_godina_ratio" + sufiks, godina.wallMs(), osnova.wallMs());
    bench::figure("amort_knjizenje_ms" + sufiks, knjizenje.wallMs(), "ms");
    bench::figure("amort_knjizenje_cpu_ms" + sufiks, knjizenje.cpuMs(), "ms");
    bench::figure("amort_knjizenje_baseline_ms" + sufiks, upis.wallMs(), "ms");
    bench::ratio("amort_knjizenje_ratio" + sufiks, knjizenje.wallMs(), upis.wallMs());
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    test::ScriptedMessageService poruke;
    // The same year as k.godina and the period in meri; they have to move together.
    app::appState().Godina = QStringLiteral("2024");
    // 1 is SQLite and 3 PostgreSQL. A dialect for which no database can be had is passed over and
    // does not fail the run.
    for (int dialect : {1, 3}) {
        auto baza = test::TestDatabase::create(dialect);
        if (!baza)
            continue;
        if (!napuni(baza->connection()))
            return 1;
        meri(*baza, dialect == 3 ? "_pg" : "");
        // Runs after meri on the same books, because its fill commits tax groups and movements of
        // 2024 that would otherwise be part of what meri measures.
        bench::meriPorezIPregled(baza->connection(), dialect == 3 ? "_pg" : "");
        // Cleared while baza still exists, so the next dialect starts from a default state.
        db::runState() = db::RunState{};
    }
    return 0;
}
