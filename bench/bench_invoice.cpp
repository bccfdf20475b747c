// Saving a 200-line invoice in one batch and computing its totals, median
// of 20 runs on SQLite and, when VRK_TEST_PG names a server, on PostgreSQL.
// Lines from a seeded generator: rates 21/15/7/0, mixed discounts.
//   invoice_save_200_ms       the batch save of the lines and their totals (goal: under 100 ms, SQLite)
//   invoice_totals_200_ms     ZbirFakt of the saved invoice (goal: under 10 ms)
//   baseline_select_200_ms    a plain select of the same lines, for comparison
//   invoice_print_200_s       a selection print of 200 invoices of 20 lines,
//                             the report's events on, rendered and written
//                             to PDF (goal: under 10 s, SQLite)
//   invoice_save_200_baseline_ms  the same 200 lines and a header inserted with
//                             one prepared statement in one transaction
// PostgreSQL figures carry the suffix "_pg".  Beside each its processor
// time, the save as a ratio to its baseline and the totals to the plain
// select (see BenchFigures.h).

#include "BenchFigures.h"
#include "core/session/AppState.h"
#include "db/RunState.h"
#include "db/template/WorkingTemplate.h"
#include "invoicing/engine/Faktura.h"
#include "invoicing/engine/FakturaForma.h"
#include "platform/ado/Connection.h"
#include "platform/ado/DriverAccess.h"
#include "platform/ado/Recordset.h"
#include "reports/engine/Document.h"
#include "reports/engine/DocumentWriters.h"
#include "reports/window/frmIzvestaji.h"
#include "testsupport/ScriptedMessageService.h"
#include "testsupport/TestDatabase.h"

#include <QtWidgets/QApplication>
#include <QtCore/QDate>
#include <QtCore/QDir>
#include <QtCore/QTemporaryDir>
#include <QtSql/QSqlQuery>
#include <algorithm>
#include <cstdio>
#include <random>

using namespace vrk;

namespace {

// run() and runPrint() each start a new generator from this value, so both databases get the same
// prices and quantities, drawn in the same order.
constexpr quint32 Seed = 1339;
constexpr int Lines = 200;
constexpr int Runs = 20;
constexpr int PrintInvoices = 200;
constexpr int PrintLines = 20;
constexpr int PrintRuns = 3;

// The vector is taken by value, so sorting leaves the caller's figures in run order. The two
// indexes meet on an odd count and straddle the middle on an even one: 3 values give index 1
// twice, 20 values give the mean of 9 and 10. An empty vector gives 0 before any index is formed.
double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : (v[(v.size() - 1) / 2] + v[v.size() / 2]) / 2;
}

// One generated invoice line.
struct Linija
{
    Money cena;
    double kol = 0;
    double rabat = 0;
    double stopa = 0;
    // Quantity times price, with the discount left out: 3 pieces at 12.50 give 37.50 whatever
    // rabat says. Both the batch save and the plain insert store this amount.
    Money iznos() const { return Money::fromDouble(kol).multipliedBy(cena); }
};

