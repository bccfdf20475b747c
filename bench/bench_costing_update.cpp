// Rewriting every line of a 1,000-line retail costing (UpdateAll with all
// lines) on SQLite, lines from a seeded generator; goal: under 5 ms a line.
//   costing_update_ms_per_line   the whole rewrite over the number of lines;
//   baseline_update_ms_per_line  one plain UPDATE of the same lines, for comparison.
// Each with its processor time, and the rewrite as a ratio to the plain
// UPDATE (costing_update_ratio; see BenchFigures.h).

#include "BenchFigures.h"
#include "costing/engine/Kalkulacija.h"
#include "core/session/AppState.h"
#include "core/settings/IniVrednost.h"
#include "core/settings/Opcije.h"
#include "db/RunState.h"
#include "db/StrukturaBaze.h"
#include "db/template/WorkingTemplate.h"
#include "master/items/clsArtikal.h"
#include "platform/ado/Connection.h"
#include "platform/ado/Recordset.h"
#include "testsupport/ScriptedMessageService.h"
#include "testsupport/TestDatabase.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtCore/QTemporaryDir>
#include <cstdio>
#include <random>

using namespace vrk;

namespace {

constexpr quint32 Seed = 1101;
// Serves as the divisor of the per-line figures and as the number of written lines main expects.
constexpr int Lines = 1000;

// Builds costing 1 with its articles and rates. main later sets the same type 101, object '01',
// number and date on the costing object, so the two places must change together.
bool fill(ado::Connection& con, QString* why)
{
    auto run = [&](const QString& sql, const QVariantList& v = {}) {
        if (con.execute(sql, v))
            return true;
        *why = sql + QStringLiteral(": ") + con.lastErrorText();
        return false;
    };
    // The table of dated rates is created here from its own definition, in the dialect of the
    // connection, because the TarifeStope inserts below need it.
    for (const QString& sql : db::StrukturaBaze::tarifeStopeTable().createStatements(con.dialect()))
        if (!run(sql))
            return false;
    if (!run(QStringLiteral("INSERT INTO Objekat (Objekat, Naziv, Tip, TipCene, Kartice) VALUES ('01', 'Magacin', 2, 0, 1)"))
        || !run(QStringLiteral("INSERT INTO Tarife (Tarifa, NazivTarife, ZbirnaStopa, Republicki, Fazni) "
                               "VALUES ('P1', 'Opsta', 21, 21, 0)"))
        || !run(QStringLiteral("INSERT INTO Tarife (Tarifa, NazivTarife, ZbirnaStopa, Republicki, Fazni) "
                               "VALUES ('P2', 'Niza', 7, 7, 0)"))
        || !run(QStringLiteral("INSERT INTO TarifeStope (Tarifa, Stopa, DatumOd) VALUES ('P1', 21, '2000-01-01 00:00:00')"))
        || !run(QStringLiteral("INSERT INTO TarifeStope (Tarifa, Stopa, DatumOd) VALUES ('P2', 7, '2000-01-01 00:00:00')"))
        || !run(QStringLiteral("INSERT INTO KalkMP0 (Broj, Promena, Dokument, Datum, Objekat) "
                               "VALUES (1, 101, 'K-1', '2024-06-01', '01')")))
        return false;
    std::mt19937 gen(Seed);
    std::uniform_int_distribution<int> cents(100, 100000);
    std::uniform_int_distribution<int> qty(1, 500);
    std::uniform_int_distribution<int> pct(0, 20);
    // Articles and lines go in as one transaction, which spares SQLite 2,000 separate commits.
    ado::Transaction t(con);
    // One article per line: a costing holds each once.
    for (int i = 1; i <= Lines; ++i)
        if (!run(QStringLiteral("INSERT INTO Artikli (Sifra, Artikal, NazivArtikla, Jm, Tarifa, Cena) VALUES (?, ?, ?, 'KOM', ?, 1)"),
                 {i, QStringLiteral("%1").arg(i, 6, 10, QLatin1Char('0')), QStringLiteral("Artikal %1").arg(i),
                  i % 3 == 0 ? QStringLiteral("P2") : QStringLiteral("P1")}))
            return false;
    // Line i refers to article i and picks its tariff by the same rule as the article loop, so the
    // two agree: every third one is P2, 333 of the 1,000.
    for (int i = 1; i <= Lines; ++i) {
        const double fc = cents(gen) / 100.0;
        // Cost is given as a percentage from 0 to 5 in quarter steps, and the price is 1.4 times
        // the invoice price, so 100 becomes 140. NabCena and MarzaPr start at zero. NCena is left
        // out of the column list on purpose of the check in main, which counts the lines where it
        // is no longer null.
        if (!run(QStringLiteral("INSERT INTO KalkMP (Broj, RedBroj, Sifra, Tarifa, StopaPDV, Kolicina, FakCena, Rabat, "
                                "ZavTrosakPr, Cena, Taksa, Komada, Gramaza, PrCenaKom, NabCena, MarzaPr, Knjizeno) "
                                "VALUES (1, ?, ?, ?, 21, ?, ?, ?, ?, ?, 0, 0, 0, 0, 0, 0, 0)"),
                 {i, i, i % 3 == 0 ? QStringLiteral("P2") : QStringLiteral("P1"), qty(gen), fc,
                  pct(gen), pct(gen) / 4.0, fc * 1.4}))
            return false;
    }
    return t.commit();
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir home;
    qputenv("XDG_DATA_HOME", home.filePath(QStringLiteral("data")).toLocal8Bit());
    qputenv("XDG_CONFIG_HOME", home.filePath(QStringLiteral("config")).toLocal8Bit());
    QDir().mkpath(home.filePath(QStringLiteral("data/vrk")));
    test::ScriptedMessageService messages;

    auto db = test::TestDatabase::create(1);
    if (!db)
        return 1;
    ado::Connection& con = db->connection();
    db::runState().conBaza = &con;
    db::runState().conSisBaza = &con;
    db::runState().KonekcijaBaze = db->spec();
    db::runState().PutBaze = home.filePath(QStringLiteral("data/vrk"));
    db::runState().ProgramFolder = home.path();
    app::appState().Godina = QStringLiteral("2024");
    app::appState().SifraFirme = QStringLiteral("B1");
    app::opcije().FormatNabCena = app::opcije().FormatPrCena = app::opcije().FormatMPCena = QStringLiteral("#,##0.00");
    QString why;
    if (!db::createWorkingDatabase(con, &why) || !fill(con, &why)) {
        std::fprintf(stderr, "fixture: %s\n", qPrintable(why));
        return 1;
    }

    bench::Stopwatch t;
    {
        // The rollback matters to the result: if the plain UPDATE stayed, NCena would be filled in
        // already and the count after UpdateAll would prove nothing. The baseline therefore covers
        // the statement and its rollback, but no commit.
        ado::Transaction tr(con);
        // Without a baseline the ratios mean nothing, so a failure here ends the process at once.
        if (!con.execute(QStringLiteral("UPDATE KalkMP SET NCena = NabCena + 1 WHERE Broj = 1")))
            qFatal("statement failed at %s:%d", __FILE__, __LINE__);
        tr.rollback();
    }
    const bench::Lap osnova = t.lap();
    const double baseline = osnova.wallMs();

    // The object is created and set up before the stopwatch restarts, so only UpdateAll is timed.
    auto k = costing::Kalkulacija::napravi();
    if (!k)
        return 1;
    k->setTip(101);
    k->conKalk = &con;
    k->setObjekat(QStringLiteral("01"));
    k->setBroj(1);
    k->setDatum(QDate(2024, 6, 1));
    t.restart();
    const bool ok = k->UpdateAll(true);
    const bench::Lap prepis = t.lap();
    const double ms = prepis.wallMs();
    // Counts what is really in the table, so a rewrite that returns true but misses lines still
    // fails the run.
    const int zapisano = con.scalar(QStringLiteral("SELECT COUNT(*) FROM KalkMP WHERE NCena IS NOT NULL")).toInt();
    std::printf("UpdateAll(true) on %d lines: %s, %d lines written, %.1f ms (plain UPDATE %.1f ms)\n", Lines,
                ok ? "ok" : "FAILED", zapisano, ms, baseline);
    // A rewrite of 3,000 ms prints as 3.000 ms a line. The baseline gets a fourth decimal because
    // it is far smaller: 2 ms in all is 0.0020 a line.
    std::printf("figure costing_update_ms_per_line %.3f ms\n", ms / Lines);
    std::printf("figure baseline_update_ms_per_line %.4f ms\n", baseline / Lines);
    bench::figure("costing_update_cpu_ms_per_line", prepis.cpuMs() / Lines, "ms", 3);
    bench::figure("baseline_update_cpu_ms_per_line", osnova.cpuMs() / Lines, "ms", 4);
    // The ratios use the whole times, since dividing both by the same number of lines would change
    // nothing.
    bench::ratio("costing_update_ratio", prepis.wallS, osnova.wallS);
    bench::ratio("costing_update_cpu_ratio", prepis.cpuS, osnova.cpuS);
    // The costing is released before the shared item object, and the run state drops its pointers
    // while db is still alive.
    k.reset();
    master::oslobodiCArtikal();
    db::runState() = db::RunState{};
    // Succeeds only if UpdateAll reported success and every line was written; the 5 ms goal is not
    // tested here.
    return ok && zapisano == Lines ? 0 : 1;
}
