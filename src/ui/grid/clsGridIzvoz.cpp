// The grid tool's exports: HTML here; the spreadsheet exports have their own files.
#include "ui/grid/clsGrid.h"
#include "core/settings/IzvozniFolder.h"
#include "platform/dialogs/MessageService.h"
#include "platform/grid/DataGrid.h"
#include "ui/grid/GridHtml.h"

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

// The spreadsheet exports come with their writers (.xlsx, .ods and the
// spreadsheet companion); until then the menu items leave the grid as it is.
void clsGrid::ExportUExcel(const QString&) {}

void clsGrid::ExportUExcelNet(const QString&, const QString&) {}

void clsGrid::ExportUooCalc(const QString&) {}
