// Time to show 100,000 rows and scroll to the last one: the data grid on an
// array, and the browse window on a recordset, each against a bare
// QTableView on the same model.  Prints the times and their ratios.  Then
// the grid tool's filter bar on 100,000 rows against the recordset's own
// filter, and the find dialog's search over every line of 200,000 against
// reading them with a plain query: time to the first match and peak memory.
// Each time is the best of five runs; beside it the best processor time of
// the five and its ratio to the plain baseline (see BenchFigures.h).
#include "BenchFigures.h"
#include "platform/ado/DataType.h"
#include "platform/ado/Recordset.h"
#include "platform/ado/RecordsetModel.h"
#include "platform/grid/ArrayModel.h"
#include "platform/grid/DataGrid.h"
#include "platform/grid/DataGridColumn.h"
#include "testsupport/TestDatabase.h"
#include "ui/dialogs/frmBrows.h"
#include "ui/grid/clsGrid.h"
#include "ui/grid/frmTrazenje.h"

#include <QtCore/QFile>
#include <QtCore/QRandomGenerator>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLineEdit>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QTableView>
#include <cstdio>

namespace {
constexpr int Rows = 100000;

void fill(vrk::ArrayModel& a)
{
    a.redim(1, Rows, 0, 3);
    a.setColumnNames({QStringLiteral("Sifra"), QStringLiteral("Naziv"), QStringLiteral("Kolicina"),
                      QStringLiteral("Iznos")});
    for (int r = 1; r <= Rows; ++r) {
        a.setValue(r, 0, r);
        a.setValue(r, 1, QStringLiteral("Artikal broj %1").arg(r));
        a.setValue(r, 2, r % 97 * 1.25);
        a.setValue(r, 3, r * 3.5);
    }
}

std::unique_ptr<vrk::ado::Recordset> recordset()
{
    using vrk::ado::DataType;
    auto rs = std::make_unique<vrk::ado::Recordset>();
    rs->appendField(QStringLiteral("Sifra"), int(DataType::Integer));
    rs->appendField(QStringLiteral("Naziv"), int(DataType::VarWChar), 40);
    rs->appendField(QStringLiteral("Kolicina"), int(DataType::Double));
    rs->appendField(QStringLiteral("Iznos"), int(DataType::Currency));
    rs->open();
    for (int r = 1; r <= Rows; ++r) {
        rs->addNew();
        rs->setValue(0, r);
        rs->setValue(1, QStringLiteral("Artikal broj %1").arg(r));
        rs->setValue(2, r % 97 * 1.25);
        rs->setValue(3, QVariant::fromValue(vrk::Money::fromUnits(qint64(r) * 35000)));
        // a row held in memory only
        (void)rs->update();
    }
    rs->moveFirst();
    return rs;
}

// Peak resident memory of the process so far, MB.
double peakMb()
{
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray& line : f.readAll().split('\n'))
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').value(0).toDouble() / 1024.0;
    return 0;
}

// Document lines for the search: `lines` lines over documents of 20 lines,
// item codes and names from a seeded generator so every run reads the same.
void documentLines(vrk::ado::Connection& c, int lines, quint32 seed)
{
    QRandomGenerator gen(seed);
    if (!c.execute(QStringLiteral("CREATE TABLE Robno (Protokol INTEGER PRIMARY KEY, Dokument VARCHAR(20))")))
        qFatal("statement failed at %s:%d", __FILE__, __LINE__);
    if (!c.execute(QStringLiteral("CREATE TABLE RobnoStavke (Id INTEGER PRIMARY KEY, Protokol INTEGER, "
                             "Artikal VARCHAR(20), Naziv VARCHAR(40), Iznos NUMERIC(19,4))")))
        qFatal("statement failed at %s:%d", __FILE__, __LINE__);
    vrk::ado::Transaction t(c);
    for (int d = 1; d <= lines / 20; ++d)
        if (!c.execute(QStringLiteral("INSERT INTO Robno VALUES (?, ?)"), {d, QStringLiteral("KA-%1").arg(d)}))
            qFatal("statement failed at %s:%d", __FILE__, __LINE__);
    for (int i = 1; i <= lines; ++i) {
        const int code = int(gen.bounded(1, 50000));
        if (!c.execute(QStringLiteral("INSERT INTO RobnoStavke VALUES (?, ?, ?, ?, ?)"),
                  {i, (i - 1) / 20 + 1, QStringLiteral("%1").arg(code, 6, 10, QLatin1Char('0')),
                   QStringLiteral("Artikal %1").arg(code), double(gen.bounded(1, 100000)) / 100.0}))
            qFatal("statement failed at %s:%d", __FILE__, __LINE__);
    }
    // The one line searched for, in the last document.
    if (!c.execute(QStringLiteral("UPDATE RobnoStavke SET Naziv = 'Trazeni artikal' WHERE Id = ?"), {lines - 3}))
        qFatal("statement failed at %s:%d", __FILE__, __LINE__);
    if (!t.commit())
        qFatal("statement failed at %s:%d", __FILE__, __LINE__);
}

