// The outputs of the book window: the footer totals, the report of the
// definition file, the text printout of the grid and the spreadsheet.
#include "vat/forms/frmK_IRAC.h"
#include "platform/ado/Connection.h"

#include "core/launch/RunControls.h"
#include "core/session/AppState.h"
#include "db/Formatiranje.h"
#include "platform/ado/Recordset.h"
#include "platform/grid/DataGrid.h"
#include "platform/grid/DataGridColumn.h"
#include "reports/engine/TableDocument.h"
#include "reports/window/frmIzvestaji.h"
#include "ui/grid/clsGrid.h"

#include <QtGui/QFontDatabase>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QRadioButton>

namespace vrk::vat {

// Sums the book through the free function of the same name and puts one total into each footer
// from grid column 5 on. Without a connection the footers stay as they are.
void frmK_IRAC::ZbirKnjige()
{
    if (!m_con)
        return;
    // The sums are statements of their own; on the server no other may run
    // while the rows come through the connection's cursor transaction
    // unless the reading is done.
    if (m_con->dialect() == ado::Dialect::Postgres)
        dovrsiCitanje();
    // The filter is brought up to date before the sums, since they are run with m_filter.
    NapraviFilter();
    const QStringList kolone = KoloneZbira(m_kolone, opcija());
    const int n = int(kolone.size());
    // Old totals are blanked first, because the list of sums can be shorter than the list of
    // columns and a stale figure would remain. kolone[0] belongs to grid column 5 and kolone[2] to
    // column 7; names beyond the last grid column are skipped.
    for (int i = 0; i < n && 5 + i < m_grid->columnCount(); ++i)
        m_grid->column(5 + i)->setFooterText(QString());
    const QList<Money> sume = vat::ZbirKnjige(*m_con, m_filter, kolone);
    for (int i = 0; i < sume.size() && 5 + i < m_grid->columnCount(); ++i)
        m_grid->column(5 + i)->setFooterText(MojModul::PoravnajBroj(sume.at(i).toDouble(), QStringLiteral("#,##0.00"), 0));
    m_grid->setColumnFooters(true);
}

void frmK_IRAC::Izvestaj()
{
    // Reading is finished before the recordset is tested and cloned, so that the report gets all
    // the rows.
    dovrsiCitanje();
    if (!rs0 || !rs0->isOpen())
        return;
    // Set after the early return, so that each override is matched by the restore at the end.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    auto* f = new reports::frmIzvestaji;
    // The lower date alone decides whether a period is printed; with it filled and the upper one
    // empty the text ends after the dash.
    const QString od = m_txtDatum[0]->text().trimmed();
    if (!od.isEmpty())
        f->UslovDokumenta = QStringLiteral("period: ") + m_txtDatum[0]->text() + QStringLiteral(" - ")
                            + m_txtDatum[1]->text();
    // pdv25 is tested first and wins when both flags are set.
    const QString ime = m_kolone.pdv25 ? QStringLiteral("Ira25") : m_kolone.pdv06 ? QStringLiteral("Ira06") : QStringLiteral("Ira");
    // The copy lives with the report window, which keeps showing it after
    // this returns.
    ado::Recordset* kopija = rs0->clone().release();
    // release() leaves the copy without an owner until this call makes the report window its
    // parent, which then deletes it.
    kopija->setParent(f);
    f->Prikaz(ime, kopija, QString(), QStringLiteral("DudEdoror.xml"));
    f->otpusti();
    if (rs0->recordCount() == 0)
        app::statusText(QStringLiteral("Nema podataka za prikaz"));
    QApplication::restoreOverrideCursor();
}

void frmK_IRAC::StampaKnjige()
{
    dovrsiCitanje();
    // The printed grid takes its footers along, so they are recalculated first.
    ZbirKnjige();
    auto* f = new reports::frmIzvestaji;
    f->setAttribute(Qt::WA_DeleteOnClose);
    f->Ekran = true;
    reports::TableDocument& d = f->dokument();
    d.page.landscape = true;
    d.page.marginLeft = d.page.marginRight = 567;
    // Null when the grid has no such column. It is hidden only while the grid is put into the
    // document and shown again afterwards.
    DataGridColumn* obj = m_grid->column(QStringLiteral("Obj"));
    if (obj)
        obj->setVisible(false);
    const auto& a = app::appState();
    // The labels below are padded with spaces, so the colons line up only in a fixed-pitch font.
    const QString fiksni = QFontDatabase::systemFont(QFontDatabase::FixedFont).family();
    d.font = reports::FontSpec{fiksni, 10, true};
    d.headerFont = reports::FontSpec{QStringLiteral("Arial Narrow"), 8};
    d.footer = QStringLiteral("|") + a.NaslovAplikacije + QStringLiteral("|");
    d.start();
    d.paragraph(QStringLiteral("Poreski obveznik : ") + a.NazivFirme);
    d.font.bold = false;
    d.paragraph(QStringLiteral("Adresa           : ") + a.AdresaFirme + QStringLiteral(", ") + a.MestoFirme);
    d.paragraph(QStringLiteral("Šifra djelatnosti: ") + a.SifraDelatnosti);
    d.paragraph(QStringLiteral("Matični Broj     : ") + a.MaticniBrojFirme);
    d.paragraph(QString());
    d.font = reports::FontSpec{QStringLiteral("Tahoma"), 14, true};
    d.paragraph(QStringLiteral("KNJIGA IZDATIH (IZLAZNIH) RAČUNA"));
    d.font.size = 10;
    QString vrsta = NaslovKnjige(lTip);
    // The rate is added to the title only for a pdv06 book narrowed to one rate by option 1 or 2.
    if (m_kolone.pdv06 && opcija() == 1)
        vrsta += QStringLiteral(" (opšta stopa)");
    else if (m_kolone.pdv06 && opcija() == 2)
        vrsta += QStringLiteral(" (niža stopa)");
    d.paragraph(vrsta);
    if (!m_txtDatum[0]->text().trimmed().isEmpty())
        d.paragraph(QStringLiteral("period: ") + m_txtDatum[0]->text() + QStringLiteral(" - ") + m_txtDatum[1]->text());
    d.paragraph(QString());
    d.font = reports::FontSpec{QStringLiteral("Arial"), 7};
    d.paragraph(QStringLiteral("-"));
    f->grid(m_grid, false);
    d.font.size = 8;
    d.paragraph(QStringLiteral(". "));
    d.end();
    if (obj)
        obj->setVisible(true);
    f->show();
    f->prikaziDokument();
}

void frmK_IRAC::IzvozUExcel()
{
    dovrsiCitanje();
    if (!rs0 || !rs0->isOpen())
        return;
    // The exporter is created at the first export and kept, so the recordset and the grid are
    // handed to it again each time.
    if (!m_cGrid)
        m_cGrid = std::make_unique<clsGrid>();
    m_cGrid->setRsGrid(rs0.get());
    m_cGrid->setGrdTabela(m_grid);
    m_cGrid->ExportUExcel(windowTitle());
}

} // namespace vrk::vat
