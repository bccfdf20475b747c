// Report engine speed and memory: a 5,000-row grouped report to PDF (rows a
// second), then a report of about 500 pages to PDF with the peak resident
// memory, which must stay below 500 MB.
//
// Each time with its processor time beside (see BenchFigures.h).
//
//   bench_reports [rows-for-the-first-run]
#include "BenchFigures.h"
#include "reports/engine/DefinitionLoader.h"
#include "reports/engine/Document.h"
#include "reports/engine/DocumentWriters.h"
#include "reports/engine/Report.h"
#include "reports/engine/TableDocument.h"
#include "reports/window/TabeleZaStampu.h"
#include "platform/ado/Recordset.h"
#include "platform/ado/Connection.h"
#include "platform/core/Money.h"

#include <QtCore/QTemporaryDir>
#include <QtCore/QTextStream>
#include <QtGui/QGuiApplication>
#include <sys/resource.h>

#include <random>

using namespace vrk;
using namespace vrk::reports;

namespace {

// The figure is the high-water mark of the whole process and never falls, so a later reading also
// holds the memory of everything run before it. The order of the runs in main therefore decides
// what each reading covers.
double peakMegabytes()
{
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return u.ru_maxrss / 1024.0;  // kilobytes on Linux
}

// The tables are created without a check for existing ones, so the database must be empty. The
// first statement that fails sets ok to false, which ends both loops and skips the commit.
bool fill(ado::Connection& c, int rows, int partners)
{
    bool ok = c.execute(QStringLiteral("CREATE TABLE Partneri (Partner VARCHAR(6) PRIMARY KEY, Naziv VARCHAR(60), Mesto VARCHAR(40))"))
              && c.execute(QStringLiteral("CREATE TABLE Prodaja (Partner VARCHAR(6), Datum DATE, Artikal VARCHAR(60), "
                                          "Kolicina DOUBLE PRECISION, Iznos NUMERIC(19,4))"))
              && c.execute(QStringLiteral("CREATE TABLE Uplate (Partner VARCHAR(6), Datum DATE, Opis VARCHAR(60), Iznos NUMERIC(19,4))"));
    // One transaction spans all the inserts; without it SQLite would commit each row on its own,
    // which makes filling tens of thousands of rows very slow.
    ado::Transaction t(c);
    for (int p = 1; p <= partners && ok; ++p) {
        // Padding to four digits makes the text order of the codes equal their numeric order: 7
        // gives P0007, which sorts before P0010.
        const QString code = QStringLiteral("P%1").arg(p, 4, 10, QLatin1Char('0'));
        // Each partner gets exactly one payment, so the subreport has one row to print in every
        // group footer.
        ok = c.execute(QStringLiteral("INSERT INTO Partneri VALUES (?, ?, ?)"),
                       {code, QStringLiteral("Partner čđšžć %1").arg(p), QStringLiteral("Mesto %1").arg(p)})
             && c.execute(QStringLiteral("INSERT INTO Uplate VALUES (?, ?, ?, ?)"),
                          {code, QDate(2024, 4, 1), QStringLiteral("Uplata"), QVariant::fromValue(Money::fromInt(100))});
    }
    // Partners take turns: with 50 of them, row 0 goes to P0001, row 49 to P0050 and row 50 to
    // P0001 again. The rows are thus not stored in group order, and the report's ORDER BY has real
    // sorting to do. With fewer rows than partners, the last partners get no sales and the inner
    // join leaves them out of the report.
    for (int i = 0; i < rows && ok; ++i)
        ok = c.execute(QStringLiteral("INSERT INTO Prodaja VALUES (?, ?, ?, ?, ?)"),
                       {QStringLiteral("P%1").arg(i % partners + 1, 4, 10, QLatin1Char('0')), QDate(2024, 1, 1).addDays(i % 365),
                        QStringLiteral("Artikal %1").arg(i), double(i % 17) / 2, QVariant::fromValue(Money::fromUnits(12345 + i))});
    return ok && t.commit();
}

// Grouped by partner: a page header with the page count, group header and
// footer with the group's sum, a subreport of payments per group.
const QByteArray kDefinition = R"xml(<reports version="1">
  <report name="Prodaja" title="Prodaja">
    <page paper="A4" marginLeft="15mm" marginTop="12mm" marginRight="12mm" marginBottom="12mm"/>
    <data><source>SELECT s.Partner, p.Naziv, p.Mesto, s.Datum, s.Artikal, s.Kolicina, s.Iznos
      FROM Prodaja s JOIN Partneri p ON p.Partner = s.Partner ORDER BY s.Partner, s.Datum</source></data>
    <group name="grpPartner" expression="Partner"/>
    <section kind="pageHeader" height="500">
      <field text="Prodaja po partnerima" left="0" top="0" width="6000" height="300" bold="true" fontSize="12"/>
      <field value="=&quot;Strana &quot; &amp; Page &amp; &quot; od &quot; &amp; Pages" left="7000" top="0" width="3300" height="260" align="right"/>
      <line left="0" top="420" width="10300" height="0"/>
    </section>
    <section kind="groupHeader" group="grpPartner" height="300">
      <field value="Partner &amp; &quot; &quot; &amp; Naziv &amp; &quot;, &quot; &amp; Mesto" left="0" top="0" width="8000" height="260" bold="true"/>
    </section>
    <section kind="detail" height="250">
      <field value="Datum" format="dd.mm.yyyy" left="300" top="0" width="1200" height="240"/>
      <field value="Artikal" left="1600" top="0" width="4000" height="240"/>
      <field value="Kolicina" format="#,##0.000" left="5700" top="0" width="1500" height="240" align="right"/>
      <field value="Iznos" format="#,##0.00" left="7300" top="0" width="1800" height="240" align="right"/>
    </section>
    <section kind="groupFooter" group="grpPartner" height="520">
      <field text="Ukupno:" left="4000" top="0" width="3200" height="260" bold="true" align="right"/>
      <field value="=Sum(Iznos)" format="#,##0.00" left="7300" top="0" width="1800" height="260" bold="true" align="right" border="top"/>
      <field subreport="Uplate" linkChild="Partner" linkMaster="Partner" left="1600" top="280" width="7500" height="220"/>
    </section>
    <section kind="reportFooter" height="300">
      <field value="=Sum(Iznos)" format="#,##0.00" left="7300" top="0" width="1800" height="260" bold="true" align="right"/>
    </section>
  </report>
  <report name="Uplate">
    <data><source>SELECT Partner, Datum, Opis, Iznos FROM Uplate</source></data>
    <section kind="detail" height="220">
      <field value="Datum" format="dd.mm.yyyy" left="200" top="0" width="1200" height="210"/>
      <field value="Opis" left="1500" top="0" width="3500" height="210"/>
      <field value="Iznos" format="#,##0.00" left="5500" top="0" width="1700" height="210" align="right"/>
    </section>
  </report>
</reports>)xml";