class DocForm : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(vrk::ado::Recordset* rs0 MEMBER rs0)
    Q_PROPERTY(vrk::ado::Recordset* rs1 MEMBER rs1)
public:
    vrk::ado::Recordset* rs0 = nullptr;
    vrk::ado::Recordset* rs1 = nullptr;
};

// The best wall time of five runs and, apart, the best processor time.
template <typename Show>
vrk::bench::Lap measure(Show show)
{
    return vrk::bench::best(5, [&] {
        vrk::bench::Stopwatch t;
        show();
        return t.lap();
    });
}
}

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    vrk::ArrayModel model;
    fill(model);

    const vrk::bench::Lap bareLap = measure([&] {
        QTableView v;
        v.resize(800, 600);
        v.setModel(&model);
        v.show();
        // the figures are taken whether or not the window reported itself exposed
        (void)QTest::qWaitForWindowExposed(&v);
        v.scrollToBottom();
        v.setCurrentIndex(model.index(Rows - 1, 0));
        QCoreApplication::processEvents();
        v.viewport()->grab();
    });
    const vrk::bench::Lap gridLap = measure([&] {
        vrk::DataGrid g;
        g.resize(800, 600);
        g.setModel(&model);
        g.column(2)->setNumberFormat(QStringLiteral("0.00"));
        g.column(3)->setNumberFormat(QStringLiteral("#,##0.00"));
        g.setColumnFooters(true);
        g.show();
        // the figures are taken whether or not the window reported itself exposed
        (void)QTest::qWaitForWindowExposed(&g);
        g.autoSizeColumns();
        g.moveLast();
        QCoreApplication::processEvents();
        g.view()->viewport()->grab();
    });
    const double bare = bareLap.wallMs(), grid = gridLap.wallMs();
    std::printf("rows: %d\nQTableView: %.1f ms\nDataGrid:   %.1f ms\nratio:      %.2f\n", Rows, bare, grid,
                bare > 0 ? grid / bare : 0.0);

    auto rs = recordset();
    vrk::ado::RecordsetModel rsModel(rs.get());
    const vrk::bench::Lap bareRsLap = measure([&] {
        QTableView v;
        v.resize(800, 600);
        v.setModel(&rsModel);
        v.show();
        // the figures are taken whether or not the window reported itself exposed
        (void)QTest::qWaitForWindowExposed(&v);
        v.setCurrentIndex(rsModel.index(Rows - 1, 0));
        v.scrollToBottom();
        QCoreApplication::processEvents();
        v.viewport()->grab();
    });
    const vrk::bench::Lap browseLap = measure([&] {
        frmBrows b;
        b.resize(800, 600);
        b.pripremi(rs.get(), QStringLiteral("Artikli"));
        b.show();
        // the figures are taken whether or not the window reported itself exposed
        (void)QTest::qWaitForWindowExposed(&b);
        b.komanda(frmBrows::DnoTabele);
        QCoreApplication::processEvents();
        b.Browse()->view()->viewport()->grab();
        b.close();
    });
    const double bareRs = bareRsLap.wallMs(), browse = browseLap.wallMs();
    std::printf("recordset rows: %d\nQTableView: %.1f ms\nfrmBrows:   %.1f ms\nratio:      %.2f\n", Rows, bareRs,
                browse, bareRs > 0 ? browse / bareRs : 0.0);
    vrk::bench::figure("datagrid_100k_cpu_ms", gridLap.cpuMs(), "ms", 1);
    vrk::bench::figure("datagrid_100k_tableview_cpu_ms", bareLap.cpuMs(), "ms", 1);
    vrk::bench::ratio("datagrid_100k_ratio", grid, bare);
    vrk::bench::figure("frmbrows_100k_cpu_ms", browseLap.cpuMs(), "ms", 1);
    vrk::bench::figure("frmbrows_100k_tableview_cpu_ms", bareRsLap.cpuMs(), "ms", 1);
    vrk::bench::ratio("frmbrows_100k_ratio", browse, bareRs);

    // The filter bar: typed text to filtered rows, against the recordset's own filter.
    const QString criteria = QStringLiteral("[Naziv] LIKE 'Artikal broj 777*'");
    const vrk::bench::Lap plainFilterLap = measure([&] {
        rs->setFilter(criteria);
        rs->setFilter(QString());
    });
    const vrk::bench::Lap filterBarLap = measure([&] {
        vrk::DataGrid g;
        g.setModel(&rsModel);
        clsGrid tool;
        tool.setGrdTabela(&g);
        tool.FilterBar();
        g.column(1)->setFilterText(QStringLiteral("Artikal broj 777"));
        tool.FilterChange();
        QCoreApplication::processEvents();
        g.column(1)->setFilterText(QString());
        tool.FilterChange();
        QCoreApplication::processEvents();
    });
    const double plainFilter = plainFilterLap.wallMs(), filterBar = filterBarLap.wallMs();
    std::printf("figure recordset_filter_100k %.1f ms\nfigure grid_filterbar_100k %.1f ms\n", plainFilter, filterBar);
    vrk::bench::figure("recordset_filter_100k_cpu_ms", plainFilterLap.cpuMs(), "ms", 1);
    vrk::bench::figure("grid_filterbar_100k_cpu_ms", filterBarLap.cpuMs(), "ms", 1);
    vrk::bench::ratio("grid_filterbar_100k_ratio", filterBar, plainFilter);

    // Every line of every document: the find dialog against a plain read.
    constexpr int Lines = 200000;
    auto db = vrk::test::TestDatabase::create(1);
    documentLines(db->connection(), Lines, 20240229);
    const double before = peakMb();
    const vrk::bench::Lap plainReadLap = measure([&] {
        vrk::ado::Recordset all;
        all.open(QStringLiteral("SELECT * FROM RobnoStavke"), db->connection());
        all.find(QStringLiteral("[Naziv] Like 'Trazeni*'"), 0, vrk::ado::SearchDirection::Forward,
                 vrk::ado::FindStart::First);
    });
    vrk::ado::Recordset rs0, rs1;
    rs0.open(QStringLiteral("SELECT * FROM Robno ORDER BY Protokol"), db->connection());
    rs1.open(QStringLiteral("SELECT * FROM RobnoStavke WHERE Protokol = 1"), db->connection());
    DocForm form;
    form.rs0 = &rs0;
    form.rs1 = &rs1;
    const vrk::bench::Lap allLinesLap = measure([&] {
        frmTrazenje d;
        d.pripremi(&form);
        d.izaberi(2);
        d.findChild<QComboBox*>(QStringLiteral("cboPolja"))->setCurrentText(QStringLiteral("Naziv"));
        d.findChild<QLineEdit*>(QStringLiteral("txtFind"))->setText(QStringLiteral("Trazeni"));
        d.trazi();
    });
    const double plainRead = plainReadLap.wallMs(), allLines = allLinesLap.wallMs();
    std::printf("figure plain_read_find_200k %.1f ms\nfigure stavke_sve_first_match_200k %.1f ms\n"
                "figure stavke_sve_peak_memory %.1f MB\nfigure peak_memory_before_search %.1f MB\n",
                plainRead, allLines, peakMb(), before);
    vrk::bench::figure("plain_read_find_200k_cpu_ms", plainReadLap.cpuMs(), "ms", 1);
    vrk::bench::figure("stavke_sve_first_match_200k_cpu_ms", allLinesLap.cpuMs(), "ms", 1);
    vrk::bench::ratio("stavke_sve_first_match_200k_ratio", allLines, plainRead);
    return 0;
}

#include "bench_grid.moc"
