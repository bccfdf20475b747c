// The general ledger on large books: about a million ledger lines over a
// year (the seeded generator of the tests' support: 500 accounts, partners,
// locations, journal types, one account of 100,000 lines, one order of
// 72,000 lines), on SQLite and, when VRK_TEST_PG names a server, on
// PostgreSQL.
//   trial balance   SaldoK of every account of the chart (goal on SQLite: under 1 s),
//                   against one grouped query; the sums must agree on both databases;
//   big account     SaldoK and SaldoK1 of the 100,000-line account;
//   posting         1,000 orders of 20 lines posted one by one, the median;
//   order print     the 72,000-line order to PDF through the report window's
//                   report, in a process of its own so that its peak memory is
//                   its own (goal: under 10 s and 300 MB), against a baseline
//                   of the same run: its pages written as plain text lines
//                   with QPdfWriter and QPainter alone (goal: at most 2 x);
//   order form      the journal-order window on the ledger (Promet), in a
//                   process of its own: opened until the last order's lines
//                   show (goal on SQLite: under 1 s), a move to the previous
//                   header (median), the all-lines view (first rows, all rows,
//                   peak memory) and its filter bar set to the 100,000-line account.
//
// Beside each time its processor time (see BenchFigures.h); the trial
// balance also as a ratio to the grouped query.  The order form's processor
// times include the polling of its wait for the background reads.
//
//   bench_ledger [lines]                 the run (lines: 1,000,000 unless given)
//   bench_ledger --books SPEC [lines]    makes the books alone in a new database
//                                        (a SQLite file path or a connection spec)
//   bench_ledger --pdf SPEC ORDER FILE   the order print alone (used by the run)
//   bench_ledger --form SPEC ACCOUNT     the order form alone (used by the run)
//   bench_ledger --trial SPEC            the trial balance alone on books made
//                                        before, best of three runs

#include "BenchFigures.h"
#include "core/settings/IniVrednost.h"
#include "core/session/PravaKorisnika.h"
#include "db/RunState.h"
#include "db/template/WorkingTemplate.h"
#include "ledger/Finansijsko.h"
#include "ledger/KnjizenjeNaloga.h"
#include "ledger/forms/frmFin.h"
#include "ledger/forms/modFinansijskoForme.h"
#include "platform/grid/DataGrid.h"
#include "platform/grid/DataGridColumn.h"
#include "platform/ado/Connection.h"
#include "platform/ado/Recordset.h"
#include "reports/engine/Document.h"
#include "reports/engine/DocumentWriters.h"
#include "reports/engine/Report.h"
#include "reports/engine/TextMetrics.h"
#include "reports/engine/Units.h"
#include "reports/window/frmIzvestaji.h"
#include "testsupport/LedgerBooks.h"
#include "ui/grid/GridAlat.h"
#include "ui/grid/clsGrid.h"
#include "testsupport/ScriptedMessageService.h"
#include "testsupport/TestDatabase.h"

#include <QtCore/QAbstractItemModel>
#include <QtCore/QDir>
#include <QtCore/QElapsedTimer>
#include <QtCore/QFileInfo>
#include <QtCore/QProcess>
#include <QtCore/QTemporaryDir>
#include <QtWidgets/QApplication>
#include <QtWidgets/QTabBar>
#include <QtGui/QPageSize>
#include <QtGui/QPainter>
#include <QtGui/QPdfWriter>

#include <algorithm>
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