// Filled only when a run succeeds; after a failure the zeros stay. The rows are the number asked
// for, not a count taken from the document.
struct Result
{
    int rows = 0;
    int pages = 0;
    double seconds = 0;
    double cpuSeconds = 0;
};

// Only rendering and PDF writing are timed; filling the database and loading the definition come
// before the clock starts. A failure at any step writes its message to out and returns false.
bool run(const QString& folder, int rows, int partners, Result& result, QTextStream& out)
{
    ado::Connection c;
    ado::ConnectionSpec spec;
    spec.dialect = ado::Dialect::Sqlite;
    // The row count is part of the database and PDF names, which keeps runs of different sizes
    // apart in the one folder.
    spec.database = folder + QStringLiteral("/bench%1.db").arg(rows);
    spec.createIfMissing = true;
    if (!c.open(spec) || !fill(c, rows, partners)) {
        out << "database: " << c.lastErrorText() << "\n";
        return false;
    }
    ReportError error;
    auto r = DefinitionLoader::loadFromText(kDefinition, QStringLiteral("Prodaja"), folder, &error);
    if (!r) {
        out << error.message() << "\n";
        return false;
    }
    // The report is given the address of c. As c is declared before r, it is destroyed after it,
    // and the pointer stays valid for the report's whole life.
    r->setConnection(&c);
    bench::Stopwatch timer;
    Document doc;
    // Any status other than Done counts as a failure, so a partly rendered document is never timed
    // as a result.
    if (r->render(doc) != RenderStatus::Done) {
        out << r->lastError().message() << "\n";
        return false;
    }
    QString why;
    if (!writePdf(doc, folder + QStringLiteral("/bench%1.pdf").arg(rows), &why)) {
        out << why << "\n";
        return false;
    }
    const bench::Lap lap = timer.lap();
    result.seconds = lap.wallS;
    result.cpuSeconds = lap.cpuS;
    result.rows = rows;
    result.pages = doc.pageCount();
    return true;
}

