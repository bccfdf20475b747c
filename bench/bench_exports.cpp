// The grid's spreadsheet exports on 100,000 rows of 10 columns: the .xlsx
// workbook (written in constant-memory mode), the .ods document (its sheet
// streamed through a temporary file) and, as the baseline, the companion's
// plain data file of the same rows.  Prints the time per 10,000 rows and the
// peak memory of each; the goal is under 300 MB for every export.  Beside
// each time its processor time, and the two spreadsheets as a ratio to the
// plain data file (see BenchFigures.h).
#include "BenchFigures.h"
#include "platform/ado/DataType.h"
#include "platform/ado/Recordset.h"
#include "platform/ado/RecordsetModel.h"
#include "platform/core/Money.h"
#include "platform/grid/DataGrid.h"
#include "platform/grid/DataGridColumn.h"
#include "ui/export/OdsIzvoz.h"
#include "ui/export/XlsxIzvoz.h"
#include "ui/grid/GridExcel.h"
#include "ui/grid/ooGrid.h"

#include <QtCore/QDate>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QRandomGenerator>
#include <QtCore/QTemporaryDir>
#include <QtWidgets/QApplication>
#include <cstdio>
#include <functional>

namespace {

constexpr int Rows = 100000;

// Ten columns of every kind an export meets: codes, names, amounts,
// quantities, dates and partner codes, from a seeded generator.
std::unique_ptr<vrk::ado::Recordset> recordset(quint32 seed)
{
    using vrk::ado::DataType;
    QRandomGenerator g(seed);
    auto rs = std::make_unique<vrk::ado::Recordset>();
    rs->appendField(QStringLiteral("Sifra"), int(DataType::VarWChar), 10);
    rs->appendField(QStringLiteral("Naziv"), int(DataType::VarWChar), 60);
    rs->appendField(QStringLiteral("JM"), int(DataType::VarWChar), 5);
    rs->appendField(QStringLiteral("Kolicina"), int(DataType::Double));
    rs->appendField(QStringLiteral("Cena"), int(DataType::Currency));
    rs->appendField(QStringLiteral("Iznos"), int(DataType::Currency));
    rs->appendField(QStringLiteral("Datum"), int(DataType::Date));
    rs->appendField(QStringLiteral("Partner"), int(DataType::VarWChar), 6);
    rs->appendField(QStringLiteral("Konto"), int(DataType::VarWChar), 10);
    rs->appendField(QStringLiteral("Napomena"), int(DataType::VarWChar), 40);
    rs->open();
    const QDate pocetak(2024, 1, 1);
    for (int r = 1; r <= Rows; ++r) {
        const qint64 cena = qint64(g.bounded(1, 1000000)) * 100;
        const double kolicina = g.bounded(1, 10000) / 100.0;
        rs->addNew();
        rs->setValue(0, QStringLiteral("%1").arg(r, 6, 10, QLatin1Char('0')));
        rs->setValue(1, QStringLiteral("Artikal šđčćž broj %1").arg(g.bounded(100000)));
        rs->setValue(2, QStringLiteral("kom"));
        rs->setValue(3, kolicina);
        rs->setValue(4, QVariant::fromValue(vrk::Money::fromUnits(cena)));
        rs->setValue(5, QVariant::fromValue(vrk::Money::fromUnits(qint64(double(cena) * kolicina))));
        rs->setValue(6, pocetak.addDays(g.bounded(366)));
        rs->setValue(7, QStringLiteral("%1").arg(g.bounded(1000), 6, 10, QLatin1Char('0')));
        rs->setValue(8, QStringLiteral("2040%1").arg(g.bounded(10)));
        rs->setValue(9, g.bounded(4) == 0 ? QString() : QStringLiteral("napomena %1").arg(r));
        // a row held in memory only
        (void)rs->update();
    }
    rs->moveFirst();
    return rs;
}

// Peak resident memory since the last reset, MB.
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

// Starts a new peak from the present memory, so each export is measured alone.
void resetPeak()
{
    QFile f(QStringLiteral("/proc/self/clear_refs"));
    if (f.open(QIODevice::WriteOnly))
        f.write("5");
}

vrk::bench::Lap measure(const char* ime, const QString& fajl, const std::function<bool()>& posao)
{
    resetPeak();
    vrk::bench::Stopwatch t;
    const bool ok = posao();
    const vrk::bench::Lap l = t.lap();
    const double ms = l.wallMs();
    const double mb = peakMb();
    const double velicina = QFileInfo(fajl).size() / 1024.0 / 1024.0;
    std::printf("%-8s %s: %.0f ms in all, %.1f ms per 10,000 rows, peak %.1f MB, file %.1f MB\n", ime,
                ok ? "ok" : "FAILED", ms, ms / (Rows / 10000.0), mb, velicina);
    std::printf("figure %s_ms_per_10k_rows %.1f ms\n", ime, ms / (Rows / 10000.0));
    std::printf("figure %s_peak_memory %.1f MB\n", ime, mb);
    vrk::bench::figure(std::string(ime) + "_cpu_ms_per_10k_rows", l.cpuMs() / (Rows / 10000.0), "ms", 1);
    return l;
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTemporaryDir dir;
    auto rs = recordset(20241217);
    vrk::ado::RecordsetModel model(rs.get());
    vrk::DataGrid grid;
    grid.setModel(&model);
    grid.column(QStringLiteral("Kolicina"))->setNumberFormat(QStringLiteral("0.000"));
    grid.column(QStringLiteral("Cena"))->setNumberFormat(QStringLiteral("#,##0.00"));
    std::printf("%d rows x %d columns, memory before the exports %.1f MB\n", grid.rowCount(), grid.columnCount(),
                peakMb());

    const QString csv = dir.filePath(QStringLiteral("Export.vrkcsv"));
    const vrk::bench::Lap osnova = measure("vrkcsv", csv, [&] {
        QString greska;
        return vrk::grid::zapisiVrkcsv(&grid, rs.get(), QStringLiteral("Pregled"), csv, &greska);
    });
    const QString xlsx = dir.filePath(QStringLiteral("Export.xlsx"));
    const vrk::bench::Lap uXlsx = measure("xlsx", xlsx, [&] {
        QString greska;
        return vrk::izvoz::zapisiXlsx(vrk::grid::xlsxListGrida(&grid, rs.get(), QStringLiteral("Pregled")), xlsx,
                                      &greska);
    });
    const QString ods = dir.filePath(QStringLiteral("Export.ods"));
    const vrk::bench::Lap uOds = measure("ods", ods, [&] {
        QString greska;
        return vrk::izvoz::zapisiOds(odsListGrida(&grid, QStringLiteral("Pregled")), ods, &greska);
    });
    vrk::bench::ratio("xlsx_ratio", uXlsx.wallS, osnova.wallS);
    vrk::bench::ratio("ods_ratio", uOds.wallS, osnova.wallS);
    vrk::bench::ratio("xlsx_cpu_ratio", uXlsx.cpuS, osnova.cpuS);
    vrk::bench::ratio("ods_cpu_ratio", uOds.cpuS, osnova.cpuS);
    return 0;
}
