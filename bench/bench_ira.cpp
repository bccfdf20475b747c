// The book of issued invoices with 100,000 rows of one kind spread over a
// year (the seeded generator of the VAT tests), in its window, headless:
//   ira_refresh_ms        a refresh of the window (upgrade check, filter,
//                         the first rows read and shown in the grid, one
//                         turn of the event loop); goal under 500 ms;
//   ira_refresh_full_ms   the same until every row is read (the rest comes
//                         in slices of the event loop while the window
//                         answers);
//   ira_zbir_ms           the footer totals of the whole book (18 sums);
//                         goal under 300 ms;
//   ira_renumeracija_s    renumbering from the menu, both questions answered
//                         Yes, with the refresh after it; goal under 5 s
//                         (ira_renumeracija_engine_s: the engine alone);
//   pdv_obracun_ms        the VAT calculation of the whole year into its
//                         printout; goal under 500 ms.
// Each beside its processor time and a ratio to a plain read or write of the
// same rows measured in the same run (see BenchFigures.h): the refresh
// against a plain read of every row, the totals and the calculation against
// one plain sum, renumbering against one statement rewriting every number.
// PostgreSQL is measured too when VRK_TEST_PG names a server.
//
//   bench_ira [rows]

#include "../src/vat/tests/IraGenerator.h"

#include "BenchFigures.h"
#include "core/session/AppState.h"
#include "core/session/PravaKorisnika.h"
#include "core/settings/Opcije.h"
#include "db/RunState.h"
#include "db/template/WorkingTemplate.h"
#include "platform/ado/Recordset.h"
#include "platform/dialogs/MessageService.h"
#include "reports/window/frmIzvestaji.h"
#include "testsupport/ScriptedMessageService.h"
#include "testsupport/TestDatabase.h"
#include "vat/forms/PDVPrStampa.h"
#include "vat/forms/VatForme.h"
#include "vat/forms/frmK_IRAC.h"
#include "vat/KnjigaIra.h"

#include <QtCore/QTemporaryDir>
#include <QtSql/QSqlQuery>
#include <QtSql/QSqlRecord>
#include <QtWidgets/QApplication>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

using namespace vrk;

