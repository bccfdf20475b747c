// The book of received invoices with a year of 100,000 rows over its seven
// kinds (the seeded generator of the VAT tests), in its window, headless:
//   ura_month_ms   opening kind 1 for one month (upgrade check, filter, the
//                  recordset of the month's rows, the grid's model) with the
//                  footer sums of the same rows; goal under 500 ms on the
//                  embedded database (the server's figure is printed).
// Beside its processor time and a ratio to a plain read of the same rows
// and one plain sum of them, measured in the same run (see BenchFigures.h).
// PostgreSQL is measured too when VRK_TEST_PG names a server.
//
//   bench_ura [rows]

#include "../src/vat/tests/UraGenerator.h"

#include "BenchFigures.h"
#include "core/session/AppState.h"
#include "core/session/PravaKorisnika.h"
#include "core/settings/Opcije.h"
#include "db/RunState.h"
#include "db/template/WorkingTemplate.h"
#include "platform/ado/Recordset.h"
#include "platform/dialogs/MessageService.h"
#include "testsupport/ScriptedMessageService.h"
#include "testsupport/TestDatabase.h"
#include "vat/forms/VatForme.h"
#include "vat/forms/frmK_URAC.h"

#include <QtCore/QTemporaryDir>
#include <QtSql/QSqlQuery>
#include <QtSql/QSqlRecord>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLineEdit>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

using namespace vrk;

namespace {

constexpr quint32 Seed = 91;
constexpr int Tip = 1;
const QDate Od(2025, 3, 1);
const QDate Do(2025, 3, 31);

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

bool greska(const char* sta)
{
    std::fprintf(stderr, "bench_ura: %s\n", sta);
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
    test::UraGenerator gen(Seed);
    if (!gen.redovi(c, redova))
        return greska(qPrintable(c.lastErrorText()));
    // planner statistics only
    (void)c.execute(dialect == 3 ? QStringLiteral("ANALYZE ura") : QStringLiteral("ANALYZE"));

    db::runState() = db::RunState{};
    db::runState().conBaza = &c;
    db::runState().KonekcijaBaze = db->spec();
    app::appState() = app::AppState{};
    app::appState().Godina = QStringLiteral("2025");
    app::opcije() = app::Opcije{};
    app::prava() = app::PravaKorisnika{};
    app::prava().PravoSuperuser = true;
    // On the 20th of April the preset period is April; the month measured
    // is set in the boxes below.
    vat::frmK_URAC::danas = [] { return QDate(2025, 4, 20); };
    test::ScriptedMessageService poruke;

    vat::frmK_URAC f;
    if (!f.Otvori(Tip))
        return greska("the window did not open");
    f.show();
    f.findChild<QLineEdit*>(QStringLiteral("txtDatum_0"))->setText(Od.toString(QStringLiteral("dd.MM.yyyy")));
    f.findChild<QLineEdit*>(QStringLiteral("txtDatum_1"))->setText(Do.toString(QStringLiteral("dd.MM.yyyy")));
    QCoreApplication::processEvents();

    const QVariantList uslov{Tip, Od, Do};
    const int uMesecu = c.scalar(QStringLiteral("SELECT COUNT(*) FROM ura WHERE Tip = ? AND Datum BETWEEN ? AND ?"), uslov)
                            .toInt();
    // A plain read of every value of the month's rows, and one plain sum.
    const bench::Lap citaj = median(5, [&] {
        QSqlQuery q;
        if (!c.select(q, QStringLiteral("SELECT * FROM ura WHERE Tip = ? AND Datum BETWEEN ? AND ? ORDER BY RedBroj"), uslov))
            qFatal("statement failed at %s:%d", __FILE__, __LINE__);
        const int kolona = q.record().count();
        while (q.next())
            for (int i = 0; i < kolona; ++i)
                q.value(i);
    });
    const bench::Lap suma = median(5, [&] {
        c.scalar(QStringLiteral("SELECT SUM(IznosRn) FROM ura WHERE Tip = ? AND Datum BETWEEN ? AND ?"), uslov);
    });
    const bench::Lap mesec = median(5, [&] {
        f.OtvoriDb();
        f.ZbirKnjige();
        QCoreApplication::processEvents();
    });
    if (!f.rs0 || f.rs0->recordCount() != uMesecu)
        return greska("the window does not show the month's rows");
    if (poruke.shown().size() != 0)
        return greska(qPrintable(poruke.texts().join(u'|')));
    std::printf("%s: %d rows, %d of kind %d in March, opening with sums %.1f ms (plain read %.1f ms, one sum %.1f ms)\n",
                sufiks.empty() ? "sqlite" : "postgres", redova, uMesecu, Tip, mesec.wallMs(), citaj.wallMs(),
                suma.wallMs());
    bench::figure("ura_month" + sufiks + "_ms", mesec.wallMs(), "ms");
    bench::figure("ura_month" + sufiks + "_cpu_ms", mesec.cpuMs(), "ms");
    bench::figure("ura_month" + sufiks + "_baseline_ms", citaj.wallMs() + suma.wallMs(), "ms");
    bench::ratio("ura_month" + sufiks + "_ratio", mesec.wallS, citaj.wallS + suma.wallS);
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
