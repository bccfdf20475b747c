// Saving a 200-line invoice in one batch and computing its totals, median
// of 20 runs on SQLite and, when VRK_TEST_PG names a server, on PostgreSQL.
// Lines from a seeded generator: rates 21/15/7/0, mixed discounts.
//   invoice_save_200_ms       the batch save of the lines and their totals (goal: under 100 ms, SQLite)
//   invoice_totals_200_ms     ZbirFakt of the saved invoice (goal: under 10 ms)
//   baseline_select_200_ms    a plain select of the same lines, for comparison
// PostgreSQL figures carry the suffix "_pg".  Beside each its processor
// time, and the save and the totals as ratios to the plain select (see
// BenchFigures.h).

#include "BenchFigures.h"
#include "core/session/AppState.h"
#include "db/RunState.h"
#include "db/template/WorkingTemplate.h"
#include "invoicing/engine/Faktura.h"
#include "platform/ado/Connection.h"
#include "platform/ado/Recordset.h"
#include "testsupport/ScriptedMessageService.h"
#include "testsupport/TestDatabase.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtCore/QTemporaryDir>
#include <QtSql/QSqlQuery>
#include <algorithm>
#include <cstdio>
#include <random>

using namespace vrk;

namespace {

constexpr quint32 Seed = 1339;
constexpr int Lines = 200;
constexpr int Runs = 20;

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : (v[(v.size() - 1) / 2] + v[v.size() / 2]) / 2;
}

bool run(int dialect, const char* name)
{
    auto db = test::TestDatabase::create(dialect);
    if (!db) {
        std::printf("%s: not available, skipped\n", name);
        return true;
    }
    ado::Connection& con = db->connection();
    db::runState().conBaza = &con;
    db::runState().KonekcijaBaze = db->spec();
    db::runState().TipBaze = dialect;
    QString why;
    if (!db::createWorkingDatabase(con, &why)) {
        std::fprintf(stderr, "%s fixture: %s\n", name, qPrintable(why));
        return false;
    }
    std::mt19937 gen(Seed);
    std::uniform_int_distribution<int> cents(100, 100000);
    std::uniform_int_distribution<int> qty(1, 50);
    std::uniform_int_distribution<int> pct(0, 15);
    const double stope[] = {21, 15, 7, 0};

    invoicing::Faktura faktura;
    faktura.Ini(nullptr, &con, nullptr, nullptr, QStringLiteral("Racun"));
    std::vector<double> save, totals, base, saveCpu, totalsCpu, baseCpu;
    bool ok = true;
    for (int r = 1; r <= Runs && ok; ++r) {
        ok = con.execute(QStringLiteral("INSERT INTO Racun0 (Broj, Dokument, Promena, Datum, Objekat) VALUES (?, ?, 225, "
                                        "'2024-06-01', '01')"),
                         {r, QStringLiteral("B-%1").arg(r)});
        ado::Recordset rs;
        ok = ok && rs.open(QStringLiteral("SELECT * FROM Racun WHERE 0 = 1"), con, ado::CursorType::Static,
                           ado::LockType::BatchOptimistic);
        bench::Stopwatch t;
        for (int i = 1; i <= Lines && ok; ++i) {
            const Money cena = Money::fromUnits(qint64(cents(gen)) * 100);
            const double kol = qty(gen);
            ok = rs.addNew() && rs.setValue(QStringLiteral("Broj"), r) && rs.setValue(QStringLiteral("RedBroj"), i)
                 && rs.setValue(QStringLiteral("Sifra"), i) && rs.setValue(QStringLiteral("Kolicina"), kol)
                 && rs.setValue(QStringLiteral("Cena"), QVariant::fromValue(cena))
                 && rs.setValue(QStringLiteral("Rabat"), pct(gen) / 2.0)
                 && rs.setValue(QStringLiteral("Stopa"), stope[i % 4]) && rs.setValue(QStringLiteral("Porez"), 1)
                 && rs.setValue(QStringLiteral("Iznos"), QVariant::fromValue(Money::fromDouble(kol).multipliedBy(cena)));
        }
        ok = ok && rs.updateBatch();
        bench::Lap l = t.lap();
        save.push_back(l.wallMs());
        saveCpu.push_back(l.cpuMs());
        t.restart();
        qint32 broj = r;
        ok = ok && faktura.ZbirFakt(broj).has_value();
        l = t.lap();
        totals.push_back(l.wallMs());
        totalsCpu.push_back(l.cpuMs());
        t.restart();
        QSqlQuery q;
        ok = ok && con.select(q, QStringLiteral("SELECT Kolicina, Cena, Rabat, Stopa, Porez FROM Racun WHERE Broj = ?"), {r});
        while (ok && q.next()) {
        }
        l = t.lap();
        base.push_back(l.wallMs());
        baseCpu.push_back(l.cpuMs());
    }
    faktura.Ini(nullptr, nullptr, nullptr, nullptr, QStringLiteral("Racun"));
    if (!ok) {
        std::fprintf(stderr, "%s: %s\n", name, qPrintable(con.lastErrorText()));
        return false;
    }
    std::printf("%s: %d lines saved in one batch, median of %d runs: save %.2f ms, totals %.2f ms (plain select %.2f ms)\n",
                name, Lines, Runs, median(save), median(totals), median(base));
    // The save figure is the save with its totals, as the form does both.
    const char* pg = dialect == 3 ? "_pg" : "";
    std::printf("figure invoice_save_200_ms%s %.2f ms\n", pg, median(save) + median(totals));
    std::printf("figure invoice_totals_200_ms%s %.2f ms\n", pg, median(totals));
    std::printf("figure baseline_select_200_ms%s %.2f ms\n", pg, median(base));
    // On PostgreSQL the server's share is not in the processor time.
    const std::string p = pg;
    bench::figure("invoice_save_200_cpu_ms" + p, median(saveCpu) + median(totalsCpu), "ms");
    bench::figure("invoice_totals_200_cpu_ms" + p, median(totalsCpu), "ms");
    bench::figure("baseline_select_200_cpu_ms" + p, median(baseCpu), "ms");
    bench::ratio("invoice_save_200_ratio" + p, median(save) + median(totals), median(base));
    bench::ratio("invoice_totals_200_ratio" + p, median(totals), median(base));
    db::runState() = db::RunState{};
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir home;
    qputenv("XDG_DATA_HOME", home.filePath(QStringLiteral("data")).toLocal8Bit());
    qputenv("XDG_CONFIG_HOME", home.filePath(QStringLiteral("config")).toLocal8Bit());
    QDir().mkpath(home.filePath(QStringLiteral("data/vrk")));
    db::runState().PutBaze = home.filePath(QStringLiteral("data/vrk"));
    db::runState().ProgramFolder = home.path();
    app::appState().Godina = QStringLiteral("2024");
    test::ScriptedMessageService messages;
    const bool ok = run(1, "SQLite") && run(3, "PostgreSQL");
    return ok ? 0 : 1;
}
