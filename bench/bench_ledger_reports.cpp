// The ledger's report queries on large books: about a million ledger lines
// over a year (the seeded generator of the tests' support), on SQLite and,
// when VRK_TEST_PG names a server, on PostgreSQL.  Each report is set
// against a raw read of its own query in the same run:
//   trial balance     ZakljucniList at level 10 against its grouping query read raw;
//   account card      Kartica of the 100,000-line account: the first rows at
//                     return, then all of them, against a raw read of the same rows;
//   partner card      KarticaKD of the busiest partner with opening rows, against
//                     a raw read of its union;
//   account breakdown Specifikacija "KD" against its grouped query read raw;
//   trial balance PDF "Zakljucni list" of the level-10 trial balance written
//                     to PDF, with the process's peak memory;
//   card window       the selection of every card against its list query read
//                     raw; the 100,000-line card until its lines and running
//                     balance show; the report dialog's card table of it.
// Each time has its processor time beside it (see BenchFigures.h).
//
//   bench_ledger_reports [lines]     (lines: 1,000,000 unless given)

#include "BenchFigures.h"
#include "db/RunState.h"
#include "db/template/WorkingTemplate.h"
#include "ledger/Finansijsko.h"
#include "ledger/reports/forms/frmFinIzvestaj.h"
#include "ledger/reports/forms/frmFinKartica.h"
#include "reports/engine/DefinitionLoader.h"
#include "reports/engine/Document.h"
#include "reports/engine/DocumentWriters.h"
#include "reports/engine/Report.h"
#include "platform/ado/Connection.h"
#include "platform/ado/Recordset.h"
#include "testsupport/LedgerBooks.h"
#include "testsupport/ScriptedMessageService.h"
#include "testsupport/TestDatabase.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QTemporaryDir>
#include <QtWidgets/QApplication>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>

#include <cstdio>
#include <sys/resource.h>

using namespace vrk;

namespace {

constexpr quint32 Seed = 34;

double peakMb()
{
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return u.ru_maxrss / 1024.0;
}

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
    // planner statistics only
    (void)con.execute(dialect == 3 ? QStringLiteral("VACUUM ANALYZE") : QStringLiteral("ANALYZE"));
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

    // "Zakljucni list" of the level-10 trial balance, rendered and written to PDF.
    {
        fin->setOdDat(QDateTime(od, QTime()));
        fin->setDoDat(QDateTime(do_, QTime()));
        QString klasa;
        bench::Stopwatch sw;
        if (!fin->ZakljucniList(10, false, 0, klasa)) {
            std::fprintf(stderr, "trial balance failed\n");
            return false;
        }
        reports::ReportError greska;
        auto r = reports::DefinitionLoader::load(QStringLiteral(":/izvestaji/Finansijsko.xml"),
                                                 QStringLiteral("Zakljucni list"), &greska);
        if (!r) {
            std::fprintf(stderr, "definition: %s\n", qPrintable(greska.message()));
            return false;
        }
        r->setRecordset(fin->Recordset());
        reports::Document doc;
        r->render(doc);
        QTemporaryDir dir;
        QString greskaPdf;
        if (!reports::writePdf(doc, dir.filePath(QStringLiteral("z.pdf")), &greskaPdf)) {
            std::fprintf(stderr, "pdf: %s\n", qPrintable(greskaPdf));
            return false;
        }
        const bench::Lap lap = sw.lap();
        bench::figure("trial_balance_pdf_1m" + p + "_s", lap.wallS, "s", 3);
        bench::figure("trial_balance_pdf_1m" + p + "_cpu_s", lap.cpuS, "s", 3);
        bench::figure("trial_balance_pdf_1m" + p + "_peak_mb", peakMb(), "MB", 1);
        std::printf("  trial balance PDF: %d pages\n", doc.pageCount());
    }

    // The card window: every card of the books, against its list query read raw.
    {
        ledger::frmFinKartica w;
        w.resize(1200, 800);
        w.KarticaKD();
        for (const char* ime : {"txtKonto_0", "txtKonto_1", "txtDatum_0", "txtDatum_1"}) {
            auto* e = w.findChild<QLineEdit*>(QLatin1String(ime));
            e->setReadOnly(false);
            e->clear();
        }
        Mera l;
        bench::Stopwatch sw;
        w.cmdIzbor_Click();
        l.izvestaj = sw.lap();
        l.redova = w.rsSt() ? w.rsSt()->recordCount() : -1;
        l.sirovihRedova = sirovo(con, w.sqlListe(), w.vrednostiListe(), l.sirovo);
        bench::figure("ledger_card_window_select_1m_raw" + p + "_s", l.sirovo.wallS, "s", 3);
        stampaj("ledger_card_window_select_1m", p, l);

        // Onto the 100,000-line card: one card, its lines and running balance.
        for (const char* ime : {"txtKonto_0", "txtKonto_1"})
            w.findChild<QLineEdit*>(QLatin1String(ime))->setText(books.bigAccount);
        for (const char* ime : {"txtAnalitika_0", "txtAnalitika_1"})
            w.findChild<QLineEdit*>(QLatin1String(ime))->setText(books.bigAccountPartner);
        bench::Stopwatch sw2;
        w.cmdIzbor_Click();
        const bench::Lap lap = sw2.lap();
        bench::figure("ledger_card_window_100k" + p + "_s", lap.wallS, "s", 3);
        bench::figure("ledger_card_window_100k" + p + "_cpu_s", lap.cpuS, "s", 3);
        std::printf("  card window: %lld lines, %zu balances\n", w.rs() ? w.rs()->recordCount() : -1LL,
                    w.salda().size());
    }

    // The report dialog's card table of the same card.
    {
        ledger::frmFinIzvestaj dlg;
        int izv = 0;
        dlg.Prikaz(izv, false, false);
        dlg.findChild<QLineEdit*>(QStringLiteral("txtDatum_0"))->setText(QStringLiteral("01.01.%1").arg(books.year));
        for (const char* ime : {"txtKonto_0", "txtKonto_1"})
            dlg.findChild<QLineEdit*>(QLatin1String(ime))->setText(books.bigAccount);
        dlg.findChild<QLineEdit*>(QStringLiteral("txtPartner_0"))->setText(books.bigAccountPartner);
        dlg.findChild<QCheckBox*>(QStringLiteral("chkKartica1_0"))->setChecked(true);
        dlg.cmdPrint_Click(1);
        if (!dlg.rsIzv()) {
            std::fprintf(stderr, "card run failed\n");
            return false;
        }
        dlg.rsIzv()->moveFirst();
        bench::Stopwatch sw;
        dlg.PrikaziKarticu();
        const bench::Lap lap = sw.lap();
        bench::figure("report_card_table_100k" + p + "_s", lap.wallS, "s", 3);
        bench::figure("report_card_table_100k" + p + "_cpu_s", lap.cpuS, "s", 3);
        std::printf("  card table: %lld rows\n", dlg.rsIzv()->recordCount());
    }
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