// The baseline of the save: the same lines inserted into the same tables
// (a header and its lines) with one prepared statement in one transaction,
// under an invoice number of their own, and taken out again untimed.  The
// Lap of the writing, or noRun() on a failure.
bench::Lap plainInsert(ado::Connection& con, int broj, const std::vector<Linija>& linije)
{
    // The time includes opening the transaction, the header, preparing the statement, every line
    // and the commit.
    bench::Stopwatch t;
    bool ok = con.beginTrans() == ado::BeginResult::Started
              && con.execute(QStringLiteral("INSERT INTO Racun0 (Broj, Dokument, Promena, Datum, Objekat) VALUES (?, ?, 225, "
                                            "'2024-06-01', '01')"),
                             {broj, QStringLiteral("B-%1").arg(broj)});
    // The query is built on the connection's own database handle, so the lines fall into the
    // transaction that con has just opened.
    QSqlQuery q(vrk::ado::detail::DriverAccess::database(con));
    ok = ok && q.prepare(QStringLiteral("INSERT INTO Racun (Broj, RedBroj, Sifra, Kolicina, Cena, Rabat, Stopa, Porez, Iznos) "
                                        "VALUES (?, ?, ?, ?, ?, ?, ?, 1, ?)"));
    const bool sqlite = con.dialect() == ado::Dialect::Sqlite;
    // Amounts as the connection binds them: a double on the embedded
    // database, the exact text on the server.
    const auto iznos = [sqlite](Money m) { return sqlite ? QVariant(m.toDouble()) : QVariant(m.toString(4)); };
    // The first failed insert ends the loop through ok, and the steps after it are then skipped as
    // well. Placeholders count from 0 and line numbers from 1, so linije[0] is stored with RedBroj
    // 1 and Sifra 1.
    for (size_t i = 0; i < linije.size() && ok; ++i) {
        const Linija& l = linije[i];
        q.bindValue(0, broj);
        q.bindValue(1, int(i + 1));
        q.bindValue(2, int(i + 1));
        q.bindValue(3, l.kol);
        q.bindValue(4, iznos(l.cena));
        q.bindValue(5, l.rabat);
        q.bindValue(6, l.stopa);
        q.bindValue(7, iznos(l.iznos()));
        ok = q.exec();
    }
    // Ends the prepared statement's last execution, so that it is no longer active when the
    // transaction commits.
    q.finish();
    ok = ok && con.commitTrans();
    // Taken before the rows are deleted, which keeps the clean-up out of the figure. The deletes
    // are needed so that the tables do not grow by a second set of lines in every run.
    const bench::Lap lap = t.lap();
    ok = ok && con.execute(QStringLiteral("DELETE FROM Racun WHERE Broj = ?"), {broj})
         && con.execute(QStringLiteral("DELETE FROM Racun0 WHERE Broj = ?"), {broj});
    return ok ? lap : bench::noRun();
}

