// The grid tool's exports: HTML here; the spreadsheet exports have their own files.
#include "ui/grid/clsGrid.h"
#include "core/settings/IzvozniFolder.h"
#include "platform/dialogs/MessageService.h"
#include "platform/grid/DataGrid.h"
#include "ui/grid/GridHtml.h"
#include "ui/grid/GridExcel.h"
#include "ui/grid/ooGrid.h"
#include "core/settings/IniVrednost.h"
#include "core/launch/PokreniFajl.h"
#include "db/ErrorReport.h"
#include "platform/ado/Recordset.h"

#include <QtCore/QDateTime>
#include <QtWidgets/QApplication>

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QStandardPaths>

#include <optional>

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

namespace {

const QString kOpsti = QStringLiteral("Opsti");

// The folder of the spreadsheet exports on this workstation: the user's
// documents the first time (the export folder where there are none), kept in
// the workstation's settings so the user can change it.
QString folderIzvozaExcel()
{
    QString folder = MojModul::LokalniIniVrednost(QStringLiteral("GET"), kOpsti, QStringLiteral("ExcelPutanjaDokumenta"));
    if (folder.isEmpty()) {
        const QString dokumenti = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
        folder = !dokumenti.isEmpty() && QFileInfo(dokumenti).isDir() ? dokumenti : vrk::app::IzvozniFolder();
        MojModul::LokalniIniVrednost(QStringLiteral("WRITE"), kOpsti, QStringLiteral("ExcelPutanjaDokumenta"), folder);
    }
    return folder;
}

// Whether the save dialog comes: the setting's value as a yes/no, 0 written
// when it is empty; a value that is neither a number nor True/False gives
// no answer and the export ends.
std::optional<bool> prikazDijaloga()
{
    const QString v = MojModul::LokalniIniVrednost(QStringLiteral("GET"), kOpsti, QStringLiteral("ExcelPrikazDialoga")).trimmed();
    if (v.isEmpty()) {
        MojModul::LokalniIniVrednost(QStringLiteral("WRITE"), kOpsti, QStringLiteral("ExcelPrikazDialoga"), QStringLiteral("0"));
        return false;
    }
    if (v.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0)
        return true;
    if (v.compare(QLatin1String("False"), Qt::CaseInsensitive) == 0)
        return false;
    bool broj = false;
    const double d = QString(v).replace(QLatin1Char(','), QLatin1Char('.')).toDouble(&broj);
    if (!broj)
        return std::nullopt;
    return d != 0;
}

// The workbook's path: in the folder under the time-stamped name, or as the
// user names it in the save dialog.  An existing file is overwritten only
// when the user says so; No leads to the dialog.  Empty when cancelled.
QString ciljIzvoza(const QString& folder, const QString& ime, bool dijalog)
{
    QString cilj = QDir(folder).filePath(ime);
    for (;;) {
        if (dijalog) {
            QString izabran = vrk::MessageService::instance().fileName(
                QStringLiteral("Snimite tabelu u excel fajl"), cilj,
                QStringLiteral("Excel 2013 Fajl (*.xlsx);;Excel 97 fajl (*.xls)"), true);
            if (izabran.isEmpty())
                return {};
            // Nothing here writes the older format: a ".xls" name is saved as ".xlsx".
            if (izabran.endsWith(QLatin1String(".xls"), Qt::CaseInsensitive))
                izabran += QLatin1Char('x');
            else if (!izabran.endsWith(QLatin1String(".xlsx"), Qt::CaseInsensitive))
                izabran += QStringLiteral(".xlsx");
            cilj = izabran;
        }
        if (!QFileInfo::exists(cilj))
            return cilj;
        if (vrk::showMessage(QStringLiteral("Fajl već postoji, da li želite da ga prepišete?"), vrk::MsgYesNo)
            == vrk::MsgYes)
            return cilj;
        dijalog = true;
    }
}

// The companion's data file beside the workbook.
QString putanjaPodataka(const QString& cilj)
{
    QString p = cilj;
    p.replace(QLatin1String(".xlsx"), QLatin1String(".vrkcsv"));
    if (p == cilj)
        p += QStringLiteral(".vrkcsv");
    return p;
}

} // namespace

// No .NET framework and no companion registry exist on this platform, so
// the companion road is never taken: the workbook is written directly.
void clsGrid::ExportUExcel(const QString& sNaslov)
{
    if (!m_grid)
        return;
    const QString ime = vrk::grid::imeIzvoza(QDateTime::currentDateTime(), QStringLiteral("xlsx"));
    const QString folder = folderIzvozaExcel();
    const std::optional<bool> dijalog = prikazDijaloga();
    if (!dijalog)
        return;
    const QString cilj = ciljIzvoza(folder, ime, *dijalog);
    if (cilj.isEmpty())
        return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const vrk::izvoz::XlsxList list = vrk::grid::xlsxListGrida(m_grid, m_rs, sNaslov);
    QString greska;
    const bool ok = vrk::izvoz::zapisiXlsx(list, cilj, &greska);
    QApplication::restoreOverrideCursor();
    if (!ok) {
        // The workbook could not be made: the grid goes to the other
        // spreadsheet format instead, and the reason to the log.
        MojModul::PrijaviGresku(QStringLiteral("ExportUExcel"), 0,
                                QStringLiteral("Nije moguće otvoriti novi excel dokument sistem vraća grešku: ") + greska,
                                true, false);
        ExportUooCalc(sNaslov);
        return;
    }
    MojModul::OtvoriIzvezeniFajl(cilj);
}

void clsGrid::ExportUExcelNet(const QString& sNaslov, const QString& netPrg)
{
    if (!m_grid)
        return;
    const QString ime = vrk::grid::imeIzvoza(QDateTime::currentDateTime(), QStringLiteral("xlsx"));
    const QString naslov = sNaslov.isEmpty() ? m_grid->caption() : sNaslov;
    const QString folder = folderIzvozaExcel();
    const std::optional<bool> dijalog = prikazDijaloga();
    if (!dijalog)
        return;
    const QString cilj = ciljIzvoza(folder, ime, *dijalog);
    if (cilj.isEmpty())
        return;
    const QString podaci = putanjaPodataka(cilj);
    QFile::remove(podaci);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    QString greska;
    const bool ok = vrk::grid::zapisiVrkcsv(m_grid, m_rs, naslov, podaci, &greska);
    QApplication::restoreOverrideCursor();
    if (!ok) {
        // Without its data the companion would make nothing: it is not started.
        MojModul::PrijaviGresku(QStringLiteral("ExportUExcelNet"), 0, greska, true, true);
        return;
    }
    MojModul::PokreniFajl(netPrg, folder, MojModul::ProzorNormalan, {podaci, QStringLiteral("-e"), cilj});
}

void clsGrid::ExportUooCalc(const QString& sNaslov)
{
    if (!m_grid)
        return;
    ooGrid oo;
    if (!oo.ooPostoji() || !oo.ExportToOo(m_grid, sNaslov)) {
        if (!oo.greska().isEmpty())
            MojModul::PrijaviGresku(QStringLiteral("ExportUooCalc"), 0, oo.greska(), true, false);
        vrk::showMessage(QStringLiteral("Nije instaliran OpenOffice Calc na ovom racunaru"), vrk::MsgCritical);
    }
}