// A plain table of a recordset: rows x 10 fields of mixed types, seeded.
bool plainTable(int rows, QTextStream& out)
{
    ado::Recordset rs;
    // Type codes of the ten fields; the switch below gives 3 a whole number, 5 a double, 6 a
    // Money, 7 a date and the rest a text.
    const int types[10] = {3, 202, 202, 6, 6, 5, 7, 202, 3, 6};
    for (int f = 0; f < 10; ++f)
        rs.appendField(QStringLiteral("Polje%1").arg(f + 1), types[f], 40);
    rs.open();
    // A fixed seed repeats the same table on every run with the same standard library. Each cell
    // takes one draw in field order, so adding or removing a field changes the values of all cells
    // after it.
    std::mt19937 gen(20261217);
    std::uniform_int_distribution<int> n(1, 999999);
    for (int r = 0; r < rows; ++r) {
        rs.addNew();
        for (int f = 0; f < 10; ++f) {
            switch (types[f]) {
            case 3: rs.setValue(f, n(gen)); break;
            case 5: rs.setValue(f, n(gen) / 7.0); break;
            case 6: rs.setValue(f, QVariant::fromValue(Money::fromDouble(n(gen) / 100.0))); break;
            case 7: rs.setValue(f, QDate(2026, 1, 1).addDays(n(gen) % 365)); break;
            default: rs.setValue(f, QStringLiteral("Tekst %1").arg(n(gen))); break;
            }
        }
        // a row held in memory only
        (void)rs.update();
    }
    // Adding rows leaves the last one current, so the recordset is put back on its first row
    // before it is rendered.
    rs.moveFirst();
    // The clock covers laying out the pages only: the rows are already in memory and no PDF is
    // written.
    bench::Stopwatch timer;
    Document doc;
    TableDocument vp(doc);
    vp.font.size = 7;
    vp.start();
    RenderRecordset(vp, rs, 0);
    vp.end();
    const bench::Lap lap = timer.lap();
    const double seconds = lap.wallS;
    const double peak = peakMegabytes();
    out << QStringLiteral("plain table: %1 rows x 10, %2 pages, %3 s, %4 pages/s, peak memory %5 MB\n")
               .arg(rows).arg(doc.pageCount()).arg(seconds, 0, 'f', 2).arg(doc.pageCount() / seconds, 0, 'f', 1).arg(peak, 0, 'f', 0);
    out << QStringLiteral("figure plain_table_pages_per_second %1 pages/s\n").arg(doc.pageCount() / seconds, 0, 'f', 1);
    out << QStringLiteral("figure plain_table_peak_memory %1 MB\n").arg(peak, 0, 'f', 0);
    // The text stream has a buffer of its own, so it is emptied before the figures are printed, to
    // keep the output in order.
    out.flush();
    bench::figure("plain_table_s", seconds, "s");
    bench::figure("plain_table_cpu_s", lap.cpuS, "s");
    // A run too short for the processor clock can measure zero; the figure is then 0 instead of a
    // division by zero.
    bench::figure("plain_table_pages_per_cpu_second", lap.cpuS > 0 ? doc.pageCount() / lap.cpuS : 0.0, "pages/s", 1);
    std::fflush(stdout);
    return doc.pageCount() > 0;
}

} // namespace

// Exits with 1 when a run fails or the plain table yields no page, and with 2 when the long report
// reaches the memory limit, in which case the plain table is not run.
int main(int argc, char** argv)
{
    // Qt chooses its platform plugin while the application object is built, so the variable must
    // be set before that. A value already in the environment is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QTextStream out(stdout);
    // The folder is removed with its databases and PDFs when main returns.
    QTemporaryDir dir;
    // An argument that is not a number reads as 0 and is raised to 1, as are negative ones; at
    // least one row keeps the report from being empty.
    const int rows = argc > 1 ? std::max(1, atoi(argv[1])) : 5000;

    Result grouped;
    if (!run(dir.path(), rows, 50, grouped, out))
        return 1;
    out << QStringLiteral("grouped report: %1 rows, %2 pages, %3 s to PDF, %4 rows/s\n")
               .arg(grouped.rows).arg(grouped.pages).arg(grouped.seconds, 0, 'f', 2).arg(grouped.rows / grouped.seconds, 0, 'f', 0);
    out.flush();
    bench::figure("grouped_report_pdf_s", grouped.seconds, "s");
    bench::figure("grouped_report_pdf_cpu_s", grouped.cpuSeconds, "s");
    std::fflush(stdout);

    // About 57 rows fit a page with the group bands: 29,000 rows give over 500 pages.
    Result big;
    // 29,000 rows over 250 partners make groups of 116 rows, against 100 in the default first run.
    if (!run(dir.path(), 29000, 250, big, out))
        return 1;
    // Read before the plain table is built, so that its 100,000 rows held in memory cannot count
    // against the limit.
    const double peak = peakMegabytes();
    out << QStringLiteral("long report: %1 rows, %2 pages, %3 s to PDF, %4 rows/s, peak memory %5 MB\n")
               .arg(big.rows).arg(big.pages).arg(big.seconds, 0, 'f', 2).arg(big.rows / big.seconds, 0, 'f', 0).arg(peak, 0, 'f', 0);
    out.flush();
    bench::figure("long_report_pdf_s", big.seconds, "s");
    bench::figure("long_report_pdf_cpu_s", big.cpuSeconds, "s");
    std::fflush(stdout);
    // The unrounded value is compared: 499.6 is printed as 500 above and still passes, while
    // exactly 500 fails.
    if (peak >= 500) {
        out << "peak memory is not below 500 MB\n";
        return 2;
    }
    out.flush();
    return plainTable(100000, out) ? 0 : 1;
}