// Dialect 1 is SQLite and 3 is PostgreSQL. A database that cannot be had counts as success, so
// main() goes on to the next step; false means that the fixture or a measured step failed. Every
// run times four things in turn: batch save, plain insert, totals, plain select.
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
    // The generator is not restarted between runs, so each run has lines of its own, while run r
    // has the same lines on either database.
    std::mt19937 gen(Seed);
    std::uniform_int_distribution<int> cents(100, 100000);
    std::uniform_int_distribution<int> qty(1, 50);
    std::uniform_int_distribution<int> pct(0, 15);
    const double stope[] = {21, 15, 7, 0};

    invoicing::Faktura faktura;
    // There is no form and there are no recordsets here: ZbirFakt is given the invoice number
    // directly and has the connection to work with.
    faktura.Ini(nullptr, &con, nullptr, nullptr, QStringLiteral("Racun"));
    std::vector<double> save, totals, base, saveCpu, totalsCpu, baseCpu, insert, insertCpu;
    bool ok = true;
    for (int r = 1; r <= Runs && ok; ++r) {
        // The header goes in before the stopwatch starts, so the save time below covers the lines
        // alone. The run number serves as the invoice number.
        ok = con.execute(QStringLiteral("INSERT INTO Racun0 (Broj, Dokument, Promena, Datum, Objekat) VALUES (?, ?, 225, "
                                        "'2024-06-01', '01')"),
                         {r, QStringLiteral("B-%1").arg(r)});
        // The lines are made up front, so that drawing random numbers is not timed and the plain
        // insert can write exactly the same ones.
        std::vector<Linija> linije;
        for (int i = 1; i <= Lines; ++i) {
            Linija l;
            // Money counts in ten-thousandths, hence the factor 100 on cents: 1250 cents become
            // 125000 units, which is 12.50.
            l.cena = Money::fromUnits(qint64(cents(gen)) * 100);
            l.kol = qty(gen);
            // Halving 0 to 15 gives discounts from 0 to 7.5 percent in steps of a half.
            l.rabat = pct(gen) / 2.0;
            l.stopa = stope[i % 4];
            linije.push_back(l);
        }
        ado::Recordset rs;
        // The condition is never true, so the recordset opens with the table's columns and no
        // rows, and the batch holds nothing but the new lines. The batch lock keeps them in memory
        // until updateBatch().
        ok = ok && rs.open(QStringLiteral("SELECT * FROM Racun WHERE 0 = 1"), con, ado::CursorType::Static,
                           ado::LockType::BatchOptimistic);
        bench::Stopwatch t;
        for (int i = 1; i <= Lines && ok; ++i) {
            const Linija& li = linije[size_t(i - 1)];
            // The chain stops at the first call that fails, and ok then ends the loop, so a partly
            // filled line is not followed by another.
            ok = rs.addNew() && rs.setValue(QStringLiteral("Broj"), r) && rs.setValue(QStringLiteral("RedBroj"), i)
                 && rs.setValue(QStringLiteral("Sifra"), i) && rs.setValue(QStringLiteral("Kolicina"), li.kol)
                 && rs.setValue(QStringLiteral("Cena"), QVariant::fromValue(li.cena))
                 && rs.setValue(QStringLiteral("Rabat"), li.rabat)
                 && rs.setValue(QStringLiteral("Stopa"), li.stopa) && rs.setValue(QStringLiteral("Porez"), 1)
                 && rs.setValue(QStringLiteral("Iznos"), QVariant::fromValue(li.iznos()));
        }
        ok = ok && rs.updateBatch();
        bench::Lap l = t.lap();
        save.push_back(l.wallMs());
        saveCpu.push_back(l.cpuMs());
        if (ok) {
            // Invoice numbers 21 to 40 are used here, clear of the 1 to 20 of the batch save, so
            // deleting the baseline's rows leaves the saved invoice for the totals and the select
            // below.
            const bench::Lap b = plainInsert(con, Runs + r, linije);
            // noRun() is recognised by its huge wall time. Its figure is still pushed, but ok is
            // then false and the function returns before any median is taken.
            ok = b.wallS < 1e17;
            insert.push_back(b.wallMs());
            insertCpu.push_back(b.cpuMs());
        }
        t.restart();
        qint32 broj = r;
        // Only the presence of a result is checked; the totals themselves are not compared with
        // anything.
        ok = ok && faktura.ZbirFakt(broj).has_value();
        l = t.lap();
        totals.push_back(l.wallMs());
        totalsCpu.push_back(l.cpuMs());
        t.restart();
        QSqlQuery q;
        ok = ok && con.select(q, QStringLiteral("SELECT Kolicina, Cena, Rabat, Stopa, Porez FROM Racun WHERE Broj = ?"), {r});
        // The empty body is intended: fetching all the rows is the work being timed.
        while (ok && q.next()) {
        }
        l = t.lap();
        base.push_back(l.wallMs());
        baseCpu.push_back(l.cpuMs());
    }
    // Detaches the invoice object from the connection. It stands before the check of ok so that it
    // happens after a failed run too.
    faktura.Ini(nullptr, nullptr, nullptr, nullptr, QStringLiteral("Racun"));
    if (!ok) {
        std::fprintf(stderr, "%s: %s\n", name, qPrintable(con.lastErrorText()));
        return false;
    }
    std::printf("%s: %d lines saved in one batch, median of %d runs: save %.2f ms, totals %.2f ms (plain select %.2f ms)\n",
                name, Lines, Runs, median(save), median(totals), median(base));
    // The save figure is the save with its totals, as the form does both.
    const char* pg = dialect == 3 ? "_pg" : "";
    // This is the sum of two medians, not the median of the sums: the middle save and the middle
    // totals may come from different runs.
    std::printf("figure invoice_save_200_ms%s %.2f ms\n", pg, median(save) + median(totals));
    std::printf("figure invoice_totals_200_ms%s %.2f ms\n", pg, median(totals));
    std::printf("figure baseline_select_200_ms%s %.2f ms\n", pg, median(base));
    // On PostgreSQL the server's share is not in the processor time.
    const std::string p = pg;
    bench::figure("invoice_save_200_cpu_ms" + p, median(saveCpu) + median(totalsCpu), "ms");
    bench::figure("invoice_totals_200_cpu_ms" + p, median(totalsCpu), "ms");
    bench::figure("baseline_select_200_cpu_ms" + p, median(baseCpu), "ms");
    bench::figure("invoice_save_200_baseline_ms" + p, median(insert), "ms");
    bench::figure("invoice_save_200_baseline_cpu_ms" + p, median(insertCpu), "ms");
    bench::ratio("invoice_save_200_ratio" + p, median(save) + median(totals), median(insert));
    bench::ratio("invoice_save_200_cpu_ratio" + p, median(saveCpu) + median(totalsCpu), median(insertCpu));
    bench::ratio("invoice_totals_200_ratio" + p, median(totals), median(base));
    // conBaza points to a connection that belongs to db, which is destroyed on return, so the
    // global state must not keep it.
    db::runState() = db::RunState{};
    return true;
}

