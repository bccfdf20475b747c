// The trade book of one shop with 100,000 lines over a year (a seeded
// generator: charges, takings with deposits, discounts), headless:
//   tk_month_ms   one month opened in the book window (the list of the
//                 period with its footer sums) plus the print query of that
//                 month with its carried-forward line; goal under 500 ms on
//                 SQLite (PostgreSQL printed too);
// beside its processor time and a ratio to a plain read of the month's rows
// measured in the same run (see BenchFigures.h).  PostgreSQL is measured
// too when VRK_TEST_PG names a server.
//
//   bench_trade_book [rows]

#include "BenchFigures.h"
#include "core/session/AppState.h"
#include "core/session/PravaKorisnika.h"
#include "db/RunState.h"
#include "db/template/WorkingTemplate.h"
#include "master/locations/Objekat.h"
#include "platform/ado/Recordset.h"
#include "retail/books/KnjigeTrgovine.h"
#include "retail/books/frmK_TK.h"
#include "testsupport/ScriptedMessageService.h"
#include "testsupport/TestDatabase.h"
#include "ui/grid/clsGrid.h"

#include <QtCore/QRandomGenerator>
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

// A fixed seed, from which napuni starts a new generator at each call, gives both databases the
// same rows for the same row count.
constexpr quint32 Seed = 29;

// Times n runs and returns the middle lap by wall time as a whole, so its processor time comes
// from that same run and is not a median of its own. With n = 5 that is v[2], the third fastest;
// an even n gives the upper of the two middle laps. n must be at least 1, because an empty vector
// has no middle.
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

// Returns false so that a failing step in meri can report and leave in one statement.
bool greska(const char* sta)
{
    std::fprintf(stderr, "bench_trade_book: %s\n", sta);
    return false;
}

