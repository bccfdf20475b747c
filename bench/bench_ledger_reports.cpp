// The ledger's report queries on large books: about a million ledger lines
// over a year (the seeded generator of the tests' support), on SQLite and,
// when VRK_TEST_PG names a server, on PostgreSQL.  Each report is set
// against a raw read of its own query in the same run:
//   trial balance     ZakljucniList at level 10 against its grouping query read raw;
//   account card      Kartica of the 100,000-line account: the first rows at
//                     return, then all of them, against a raw read of the same rows;
//   partner card      KarticaKD of the busiest partner with opening rows, against
//                     a raw read of its union;
//   account breakdown Specifikacija "KD" against its grouped query read raw.
// Each time has its processor time beside it (see BenchFigures.h).
//
//   bench_ledger_reports [lines]     (lines: 1,000,000 unless given)

#include "BenchFigures.h"
#include "db/RunState.h"
#include "db/template/WorkingTemplate.h"
#include "ledger/Finansijsko.h"
#include "platform/ado/Connection.h"
#include "platform/ado/Recordset.h"
#include "testsupport/LedgerBooks.h"
#include "testsupport/ScriptedMessageService.h"
#include "testsupport/TestDatabase.h"

#include <QtCore/QCoreApplication>
#include <QtWidgets/QApplication>

#include <cstdio>

using namespace vrk;