// The list form of the print: every invoice selected.
class Lista : public invoicing::FakturaForma
{
public:
    // The setters do nothing and the queries give fixed answers, as there is no real window behind
    // this form. Only the list of selected numbers is filled in by the caller.
    void setCmdUpisEnabled(bool) override {}
    void setLblKnjizenoVisible(bool) override {}
    bool tabelaPrikazana() const override { return false; }
    QString lblPromena() const override { return QStringLiteral("Faktura"); }
    bool gridVezan() const override { return true; }
    void setGridVezan(bool) override {}
    void setGridVisible(bool) override {}
    QList<qint32> oznaceniBrojevi() const override { return oznaceni; }
    bool grdStavkeVezan() const override { return true; }
    void setGrdStavkeVezan(bool) override {}
    void NavigatorCancelUpdate() override {}
    QList<qint32> oznaceni;
};

bool runPrint(int dialect, const char* name)
{
    auto db = test::TestDatabase::create(dialect);
    if (!db) {
        std::printf("%s print: not available, skipped\n", name);
        return true;
    }
    ado::Connection& con = db->connection();
    db::runState().conBaza = &con;
    db::runState().KonekcijaBaze = db->spec();
    db::runState().TipBaze = dialect;
    QString why;
    if (!db::createWorkingDatabase(con, &why)) {
        std::fprintf(stderr, "%s print fixture: %s\n", name, qPrintable(why));
        return false;
    }
    std::mt19937 gen(Seed);
    std::uniform_int_distribution<int> cents(100, 100000);
    std::uniform_int_distribution<int> qty(1, 50);
    const double stope[] = {21, 15, 7, 0};
    // The invoices below refer to these two rows by object '01' and change type 225.
    bool ok = con.execute(QStringLiteral("INSERT INTO Objekat (Objekat, Naziv, Tip, TipCene, KnjigaTK) VALUES "
                                         "('01', 'Magacin', 2, 0, 0)"))
              && con.execute(QStringLiteral("INSERT INTO VrstePromena (Promena, OpisPromene, VrstaNaloga, UI, KnjigaTK, "
                                            "Zalihe, Interni, KnjigaPDV, KFinansijsko, Duzina, Broj) VALUES (225, "
                                            "'Faktura', 20, 'I', 0, 1, 0, 0, 0, 6, 0)"));
    {
        // One transaction spares a commit for each of the 4,220 inserts: 20 articles, 200 headers
        // and 4,000 lines. The block ends it before the recordsets are opened.
        ado::Transaction t(con);
        for (int a = 1; a <= PrintLines && ok; ++a)
            ok = con.execute(QStringLiteral("INSERT INTO Artikli (Sifra, Artikal, NazivArtikla, JM, Tip, Tarifa, Cena, "
                                            "NabCena, FakCena) VALUES (?, ?, ?, 'kom', 0, 'P1', 0, 0, 0)"),
                             {a, QStringLiteral("%1").arg(a, 6, 10, QLatin1Char('0')), QStringLiteral("Artikal %1").arg(a)});
        for (int b = 1; b <= PrintInvoices && ok; ++b) {
            ok = con.execute(QStringLiteral("INSERT INTO Racun0 (Broj, Dokument, Promena, Datum, Valuta, Dana, Objekat, "
                                            "Placanje, Iznos, Knjizeno, Protokol, Izjava) VALUES (?, ?, 225, ?, ?, 30, "
                                            "'01', 1, 0, 0, 0, 1)"),
                             {b, QStringLiteral("P-%1").arg(b), QDate(2024, 6, 1), QDate(2024, 7, 1)});
            for (int i = 1; i <= PrintLines && ok; ++i) {
                const Money cena = Money::fromUnits(qint64(cents(gen)) * 100);
                const double kol = qty(gen);
                // Line i sells article i, which is why PrintLines is also the number of articles
                // created above. The discount is 0.
                ok = con.execute(QStringLiteral("INSERT INTO Racun (Broj, RedBroj, Sifra, Kolicina, Cena, Rabat, Stopa, "
                                                "Porez, Iznos, Tarifa) VALUES (?, ?, ?, ?, ?, 0, ?, 1, ?, 'P1')"),
                                 {b, i, i, kol, QVariant::fromValue(cena), stope[i % 4],
                                  QVariant::fromValue(Money::fromDouble(kol).multipliedBy(cena))});
            }
        }
        ok = ok && t.commit();
    }
    if (!ok) {
        std::fprintf(stderr, "%s print fixture: %s\n", name, qPrintable(con.lastErrorText()));
        return false;
    }
    ado::Recordset rs0, rs1;
    // The headers are ordered by number, so the first one is invoice 1, the same invoice whose
    // lines rs1 holds and that setRacunBr(1) names below.
    ok = rs0.open(QStringLiteral("SELECT * FROM Racun0 ORDER BY Broj"), con, ado::CursorType::Static,
                  ado::LockType::Optimistic)
         && rs1.open(QStringLiteral("SELECT * FROM Racun WHERE Broj = 1 ORDER BY RedBroj"), con, ado::CursorType::Static,
                     ado::LockType::Optimistic);
    Lista lista;
    for (int b = 1; b <= PrintInvoices; ++b)
        lista.oznaceni << b;
    QTemporaryDir dir;
    std::vector<double> wall, cpu;
    int pages = 0;
    for (int r = 0; r < PrintRuns && ok; ++r) {
        // Each run gets a new object, set up before the stopwatch starts.
        invoicing::Faktura faktura;
        faktura.Ini(&lista, &con, &rs0, &rs1, QStringLiteral("Racun"));
        faktura.setRacunBr(1);
        bench::Stopwatch t;
        faktura.Stampa();
        reports::frmIzvestaji* w = faktura.prozorStampe();
        QString greska;
        // A missing window or document counts as a failure. Every run writes to the same file name
        // in the temporary folder.
        ok = w && w->document() && reports::writePdf(*w->document(), dir.filePath(QStringLiteral("fakture.pdf")), &greska);
        const bench::Lap l = t.lap();
        wall.push_back(l.wallS);
        cpu.push_back(l.cpuS);
        if (w) {
            // The page count is read before the window is deleted, since the document is reached
            // through it. The deletion comes after the lap and is not timed.
            pages = w->document() ? w->document()->pageCount() : 0;
            delete w;
        }
        // greska is filled by the PDF writer only; when the failure came earlier it is empty and
        // the connection's last error is shown instead.
        if (!ok)
            std::fprintf(stderr, "%s print: %s\n", name, qPrintable(greska.isEmpty() ? con.lastErrorText() : greska));
        faktura.Ini(nullptr, nullptr, nullptr, nullptr, QStringLiteral("Racun"));
    }
    db::runState() = db::RunState{};
    if (!ok)
        return false;
    // Each 20-line invoice is expected to take exactly one page, so a print of just the current
    // invoice, or one that spills over, is reported instead of timed. The count is that of the
    // last run.
    if (pages != PrintInvoices) {
        std::fprintf(stderr, "%s print: %d pages for %d invoices\n", name, pages, PrintInvoices);
        return false;
    }
    std::printf("%s: %d invoices of %d lines printed as one selection to PDF (%d pages), median of %d runs: %.2f s\n",
                name, PrintInvoices, PrintLines, pages, PrintRuns, median(wall));
    const std::string p = dialect == 3 ? "_pg" : "";
    bench::figure("invoice_print_200_s" + p, median(wall), "s");
    bench::figure("invoice_print_200_cpu_s" + p, median(cpu), "s");
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    // Qt reads the platform name when the application object is created, so this must come first.
    // A platform already chosen in the environment is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTemporaryDir home;
    // Points the user data and settings folders into a temporary directory that is removed at
    // exit, so the benchmark does not touch the user's own files.
    qputenv("XDG_DATA_HOME", home.filePath(QStringLiteral("data")).toLocal8Bit());
    qputenv("XDG_CONFIG_HOME", home.filePath(QStringLiteral("config")).toLocal8Bit());
    QDir().mkpath(home.filePath(QStringLiteral("data/vrk")));
    db::runState().PutBaze = home.filePath(QStringLiteral("data/vrk"));
    db::runState().ProgramFolder = home.path();
    // The same year as the dates on the generated invoices.
    app::appState().Godina = QStringLiteral("2024");
    test::ScriptedMessageService messages;
    // The steps run in this order and the first failure skips the rest. A skipped PostgreSQL
    // returns true, so the exit code is still 0 without a server.
    const bool ok = run(1, "SQLite") && run(3, "PostgreSQL") && runPrint(1, "SQLite") && runPrint(3, "PostgreSQL");
    return ok ? 0 : 1;
}