namespace {

constexpr quint32 Seed = 83;
constexpr int Tip = 1;

// The median of `n` runs.
bench::Lap median(int n, const std::function<void()>& f)
{
    std::vector<bench::Lap> v;
    for (int i = 0; i < n; ++i) {
        bench::Stopwatch s;
        f();
        v.push_back(s.lap());
    }
    std::sort(v.begin(), v.end(), [](const bench::Lap& a, const bench::Lap& b) { return a.wallS < b.wallS; });
    return v[v.size() / 2];
}

void ispisi(const std::string& ime, const bench::Lap& l, const bench::Lap& osnova, bool sekunde = false)
{
    if (sekunde) {
        bench::figure(ime + "_s", l.wallS, "s");
        bench::figure(ime + "_cpu_s", l.cpuS, "s");
        bench::figure(ime + "_baseline_s", osnova.wallS, "s");
    } else {
        bench::figure(ime + "_ms", l.wallMs(), "ms");
        bench::figure(ime + "_cpu_ms", l.cpuMs(), "ms");
        bench::figure(ime + "_baseline_ms", osnova.wallMs(), "ms");
    }
    bench::ratio(ime + "_ratio", l.wallS, osnova.wallS);
}

bool greska(const char* sta)
{
    std::fprintf(stderr, "bench_ira: %s\n", sta);
    return false;
}

bool meri(int dialect, int redova, const std::string& sufiks)
{
    auto db = test::TestDatabase::create(dialect);
    if (!db)
        return greska("no database");
    ado::Connection& c = db->connection();
    QString why;
    if (!db::createWorkingDatabase(c, &why))
        return greska(qPrintable(why));
    test::IraGenerator gen(Seed);
    if (!gen.redovi(c, Tip, redova))
        return greska(qPrintable(c.lastErrorText()));

    db::runState() = db::RunState{};
    db::runState().conBaza = &c;
    db::runState().KonekcijaBaze = db->spec();
    app::appState() = app::AppState{};
    app::appState().Godina = QStringLiteral("2025");
    app::opcije() = app::Opcije{};
    app::opcije().PdvDatumOgranici = false;
    app::prava() = app::PravaKorisnika{};
    app::prava().PravoSuperuser = true;
    // The whole year in the window: no preset from-date.
    vat::frmK_IRAC::danas = [] { return QDate(2025, 12, 31); };
    test::ScriptedMessageService poruke;

    vat::frmK_IRAC f;
    if (!f.Otvori(Tip))
        return greska("the window did not open");
    f.show();
    QCoreApplication::processEvents();
    f.dovrsiCitanje();
    if (!f.rs0 || f.rs0->recordCount() != redova)
        return greska("the window does not show every row");

    // A plain read of every value of the same rows.
    const QString citanje = QStringLiteral("SELECT * FROM ira WHERE Tip = ? ORDER BY RedBroj");
    const bench::Lap citaj = median(5, [&] {
        QSqlQuery q;
        if (!c.select(q, citanje, {Tip}))
            qFatal("statement failed at %s:%d", __FILE__, __LINE__);
        const int kolona = q.record().count();
        while (q.next())
            for (int i = 0; i < kolona; ++i)
                q.value(i);
    });
    const bench::Lap refresh = median(5, [&] {
        f.OtvoriDb();
        QCoreApplication::processEvents();
    });
    const bench::Lap cela = median(5, [&] {
        f.OtvoriDb();
        QCoreApplication::processEvents();
        f.dovrsiCitanje();
    });
    if (f.rs0->recordCount() != redova)
        return greska("the refreshed window does not hold every row");
    std::printf("%s: %d rows, refresh %.1f ms (every row %.1f ms), plain read %.1f ms\n",
                sufiks.empty() ? "sqlite" : "postgres", redova, refresh.wallMs(), cela.wallMs(), citaj.wallMs());
    ispisi("ira_refresh" + sufiks, refresh, citaj);
    ispisi("ira_refresh_full" + sufiks, cela, citaj);

    const auto jednaSuma = [&](const QString& uslov, const QVariantList& v) {
        return median(5, [&] { c.scalar(QStringLiteral("SELECT SUM(IznosRn) FROM ira WHERE ") + uslov, v); });
    };
    const bench::Lap suma = jednaSuma(QStringLiteral("Tip = ?"), {Tip});
    const bench::Lap zbir = median(5, [&] { f.ZbirKnjige(); });
    if (f.kolone().pdv25 != true)
        return greska("the book has no 15% columns");
    ispisi("ira_zbir" + sufiks, zbir, suma);

    // Renumbering: the rows came with shuffled numbers, so every one moves.
    bench::Lap prepis;
    {
        bench::Stopwatch s;
        ado::Transaction t(c);
        if (!c.execute(QStringLiteral("UPDATE ira SET RedBroj = RedBroj + 0 WHERE Tip = ?"), {Tip}))
            qFatal("statement failed at %s:%d", __FILE__, __LINE__);
        if (!t.commit())
            qFatal("statement failed at %s:%d", __FILE__, __LINE__);
        prepis = s.lap();
    }
    poruke.answer(MsgYes);
    poruke.answer(MsgYes);
    bench::Stopwatch s;
    f.mnuRac_Click(3);
    QCoreApplication::processEvents();
    const bench::Lap renum = s.lap();
    if (c.scalar(QStringLiteral("SELECT COUNT(DISTINCT RedBroj) FROM ira WHERE Tip = ?"), {Tip}).toInt() != redova
        || c.scalar(QStringLiteral("SELECT MAX(RedBroj) FROM ira WHERE Tip = ?"), {Tip}).toInt() != redova)
        return greska("renumbering left gaps or repeats");
    ispisi("ira_renumeracija" + sufiks, renum, prepis, true);
    // The engine alone, the numbers scattered again.
    if (!c.execute(QStringLiteral("UPDATE ira SET RedBroj = ? - RedBroj WHERE Tip = ?"), {redova + 1, Tip}))
        qFatal("statement failed at %s:%d", __FILE__, __LINE__);
    s.restart();
    if (!vat::Renumeracija(c, Tip))
        return greska("renumbering failed");
    const bench::Lap motor = s.lap();
    bench::figure("ira_renumeracija_engine" + sufiks + "_s", motor.wallS, "s");
    bench::figure("ira_renumeracija_engine" + sufiks + "_cpu_s", motor.cpuS, "s");

    // The VAT calculation of the year, every row in its period.
    reports::frmIzvestaji izv;
    bool ok = true;
    const bench::Lap obracun = median(5, [&] {
        ok = PDVPr::StampajObracun(izv.dokument(), QStringLiteral("1.1.2025"), QStringLiteral("31.12.2025"), true) && ok;
    });
    if (!ok)
        return greska("the VAT calculation failed");
    const bench::Lap godina =
        jednaSuma(QStringLiteral("Datum BETWEEN ? AND ?"), {QDate(2025, 1, 1), QDate(2025, 12, 31)});
    ispisi("pdv_obracun" + sufiks, obracun, godina);
    f.hide();
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir dom;
    qputenv("XDG_DATA_HOME", dom.filePath(QStringLiteral("data")).toLocal8Bit());
    qputenv("XDG_CONFIG_HOME", dom.filePath(QStringLiteral("config")).toLocal8Bit());
    QApplication app(argc, argv);
    vat::registrujForme();
    const int redova = argc > 1 ? std::max(1000, QString::fromLocal8Bit(argv[1]).toInt()) : 100000;
    if (!meri(1, redova, ""))
        return 1;
    if (!test::postgresServerSpec().isEmpty() && !meri(3, redova, "_pg"))
        return 1;
    return 0;
}