double cpuS()
{
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return u.ru_utime.tv_sec + u.ru_stime.tv_sec + (u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e6;
}

double median(std::vector<double> v)
{
    if (v.empty())
        return -1;
    std::sort(v.begin(), v.end());
    return v.size() % 2 ? v[v.size() / 2] : (v[v.size() / 2 - 1] + v[v.size() / 2]) / 2;
}

struct Run
{
    bool ok = false;
    double fillS = -1, trialS = -1, groupedS = -1, saldoKMs = -1, saldoK1Ms = -1, postingMedianMs = -1;
    double trialCpuS = -1, groupedCpuS = -1, saldoKCpuMs = -1, saldoK1CpuMs = -1, postingMedianCpuMs = -1;
    QString sums;   // the trial balance, account by account
    double pdfS = -1, pdfPeakMb = -1, pdfCpuS = -1;
    double pdfBaselineS = -1, pdfBaselineCpuS = -1;  // the same pages as plain text lines
    // The order form; each -1 until measured.
    double formOpenS = -1, formMoveMs = -1, formAllFirstS = -1, formAllS = -1, formAllPeakMb = -1,
           formFilterS = -1;
    double formOpenCpuS = -1, formMoveCpuMs = -1, formAllCpuS = -1, formFilterCpuS = -1;
    qint64 formAllRows = -1, formFilterRows = -1;
};

// Runs the event loop until the condition holds (false after the limit).
template<class F>
bool waitFor(F done, double limitS = 600)
{
    QElapsedTimer t;
    t.start();
    while (!done()) {
        if (t.nsecsElapsed() / 1e9 > limitS)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    }
    return true;
}

// The journal-order window in this process, as a superuser who may see the
// all-lines view: every figure in seconds (the move in milliseconds).
int openOrderForm(const QString& spec, const QString& account)
{
    ado::Connection con;
    if (!con.open(spec)) {
        std::fprintf(stderr, "open: %s\n", qPrintable(con.lastErrorText()));
        return 2;
    }
    QTemporaryDir home;
    qputenv("XDG_CONFIG_HOME", home.filePath(QStringLiteral("config")).toLocal8Bit());
    qputenv("XDG_DATA_HOME", home.filePath(QStringLiteral("data")).toLocal8Bit());
    db::runState().PutBaze = home.path();
    db::runState().ProgramFolder = home.path();
    db::runState().conBaza = &con;
    db::runState().KonekcijaBaze = spec;
    db::runState().TipBaze = spec.contains(QLatin1String("SQLITE"), Qt::CaseInsensitive) ? 1 : 3;
    test::ScriptedMessageService messages;
    clsGrid::registruj();
    ledger::registrujForme();
    app::prava().PravoSuperuser = true;
    MojModul::IniVrednost(QStringLiteral("WRITE"), QStringLiteral("Finansijsko"), QStringLiteral("PrikazSvihStavkiNaloga"),
                          QStringLiteral("DA"));
    ledger::frmFin::postaviSirinuEkrana(1280);
    auto fail = [&](const char* what) {
        std::fprintf(stderr, "order form: %s\n", what);
        for (const QString& m : messages.texts())
            std::fprintf(stderr, "message: %s\n", qPrintable(m));
        return 2;
    };

    // Opening: the window shows on the last order once the headers are read.
    bench::Stopwatch t;
    auto* w = new ledger::frmFin;
    w->resize(1280, 900);
    if (!w->Prikaz(QString(), QStringLiteral("Promet"), QString()))
        return fail("not opened");
    w->show();
    if (!waitFor([w] { return w->rs0 && !w->rs0->isFetching() && w->rs1 && w->rs1->isOpen(); }))
        return fail("headers or lines never came");
    QCoreApplication::processEvents();
    const bench::Lap open = t.lap();
    const double openS = open.wallS;
    const qint64 headers = w->rs0->recordCount();
    if (headers < 2 || w->rs0->absolutePosition() != headers)
        return fail("not on the last order");
    const QString last = w->tekuciNalog();
    const qint64 lastLines = w->rs1->recordCount();

    // Moves to the previous header: each reads that order's lines.
    std::vector<double> moves, movesCpu;
    for (int i = 0; i < 21 && w->rs0->absolutePosition() > 1; ++i) {
        t.restart();
        w->rs0->movePrevious();
        QCoreApplication::processEvents();
        const bench::Lap move = t.lap();
        moves.push_back(move.wallMs());
        movesCpu.push_back(move.cpuMs());
    }

    // The all-lines view: its first rows, then all of them.
    const double before = peakMb();
    double firstS = -1;
    t.restart();
    w->tbsOpcije->setCurrentIndex(3);
    if (w->rs0 || !w->rs1)
        return fail("no all-lines view");
    if (!waitFor([&] {
            if (firstS < 0 && w->grdStavke->model() && w->grdStavke->model()->rowCount() > 0)
                firstS = t.lap().wallS;
            return !w->rs1->isFetching();
        }))
        return fail("all lines never came");
    QCoreApplication::processEvents();
    const bench::Lap allLap = t.lap();
    const double allS = allLap.wallS;
    const qint64 all = w->rs1->recordCount();
    if (firstS < 0)
        firstS = allS;
    const double allPeak = peakMb();

    // The filter bar on the account column.
    auto& tool = MojModulGrid::cGrid();
    DataGridColumn* konto = w->grdStavke->column(QStringLiteral("Konto"));
    if (!tool || !konto)
        return fail("no filter bar");
    t.restart();
    konto->setFilterText(account);
    tool->FilterChange();
    if (!waitFor([&] { return w->rs1->recordCount() < all; }, 120))
        return fail("filter not applied");
    QCoreApplication::processEvents();
    const bench::Lap filter = t.lap();
    const double filterS = filter.wallS;
    const qint64 filtered = w->rs1->recordCount();
    std::printf("form_open_s %.3f\nform_headers %lld\nform_last %s\nform_last_lines %lld\nform_move_ms %.2f\n"
                "form_all_first_s %.3f\nform_all_s %.3f\nform_all_rows %lld\nform_all_peak_mb %.1f\n"
                "form_before_mb %.1f\nform_filter_s %.3f\nform_filter_rows %lld\n",
                openS, headers, qPrintable(last), lastLines, median(moves), firstS, allS, all, allPeak, before, filterS,
                filtered);
    std::printf("form_open_cpu_s %.3f\nform_move_cpu_ms %.2f\nform_all_cpu_s %.3f\nform_filter_cpu_s %.3f\n", open.cpuS,
                median(movesCpu), allLap.cpuS, filter.cpuS);
    delete w;
    return 0;
}

// The baseline of the order print: the same pages written with QPdfWriter
// and QPainter alone, each text of the page drawn as a plain line at its
// place in its font (no boxes, alignment, clipping or kept layouts).
bool plainPdf(const reports::Document& doc, const QString& file)
{
    constexpr int resolution = 1200;
    QPdfWriter writer(file);
    writer.setResolution(resolution);
    auto pageSize = [](const reports::Page& p) {
        return QPageSize(QSizeF(p.width / reports::TwipsPerInch, p.height / reports::TwipsPerInch), QPageSize::Inch);
    };
    writer.setPageSize(pageSize(doc.pages[0]));
    writer.setPageMargins(QMarginsF(0, 0, 0, 0));
    QPainter painter;
    if (!painter.begin(&writer))
        return false;
    std::vector<QFont> fonts;
    for (const reports::PageFont& f : doc.fonts)
        fonts.push_back(reports::twipsFont(f));
    const double scale = resolution / reports::TwipsPerInch;
    for (int i = 0; i < doc.pageCount(); ++i) {
        const reports::Page& page = doc.pages[size_t(i)];
        if (i > 0) {
            writer.setPageSize(pageSize(page));
            writer.newPage();
        }
        painter.save();
        painter.scale(scale, scale);
        int current = -1;
        for (const reports::PageItem& item : page.items) {
            if (item.kind != reports::PageItem::Text || item.text.isEmpty())
                continue;
            if (item.font != current && item.font >= 0 && item.font < int(fonts.size())) {
                painter.setFont(fonts[size_t(item.font)]);
                current = item.font;
            }
            painter.drawText(item.rect.bottomLeft(), item.text);
        }
        painter.restore();
    }
    return painter.end();
}

// The order print in this process: the report window's report to a PDF file.
int printOrder(const QString& spec, const QString& nalog, const QString& file)
{
    ado::Connection con;
    if (!con.open(spec)) {
        std::fprintf(stderr, "open: %s\n", qPrintable(con.lastErrorText()));
        return 2;
    }
    QTemporaryDir home;
    db::runState().PutBaze = home.path();
    db::runState().ProgramFolder = home.path();
    db::runState().conBaza = &con;
    db::runState().KonekcijaBaze = spec;
    db::runState().TipBaze = 1;
    test::ScriptedMessageService messages;
    const double before = peakMb();
    bool written = false;
    int pages = 0;
    QElapsedTimer t;
    double queryS = 0, renderS = 0, outsideS = 0, outsideCpuS = 0;
    bench::Lap writeLap, plainLap;
    double printPeakMb = -1;
    bool plainOk = false;
    ledger::KnjizenjeNaloga::postaviStampac(
        [&](const QString& naslov, const QString& uslov, std::shared_ptr<ado::Recordset> rs) {
            queryS = t.nsecsElapsed() / 1e9;
            reports::frmIzvestaji w;
            w.NaslovDokumenta = naslov;
            w.UslovDokumenta = uslov;
            w.Ucitaj(QStringLiteral("Nalog"), rs.get(), QString(), QStringLiteral("Finansijsko.xml"), false);
            if (!w.vsr())
                return;
            reports::Document doc;
            if (w.vsr()->render(doc) != reports::RenderStatus::Done)
                return;
            renderS = t.nsecsElapsed() / 1e9 - queryS;
            pages = doc.pageCount();
            QString why;
            bench::Stopwatch w1;
            written = reports::writePdf(doc, file, &why);
            writeLap = w1.lap();
            printPeakMb = peakMb();
            if (!written)
                std::fprintf(stderr, "pdf: %s\n", qPrintable(why));
            // The baseline, on the same pages, kept out of the print's clocks.
            const double c0 = cpuS();
            const double s0 = t.nsecsElapsed() / 1e9;
            bench::Stopwatch w2;
            plainOk = plainPdf(doc, file + QStringLiteral(".plain.pdf"));
            plainLap = w2.lap();
            outsideS += t.nsecsElapsed() / 1e9 - s0;
            outsideCpuS += cpuS() - c0;
        });
    const double cpu0 = cpuS();
    t.start();
    ledger::KnjizenjeNaloga::StampajNalog(nalog, QStringLiteral("Promet"));
    const double s = t.nsecsElapsed() / 1e9 - outsideS;
    const double cpu = cpuS() - cpu0 - outsideCpuS;
    for (const QString& m : messages.texts())
        std::fprintf(stderr, "message: %s\n", qPrintable(m));
    if (!written || !plainOk)
        return 2;
    std::printf("pdf_s %.3f\npeak_mb %.1f\nbefore_mb %.1f\npages %d\ncpu_s %.3f\nquery_s %.3f\nrender_s %.3f\n", s,
                printPeakMb, before, pages, cpu, queryS, renderS);
    std::printf("write_s %.3f\nwrite_cpu_s %.3f\nbaseline_s %.3f\nbaseline_cpu_s %.3f\n", writeLap.wallS, writeLap.cpuS,
                plainLap.wallS, plainLap.cpuS);
    return 0;
}

// The grouped query the trial balance is measured against.
bench::Lap groupedSums(ado::Connection& con)
{
    bench::Stopwatch sw;
    ado::Recordset rs;
    rs.open(QStringLiteral("SELECT Konto, SUM(Duguje), SUM(Potrazuje) FROM Promet GROUP BY Konto"), con,
            ado::CursorType::ForwardOnly, ado::LockType::ReadOnly);
    for (; rs.isOpen() && !rs.eof(); rs.moveNext()) {
    }
    return sw.lap();
}

// SaldoK of every account, its sums account by account into *sums.
bool trialBalance(ledger::Finansijsko& fin, const QStringList& accounts, QStringList* sums)
{
    for (const QString& k : accounts) {
        if (!fin.SaldoK(k, QString(), true)) {
            std::fprintf(stderr, "SaldoK %s failed\n", qPrintable(k));
            return false;
        }
        *sums << k + u' ' + fin.cDuguje.toString(2) + u' ' + fin.cPotrazuje.toString(2);
    }
    return true;
}

// The trial balance alone on books made before (--books), its sums on stdout.
int trialOnly(const QString& spec)
{
    ado::Connection con;
    if (!con.open(spec)) {
        std::fprintf(stderr, "open: %s\n", qPrintable(con.lastErrorText()));
        return 2;
    }
    QTemporaryDir home;
    db::runState().PutBaze = home.path();
    db::runState().ProgramFolder = home.path();
    db::runState().conBaza = &con;
    db::runState().KonekcijaBaze = spec;
    db::runState().TipBaze = spec.contains(QLatin1String("SQLITE"), Qt::CaseInsensitive) ? 1 : 3;
    test::ScriptedMessageService messages;
    QString why;
    auto fin = ledger::Finansijsko::napravi(&why);
    if (!fin) {
        std::fprintf(stderr, "ledger object: %s\n", qPrintable(why));
        return 2;
    }
    QStringList accounts;
    {
        ado::Recordset rs;
        rs.open(QStringLiteral("SELECT Konto FROM KontniPlan ORDER BY Konto"), con, ado::CursorType::ForwardOnly,
                ado::LockType::ReadOnly);
        for (; rs.isOpen() && !rs.eof(); rs.moveNext())
            accounts << rs.value(0).toString();
    }
    bench::Lap grouped = bench::noRun(), trial = bench::noRun();
    QStringList sums;
    for (int run = 0; run < 3; ++run) {
        bench::keepBest(grouped, groupedSums(con));
        sums.clear();
        bench::Stopwatch sw;
        if (!trialBalance(*fin, accounts, &sums))
            return 2;
        bench::keepBest(trial, sw.lap());
    }
    std::printf("%s\n", qPrintable(sums.join(u'\n')));
    bench::figure("trial_balance_s", trial.wallS, "s", 3);
    bench::figure("trial_balance_grouped_query_s", grouped.wallS, "s", 3);
    bench::ratio("trial_balance_ratio", trial.wallS, grouped.wallS);
    bench::ratio("trial_balance_cpu_ratio", trial.cpuS, grouped.cpuS);
    return 0;
}

// The books alone, for whoever wants to look at them or time something else.
int makeBooks(const QString& spec, int lines)
{
    ado::ConnectionSpec s = ado::ConnectionSpec::parse(spec);
    if (!spec.contains(u'=')) {
        s = ado::ConnectionSpec{};
        s.dialect = ado::Dialect::Sqlite;
        s.database = spec;
        s.createIfMissing = true;
    }
    ado::Connection con;
    if (!con.open(s)) {
        std::fprintf(stderr, "open: %s\n", qPrintable(con.lastErrorText()));
        return 2;
    }
    QString why;
    test::LedgerBooksSize size;
    size.lines = lines;
    test::LedgerBooks books;
    if (!db::createWorkingDatabase(con, &why) || !test::fillLedgerBooks(con, size, Seed, &books, &why)) {
        std::fprintf(stderr, "books: %s\n", qPrintable(why));
        return 2;
    }
    std::printf("%lld lines; the long order %s, the account %s with its partner %s\n", books.lines,
                qPrintable(books.bigOrder), qPrintable(books.bigAccount), qPrintable(books.bigAccountPartner));
    std::printf("%s\n", qPrintable(s.render()));
    return 0;
}

Run measure(int dialect, int lines, const char* self)
{
    Run r;
    auto db = test::TestDatabase::create(dialect);
    if (!db)
        return r;
    ado::Connection& con = db->connection();
    db::runState() = db::RunState{};
    db::runState().PutBaze = db->folder();
    db::runState().ProgramFolder = db->folder();
    QString why;
    test::LedgerBooksSize size;
    size.lines = lines;
    test::LedgerBooks books;
    QElapsedTimer t;
    t.start();
    if (!db::createWorkingDatabase(con, &why) || !test::fillLedgerBooks(con, size, Seed, &books, &why)) {
        std::fprintf(stderr, "fixture: %s\n", qPrintable(why));
        return r;
    }
    // A server database is vacuumed as its autovacuum would: index-only
    // reads need the visibility map.
    // planner statistics only
    (void)con.execute(dialect == 3 ? QStringLiteral("VACUUM ANALYZE") : QStringLiteral("ANALYZE"));
    r.fillS = t.nsecsElapsed() / 1e9;
    db::runState().conBaza = &con;
    db::runState().KonekcijaBaze = db->spec();
    db::runState().TipBaze = dialect;
    test::ScriptedMessageService messages;

    auto fin = ledger::Finansijsko::napravi(&why);
    if (!fin) {
        std::fprintf(stderr, "ledger object: %s\n", qPrintable(why));
        return r;
    }

    // Baseline: the same sums in one grouped statement.  Each is timed three
    // times, turn about, and the best run of each counts.
    bench::Lap grouped = bench::noRun(), trial = bench::noRun();
    QStringList sums;
    for (int run = 0; run < 3; ++run) {
        bench::keepBest(grouped, groupedSums(con));
        sums.clear();
        bench::Stopwatch t1;
        if (!trialBalance(*fin, books.accounts, &sums))
            return r;
        bench::keepBest(trial, t1.lap());
    }
    r.groupedS = grouped.wallS;
    r.groupedCpuS = grouped.cpuS;
    bench::Stopwatch sw;
    r.trialS = trial.wallS;
    r.trialCpuS = trial.cpuS;
    r.sums = sums.join(u'\n');

    std::vector<double> a, b, aCpu, bCpu;
    for (int i = 0; i < 5; ++i) {
        sw.restart();
        fin->SaldoK(books.bigAccount, QString(), true);
        const bench::Lap la = sw.lap();
        a.push_back(la.wallMs());
        aCpu.push_back(la.cpuMs());
        sw.restart();
        fin->SaldoK1(books.bigAccount, books.bigAccountPartner, true);
        const bench::Lap lb = sw.lap();
        b.push_back(lb.wallMs());
        bCpu.push_back(lb.cpuMs());
    }
    r.saldoKMs = median(a);
    r.saldoK1Ms = median(b);
    r.saldoKCpuMs = median(aCpu);
    r.saldoK1CpuMs = median(bCpu);

    const QStringList orders = test::addOrdersToEnter(con, books, 1000, 20, Seed + 1, &why);
    if (orders.isEmpty()) {
        std::fprintf(stderr, "orders: %s\n", qPrintable(why));
        return r;
    }
    ledger::KnjizenjeNaloga k(con, *fin, QStringLiteral("Nalog"));
    std::vector<double> posting, postingCpu;
    for (const QString& n : orders) {
        sw.restart();
        if (!k.KnjiziNalog(n)) {
            std::fprintf(stderr, "posting %s: %s\n", qPrintable(n), qPrintable(messages.texts().join(u'/')));
            return r;
        }
        const bench::Lap l = sw.lap();
        posting.push_back(l.wallMs());
        postingCpu.push_back(l.cpuMs());
    }
    r.postingMedianMs = median(posting);
    r.postingMedianCpuMs = median(postingCpu);

    if (dialect == 1) {
        QProcess p;
        const QString pdf = QDir(db->folder()).filePath(QStringLiteral("nalog.pdf"));
        p.start(QString::fromLocal8Bit(self), {QStringLiteral("--pdf"), db->spec(), books.bigOrder, pdf});
        p.waitForFinished(-1);
        std::fprintf(stderr, "%s", p.readAllStandardError().constData());
        for (const QByteArray& l : p.readAllStandardOutput().split('\n')) {
            const QList<QByteArray> w = l.split(' ');
            if (w.size() != 2)
                continue;
            if (w[0] == "pdf_s")
                r.pdfS = w[1].toDouble();
            else if (w[0] == "peak_mb")
                r.pdfPeakMb = w[1].toDouble();
            else if (w[0] == "cpu_s")
                r.pdfCpuS = w[1].toDouble();
            else if (w[0] == "baseline_s")
                r.pdfBaselineS = w[1].toDouble();
            else if (w[0] == "baseline_cpu_s")
                r.pdfBaselineCpuS = w[1].toDouble();
            else if (w[0] == "write_s" || w[0] == "write_cpu_s")
                std::printf("  order print, writing the PDF%s: %.2f s\n", w[0] == "write_s" ? "" : " (processor)",
                            w[1].toDouble());
            else if (w[0] == "query_s" || w[0] == "render_s")
                std::printf("  order print, %s: %.2f s\n", w[0] == "query_s" ? "reading the rows" : "rendering",
                            w[1].toDouble());
            else if (w[0] == "pages")
                std::printf("  order print: %d pages, %lld bytes of PDF\n", w[1].toInt(), QFileInfo(pdf).size());
        }
    }
    {
        // The order form runs on either database, in a process of its own.
        QProcess p;
        p.start(QString::fromLocal8Bit(self), {QStringLiteral("--form"), db->spec(), books.bigAccount});
        p.waitForFinished(-1);
        std::fprintf(stderr, "%s", p.readAllStandardError().constData());
        for (const QByteArray& l : p.readAllStandardOutput().split('\n')) {
            const QList<QByteArray> w = l.split(' ');
            if (w.size() != 2)
                continue;
            const double v = w[1].toDouble();
            if (w[0] == "form_open_s")
                r.formOpenS = v;
            else if (w[0] == "form_move_ms")
                r.formMoveMs = v;
            else if (w[0] == "form_all_first_s")
                r.formAllFirstS = v;
            else if (w[0] == "form_all_s")
                r.formAllS = v;
            else if (w[0] == "form_all_rows")
                r.formAllRows = qint64(v);
            else if (w[0] == "form_all_peak_mb")
                r.formAllPeakMb = v;
            else if (w[0] == "form_filter_s")
                r.formFilterS = v;
            else if (w[0] == "form_filter_rows")
                r.formFilterRows = qint64(v);
            else if (w[0] == "form_open_cpu_s")
                r.formOpenCpuS = v;
            else if (w[0] == "form_move_cpu_ms")
                r.formMoveCpuMs = v;
            else if (w[0] == "form_all_cpu_s")
                r.formAllCpuS = v;
            else if (w[0] == "form_filter_cpu_s")
                r.formFilterCpuS = v;
            else if (w[0] == "form_last_lines" || w[0] == "form_headers")
                std::printf("  order form: %s %s\n", w[0] == "form_headers" ? "order headers" : "lines of the last order",
                            w[1].constData());
        }
        if (r.formOpenS < 0 || r.formFilterS < 0) {
            std::fprintf(stderr, "order form: no figures\n");
            return r;
        }
    }
    r.ok = true;
    return r;
}

void report(const char* name, const Run& r)
{
    std::printf("%s: books filled in %.1f s\n", name, r.fillS);
    std::printf("  trial balance (SaldoK of every account): %.3f s; one grouped query: %.3f s\n", r.trialS, r.groupedS);
    std::printf("  SaldoK of the 100,000-line account: %.1f ms; SaldoK1 with its partner: %.1f ms\n", r.saldoKMs,
                r.saldoK1Ms);
    std::printf("  posting of 1,000 orders of 20 lines: median %.2f ms\n", r.postingMedianMs);
    std::printf("  order form on the ledger: open until the last order's lines show %.3f s; header move median %.2f ms\n",
                r.formOpenS, r.formMoveMs);
    std::printf("  all-lines view: first rows %.3f s, all %lld rows %.3f s, peak %.0f MB; filter to the big account: "
                "%lld rows in %.3f s\n",
                r.formAllFirstS, r.formAllRows, r.formAllS, r.formAllPeakMb, r.formFilterRows, r.formFilterS);
}

void figures(const Run& r, const char* pg)
{
    std::printf("figure order_form_open_s%s %.3f s\n", pg, r.formOpenS);
    std::printf("figure order_form_header_move_median_ms%s %.2f ms\n", pg, r.formMoveMs);
    std::printf("figure order_form_all_lines_first_rows_s%s %.3f s\n", pg, r.formAllFirstS);
    std::printf("figure order_form_all_lines_s%s %.3f s\n", pg, r.formAllS);
    std::printf("figure order_form_all_lines_peak_mb%s %.0f MB\n", pg, r.formAllPeakMb);
    std::printf("figure order_form_all_lines_filter_s%s %.3f s\n", pg, r.formFilterS);
    const std::string p = pg;
    bench::figure("order_form_open_cpu_s" + p, r.formOpenCpuS, "s", 3);
    bench::figure("order_form_header_move_median_cpu_ms" + p, r.formMoveCpuMs, "ms");
    bench::figure("order_form_all_lines_cpu_s" + p, r.formAllCpuS, "s", 3);
    bench::figure("order_form_all_lines_filter_cpu_s" + p, r.formFilterCpuS, "s", 3);
}

// The figures of the books themselves, each with its processor time.
void bookFigures(const Run& r, const char* pg)
{
    const std::string p = pg;
    bench::figure("trial_balance_grouped_query" + p + "_cpu_s", r.groupedCpuS, "s", 3);
    bench::figure("saldok_100k" + p + "_cpu_ms", r.saldoKCpuMs, "ms", 1);
    bench::figure("saldok1_100k" + p + "_cpu_ms", r.saldoK1CpuMs, "ms", 1);
    bench::figure("ledger_posting_median" + p + "_cpu_ms", r.postingMedianCpuMs, "ms");
    // The trial balance against the grouped query of the same sums, on
    // unrounded times.
    bench::ratio("trial_balance_ratio" + p, r.trialS, r.groupedS);
    bench::ratio("trial_balance_cpu_ratio" + p, r.trialCpuS, r.groupedCpuS);
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() == 4 && args[1] == QLatin1String("--form"))
        return openOrderForm(args[2], args[3]);
    if (args.size() == 5 && args[1] == QLatin1String("--pdf"))
        return printOrder(args[2], args[3], args[4]);
    if (args.size() == 3 && args[1] == QLatin1String("--trial"))
        return trialOnly(args[2]);
    if (args.size() >= 3 && args[1] == QLatin1String("--books"))
        return makeBooks(args[2], args.size() > 3 ? args[3].toInt() : 1000000);
    const int lines = args.size() > 1 ? args[1].toInt() : 1000000;

    const Run lite = measure(1, lines, argv[0]);
    if (!lite.ok)
        return 1;
    report("SQLite", lite);
    std::printf("  order print of %d lines to PDF: %.2f s (%.2f s of processor time), peak %.0f MB\n",
                std::min(lines, 72000), lite.pdfS, lite.pdfCpuS, lite.pdfPeakMb);
    std::printf("figure trial_balance_1m_s %.3f s\n", lite.trialS);
    std::printf("figure trial_balance_grouped_query_s %.3f s\n", lite.groupedS);
    std::printf("figure saldok_100k_ms %.1f ms\n", lite.saldoKMs);
    std::printf("figure saldok1_100k_ms %.1f ms\n", lite.saldoK1Ms);
    std::printf("figure ledger_posting_median_ms %.2f ms\n", lite.postingMedianMs);
    std::printf("figure order_pdf_72k_s %.2f s\n", lite.pdfS);
    std::printf("figure order_pdf_72k_cpu_s %.2f s\n", lite.pdfCpuS);
    std::printf("figure order_pdf_72k_peak_mb %.0f MB\n", lite.pdfPeakMb);
    bench::figure("order_pdf_72k_baseline_s", lite.pdfBaselineS, "s");
    bench::figure("order_pdf_72k_baseline_cpu_s", lite.pdfBaselineCpuS, "s");
    // The whole print (reading, rendering, writing) against writing its pages plainly.
    bench::ratio("order_pdf_72k_ratio", lite.pdfCpuS, lite.pdfBaselineCpuS);
    bench::ratio("order_pdf_72k_wall_ratio", lite.pdfS, lite.pdfBaselineS);
    figures(lite, "");
    bench::figure("trial_balance_1m_cpu_s", lite.trialCpuS, "s", 3);
    bookFigures(lite, "");

    if (!test::postgresServerSpec().isEmpty()) {
        const Run pg = measure(3, lines, argv[0]);
        if (!pg.ok)
            return 1;
        report("PostgreSQL", pg);
        const bool same = pg.sums == lite.sums;
        std::printf("  trial balance sums equal to SQLite's: %s\n", same ? "yes" : "NO");
        std::printf("figure trial_balance_1m_pg_s %.3f s\n", pg.trialS);
        std::printf("figure ledger_posting_median_pg_ms %.2f ms\n", pg.postingMedianMs);
        figures(pg, "_pg");
        bench::figure("trial_balance_1m_pg_cpu_s", pg.trialCpuS, "s", 3);
        bookFigures(pg, "_pg");
        if (!same)
            return 1;
    } else {
        std::printf("PostgreSQL: VRK_TEST_PG is not set, skipped\n");
    }
    return 0;
}
