// The grid tool's exports: HTML here; the spreadsheet exports have their own files.
#include "ui/grid/clsGrid.h"
#include "core/settings/IzvozniFolder.h"
#include "platform/dialogs/MessageService.h"
#include "platform/grid/DataGrid.h"
#include "ui/grid/GridHtml.h"
#include "ui/grid/GridExcel.h"
#include "core/launch/PokreniFajl.h"
#include "db/ErrorReport.h"
#include "platform/ado/Recordset.h"

#include <QtCore/QDateTime>
#include <QtWidgets/QApplication>

#include <QtCore/QDir>

void clsGrid::ExportUHtml()
{
    if (!m_grid)
        return;
    QString ime = QDir(vrk::app::IzvozniFolder()).filePath(QStringLiteral("Tabela.htm"));
    if (!vrk::MessageService::instance().inputText(
            QStringLiteral("Ime Html datoteke u koju se exportuje tabela"),
            QStringLiteral("Export tabele u html datoteku za slanje na web stranicu"), ime))
        return;
    ime = ime.trimmed();
    if (ime.isEmpty())
        return;
    // A bare file name goes to the export folder.
    if (QDir::isRelativePath(ime))
        ime = QDir(vrk::app::IzvozniFolder()).filePath(ime);
    vrk::grid::zapisiHtmlTabele(m_grid, ime);
}

// No .NET framework and no companion registry exist on this platform, so
// the companion road is never taken: the workbook is written directly.
void clsGrid::ExportUExcel(const QString& sNaslov)
{
    if (!m_grid)
        return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const vrk::izvoz::XlsxList list = vrk::grid::xlsxListGrida(m_grid, m_rs, sNaslov);
    const QString ime = QDir(vrk::app::IzvozniFolder())
                            .filePath(vrk::grid::imeIzvoza(QDateTime::currentDateTime(), QStringLiteral("xlsx")));
    QString greska;
    const bool ok = vrk::izvoz::zapisiXlsx(list, ime, &greska);
    QApplication::restoreOverrideCursor();
    if (!ok) {
        MojModul::PrijaviGresku(QStringLiteral("ExportUExcel"), 0,
                                QStringLiteral("Nije moguće otvoriti novi excel dokument sistem vraća grešku: ") + greska,
                                true, true);
        return;
    }
    MojModul::PokreniFajl(ime, QString(), MojModul::ProzorNormalan);
}

// The companion road and the .ods writer are not here yet; these leave the grid as it is.

void clsGrid::ExportUExcelNet(const QString&, const QString&) {}

void clsGrid::ExportUooCalc(const QString&) {}