// The shop's lines in date order, numbered as a renumbered book is, written
// 250 to a statement.
bool napuni(ado::Connection& c, int redova)
{
    QRandomGenerator r(Seed);
    // A failed insert returns before commit, and the lines written so far are then rolled back.
    ado::Transaction t(c);
    const int uNaredbi = 250;
    const QString jedan = QStringLiteral("(?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
    for (int pocetak = 0; pocetak < redova; pocetak += uNaredbi) {
        // The last statement may be shorter: 1,100 lines make four statements of 250 and one of
        // 100.
        const int n = std::min(uNaredbi, redova - pocetak);
        QStringList delovi;
        QVariantList v;
        for (int i = 0; i < n; ++i) {
            const int rb = pocetak + i + 1;
            // Spreads the lines evenly over 2025 in rising order. Of 100,000 lines, the first gets
            // 365 / 100001 = 0 days and the last 36500000 / 100001 = 364 days, which is 31
            // December; dividing by redova + 1 keeps the offset below 365. The qint64 keeps the
            // product from overflowing at large row counts.
            const QDate d = QDate(2025, 1, 1).addDays(qint64(rb) * 365 / (redova + 1));
            // About one line in three is a taking, the others are charges.
            const bool pazar = r.bounded(3) == 0;
            const Money iznos = Money::fromUnits(qint64(r.bounded(1, 2000000)) * 100);
            delovi << jedan;
            // Ten values in the order of the INSERT's column list, matching the ten placeholders
            // of jedan. A taking has no charge and is deposited in full the next day; a charge
            // names partner 00123 and carries a null date, typed as QDate, with a zero deposit.
            v << QStringLiteral("02") << rb << d << (pazar ? QStringLiteral("Pazar gotovina") : QStringLiteral("K-%1").arg(rb))
              << (pazar ? QStringLiteral("0000") : QStringLiteral("00123")) << (pazar ? 0 : 107)
              << QVariant::fromValue(pazar ? Money() : iznos) << QVariant::fromValue(pazar ? iznos : Money())
              << (pazar ? QVariant(d.addDays(1)) : QVariant(QMetaType::fromType<QDate>()))
              << QVariant::fromValue(pazar ? iznos : Money());
        }
        if (!c.execute(QStringLiteral("INSERT INTO TrgKnjiga (Objekat, RedBroj, Datum, Dokument, Partner, Promena, "
                                      "Zaduzenje, Pazar, DatumUplate, IznosUplate) VALUES ")
                           + delovi.join(u','),
                       v))
            return false;
    }
    return t.commit();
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
    // Shop 02 and partner 00123 are the ones napuni writes into its lines. The chain stops at the
    // first failure, so lastErrorText still belongs to the statement that failed.
    if (!c.execute(QStringLiteral("INSERT INTO Objekat (Objekat, Naziv, Tip, TipCene, KnjigaTK) VALUES ('02', 'Prodavnica', 3, 0, 1)"))
        || !c.execute(QStringLiteral("INSERT INTO Partneri (Partner, NazivFirme, Mesto) VALUES ('00123', 'Dobavljač', 'Bar')"))
        || !napuni(c, redova))
        return greska(qPrintable(c.lastErrorText()));

    // The run state, application state and rights are globals, so they are reset here; otherwise
    // the PostgreSQL run would start with what the SQLite run left.
    db::runState() = db::RunState{};
    db::runState().conBaza = &c;
    db::runState().KonekcijaBaze = db->spec();
    db::runState().TipBaze = dialect;
    app::appState() = app::AppState{};
    app::appState().Godina = QStringLiteral("2025");
    app::prava() = app::PravaKorisnika{};
    app::prava().PravoSuperuser = true;
    test::ScriptedMessageService poruke;

    auto* f = new retail::frmK_TK;
    if (!f->Prikaz(3))
        return greska("the window did not open");
    QCoreApplication::processEvents();
    // The upper date is set once, outside the timing; the timed runs below set the lower one.
    f->findChild<QLineEdit*>(QStringLiteral("txtDatum_1"))->setText(QStringLiteral("30.06.2025"));
    const QDate od(2025, 6, 1), doD(2025, 6, 30);

    // The baseline fetches every value of the month's rows, not just the rows, with both end dates
    // included. A failed statement aborts the program, since the lambda has no result to report it
    // through.
    const bench::Lap citaj = median(5, [&] {
        QSqlQuery q;
        if (!c.select(q, QStringLiteral("SELECT * FROM TrgKnjiga WHERE Objekat = ? AND Datum BETWEEN ? AND ? ORDER BY Objekat, RedBroj"),
                 {QStringLiteral("02"), od, doD}))
            qFatal("statement failed at %s:%d", __FILE__, __LINE__);
        const int kolona = q.record().count();
        while (q.next())
            for (int i = 0; i < kolona; ++i)
                q.value(i);
    });
    // Written anew by every timed run, so the check below sees the counts of the fifth.
    qint64 redovaMeseca = 0, redovaStampe = 0;
    const bench::Lap mesec = median(5, [&] {
        auto* e = f->findChild<QLineEdit*>(QStringLiteral("txtDatum_0"));
        e->setText(QStringLiteral("01.06.2025"));
        // Setting the text from code does not emit editingFinished, so the validation is called
        // directly.
        f->txtDatum_Validate(0);
        QCoreApplication::processEvents();
        // Without a recordset the count is -1, which the check after the timing rejects.
        redovaMeseca = f->rs0 ? f->rs0->recordCount() : -1;
        const retail::Upit u = retail::StampaTK(c, true, QStringLiteral("02"), od, doD);
        ado::Recordset rs;
        rs.open(u.sql, c, ado::CursorType::Static, ado::LockType::ReadOnly, u.vrednosti);
        redovaStampe = rs.recordCount();
    });
    if (redovaMeseca <= 0 || redovaStampe != redovaMeseca + 1)
        return greska("the month or its print is not whole");
    std::printf("%s: %d rows, month of %lld lines %.1f ms, plain read %.1f ms\n", sufiks.empty() ? "sqlite" : "postgres",
                redova, static_cast<long long>(redovaMeseca), mesec.wallMs(), citaj.wallMs());
    // The suffix goes before the unit, as in tk_month_pg_ms.
    bench::figure("tk_month" + sufiks + "_ms", mesec.wallMs(), "ms");
    bench::figure("tk_month" + sufiks + "_cpu_ms", mesec.cpuMs(), "ms");
    bench::figure("tk_month" + sufiks + "_baseline_ms", citaj.wallMs(), "ms");
    bench::ratio("tk_month" + sufiks + "_ratio", mesec.wallS, citaj.wallS);
    delete f;
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // Data and settings paths that follow the XDG variables lead into a temporary folder, so a run
    // neither reads nor changes the user's own. It is declared before app and therefore removed
    // after app is gone.
    QTemporaryDir dom;
    qputenv("XDG_DATA_HOME", dom.filePath(QStringLiteral("data")).toLocal8Bit());
    qputenv("XDG_CONFIG_HOME", dom.filePath(QStringLiteral("config")).toLocal8Bit());
    QApplication app(argc, argv);
    clsGrid::registruj();
    retail::registrujProcedureKnjiga();
    // Fewer than 1,000 lines are raised to 1,000, and so is text that is not a number, because
    // toInt then gives 0.
    const int redova = argc > 1 ? std::max(1000, QString::fromLocal8Bit(argv[1]).toInt()) : 100000;
    if (!meri(1, redova, ""))
        return 1;
    // PostgreSQL is skipped without an error when no server is named, but once named, its failure
    // fails the run.
    if (!test::postgresServerSpec().isEmpty() && !meri(3, redova, "_pg"))
        return 1;
    return 0;
}