namespace {

constexpr quint32 Seed = 34;

struct Mera
{
    bench::Lap izvestaj, sirovo;
    double prviRedoviMs = -1;
    qint64 redova = -1, sirovihRedova = -1;
};

qint64 procitajSve(ado::Recordset& rs)
{
    while (rs.isFetching())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
    return rs.recordCount();
}

// A raw read: every row of the query into a recordset, nothing else.
qint64 sirovo(ado::Connection& con, const QString& sql, const QVariantList& v, bench::Lap& lap)
{
    bench::Stopwatch sw;
    ado::Recordset rs;
    if (!rs.open(sql, con, ado::CursorType::Static, ado::LockType::ReadOnly, v))
        return -1;
    lap = sw.lap();
    return rs.recordCount();
}

// A raw read of a card's own text and bound values: the card closed and
// read again at once, every row, on the same connection.
qint64 sirovoPonovo(ado::Recordset& rs, bench::Lap& lap)
{
    rs.close();
    bench::Stopwatch sw;
    if (!rs.open())
        return -1;
    lap = sw.lap();
    return rs.recordCount();
}

// "<ime><p>_s", its processor time and its ratio to the raw read.
void stampaj(const char* ime, const std::string& p, const Mera& m)
{
    const std::string n = std::string(ime) + p;
    bench::figure(n + "_s", m.izvestaj.wallS, "s", 3);
    bench::figure(n + "_cpu_s", m.izvestaj.cpuS, "s", 3);
    bench::ratio(n + "_ratio", m.izvestaj.wallS, m.sirovo.wallS);
    std::printf("  %s: %lld rows in %.3f s, raw %lld rows in %.3f s\n", ime, m.redova, m.izvestaj.wallS,
                m.sirovihRedova, m.sirovo.wallS);
}

bool izmeri(int dialect, int lines)
{
    auto db = test::TestDatabase::create(dialect);
    if (!db)
        return false;
    const std::string p = dialect == 3 ? "_pg" : "";
    ado::Connection& con = db->connection();
    db::runState() = db::RunState{};
    db::runState().PutBaze = db->folder();
    db::runState().ProgramFolder = db->folder();
    QString why;
    test::LedgerBooksSize size;
    size.lines = lines;
    test::LedgerBooks books;
    if (!db::createWorkingDatabase(con, &why) || !test::fillLedgerBooks(con, size, Seed, &books, &why)) {
        std::fprintf(stderr, "fixture: %s\n", qPrintable(why));
        return false;
    }
    con.execute(dialect == 3 ? QStringLiteral("VACUUM ANALYZE") : QStringLiteral("ANALYZE"));
    db::runState().conBaza = &con;
    db::runState().KonekcijaBaze = db->spec();
    db::runState().TipBaze = dialect;
    test::ScriptedMessageService messages;
    auto fin = ledger::Finansijsko::napravi(&why);
    if (!fin) {
        std::fprintf(stderr, "ledger object: %s\n", qPrintable(why));
        return false;
    }
    const QDate od(books.year, 1, 1), do_(books.year, 12, 31);
    fin->setOdDat(QDateTime(od, QTime()));
    fin->setDoDat(QDateTime(do_, QTime()));
    const QVariantList period{od, QDateTime(do_, QTime(23, 59, 59))};
    std::printf("%s, %lld lines\n", dialect == 3 ? "PostgreSQL" : "SQLite", books.lines);

    // Trial balance at level 10.
    Mera z;
    z.sirovihRedova = sirovo(con,
                             QStringLiteral("SELECT Konto, COALESCE(Partner, '') AS Partner, Promena, SUM(Duguje) AS "
                                            "Duguje, SUM(Potrazuje) AS Potrazuje FROM Promet WHERE Promet.Datum "
                                            "BETWEEN ? AND ? GROUP BY Konto, COALESCE(Partner, ''), Promena ORDER BY "
                                            "Konto NULLS FIRST, COALESCE(Partner, '') NULLS FIRST, Promena NULLS FIRST"),
                             period, z.sirovo);
    {
        QString klasa;
        bench::Stopwatch sw;
        if (!fin->ZakljucniList(10, false, 0, klasa)) {
            std::fprintf(stderr, "trial balance failed\n");
            return false;
        }
        z.izvestaj = sw.lap();
        z.redova = fin->Recordset()->recordCount();
    }
    bench::figure("trial_balance_report_query" + p + "_s", z.sirovo.wallS, "s", 3);
    bench::figure("trial_balance_report_query" + p + "_cpu_s", z.sirovo.cpuS, "s", 3);
    stampaj("trial_balance_report_1m", p, z);

    // The account card of the 100,000-line account.
    Mera k;
    {
        bench::Stopwatch sw;
        auto rs = fin->Kartica(books.bigAccount, QString(), {}, {}, od, do_);
        if (!rs) {
            std::fprintf(stderr, "card failed\n");
            return false;
        }
        k.prviRedoviMs = sw.lap().wallMs();
        k.redova = procitajSve(*rs);
        k.izvestaj = sw.lap();
        k.sirovihRedova = sirovoPonovo(*rs, k.sirovo);
    }
    bench::figure("ledger_card_100k_first_rows" + p + "_ms", k.prviRedoviMs, "ms", 1);
    bench::figure("ledger_card_100k_raw" + p + "_s", k.sirovo.wallS, "s", 3);
    stampaj("ledger_card_100k", p, k);

    // The busiest partner's card with its opening rows, from the second half-year.
    Mera kd;
    {
        bench::Stopwatch sw;
        auto rs = fin->KarticaKD(books.bigAccountPartner, QString(), false, false, QDate(books.year, 7, 1), do_,
                                 true);
        if (!rs) {
            std::fprintf(stderr, "partner card failed\n");
            return false;
        }
        kd.prviRedoviMs = sw.lap().wallMs();
        kd.redova = procitajSve(*rs);
        kd.izvestaj = sw.lap();
        kd.sirovihRedova = sirovoPonovo(*rs, kd.sirovo);
    }
    bench::figure("partner_card_1m_raw" + p + "_s", kd.sirovo.wallS, "s", 3);
    stampaj("partner_card_1m", p, kd);

    // The "KD" account breakdown of every partner.
    Mera s;
    fin->setOdDat(QDateTime(od, QTime()));
    s.sirovihRedova = sirovo(con,
                             QStringLiteral("SELECT Promet.Partner AS Analitika, Partneri.NazivFirme AS Naziv, "
                                            "Partneri.Mesto, Partneri.Depozit, SUM(Promet.Duguje) AS Duguje, "
                                            "SUM(Promet.Potrazuje) AS Potrazuje, round_he(SUM(Promet.Duguje) - "
                                            "SUM(Promet.Potrazuje), 4) AS Saldo FROM Promet, Partneri WHERE "
                                            "Promet.Partner = Partneri.Partner AND (Promet.Partner IS NOT NULL) AND "
                                            "Promet.Datum BETWEEN ? AND ? GROUP BY Promet.Partner, "
                                            "Partneri.NazivFirme, Partneri.Mesto, Partneri.Depozit, "
                                            "Partneri.ZiroRacun ORDER BY Promet.Partner"),
                             period, s.sirovo);
    {
        bench::Stopwatch sw;
        auto rs = fin->Specifikacija(QStringLiteral("KD"));
        if (!rs) {
            std::fprintf(stderr, "Specifikacija failed\n");
            return false;
        }
        s.izvestaj = sw.lap();
        s.redova = rs->recordCount();
    }
    bench::figure("specification_kd_query" + p + "_s", s.sirovo.wallS, "s", 3);
    stampaj("specification_kd_1m", p, s);
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QStringList args = app.arguments();
    const int lines = args.size() > 1 ? args[1].toInt() : 1000000;
    if (!izmeri(1, lines))
        return 1;
    if (!test::postgresServerSpec().isEmpty()) {
        if (!izmeri(3, lines))
            return 1;
    } else {
        std::printf("PostgreSQL: VRK_TEST_PG is not set, skipped\n");
    }
    return 0;
}
