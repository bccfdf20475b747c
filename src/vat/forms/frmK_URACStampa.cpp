// The outputs of the book window: the footer totals, the report of the
// definition file, the text printout of the grid and the spreadsheet.
#include "vat/forms/frmK_URAC.h"

#include "core/launch/RunControls.h"
#include "core/session/AppState.h"
#include "db/ErrorReport.h"
#include "db/Formatiranje.h"
#include "platform/ado/Connection.h"
#include "platform/ado/Recordset.h"
#include "platform/grid/DataGrid.h"
#include "platform/grid/DataGridColumn.h"
#include "reports/engine/TableDocument.h"
#include "reports/window/frmIzvestaji.h"
#include "ui/grid/clsGrid.h"

#include <QtGui/QFontDatabase>
#include <QtWidgets/QApplication>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QLineEdit>

namespace vrk::vat {

namespace {

// Tries the formats in turn and gives back a null date when none fits; Izvestaj tests for that and
// moves on to its next source for the month.
QDate citajDatum(const QString& t)
{
    const QString s = t.trimmed();
    for (const char* f : {"d.M.yyyy", "d.M.yyyy.", "d.M.yy", "yyyy-MM-dd"}) {
        QDate d = QDate::fromString(s, QLatin1String(f));
        if (d.isValid()) {
            // Qt reads a two-digit year as 19yy, so results before 1950 move up a century:
            // "5.3.24" is first read as 1924 and becomes 2024, while "5.3.75" stays 1975.
            if (qstrcmp(f, "d.M.yy") == 0 && d.year() < 1950)
                d = d.addYears(100);
            return d;
        }
    }
    return {};
}

// The book is a modal window: a report window of its own would stand
// behind it, out of the user's reach.  A window of the book's is above it
// and takes the keys and the mouse while the book waits.
reports::frmIzvestaji* noviIzvestaj(QWidget* knjiga)
{
    // The book is the parent, so Qt deletes the report window with it at the latest. Qt::Window
    // makes that child a top-level window instead of one drawn inside the book.
    auto* f = new reports::frmIzvestaji(knjiga);
    f->setWindowFlag(Qt::Window);
    return f;
}

} // namespace

// The sums reach the grid by position: sum i goes to the footer of column 7 + i, so the order of
// KoloneZbiraUra has to match the grid's columns from index 7 on. Moving or inserting a grid
// column shifts the totals unless both change together.
void frmK_URAC::ZbirKnjige()
{
    if (!m_con)
        return;
    NapraviFilter(true);
    const int n = int(KoloneZbiraUra(m_kolone).size());
    // Blanked before the new sums are asked for: when ZbirUra gives back fewer sums than there are
    // columns, or none, no total of an earlier filter is left standing.
    for (int i = 0; i < n && 7 + i < m_grid->columnCount(); ++i)
        m_grid->column(7 + i)->setFooterText(QString());
    const QList<Money> sume = ZbirUra(*m_con, m_filter, m_kolone);
    for (int i = 0; i < sume.size() && 7 + i < m_grid->columnCount(); ++i)
        m_grid->column(7 + i)->setFooterText(MojModul::PoravnajBroj(sume.at(i).toDouble(), QStringLiteral("#,##0.00"), 0));
    m_grid->setColumnFooters(true);
}

// Picks a report name and the rows that go with it. Without m_kolone.pdv06 it is "Ura" on a clone
// of rs0; with it "Ura06", or "UraMarkice" for m_tip 7, and a checked m_chkKnjige replaces the
// clone by a fresh query not tied to rs0. Qt stacks override cursors, so every way out after the
// wait cursor is set has to restore it once.
void frmK_URAC::Izvestaj()
{
    if (!rs0 || !rs0->isOpen() || !m_con)
        return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    auto* f = noviIzvestaj(this);
    const QString od = m_txtDatum[0]->text().trimmed();
    if (!od.isEmpty())
        f->UslovDokumenta = QStringLiteral("period: ") + m_txtDatum[0]->text() + QStringLiteral(" - ")
                            + m_txtDatum[1]->text();
    QString ime = QStringLiteral("Ura");
    // The data live with the report window, which keeps showing them after
    // this returns.
    ado::Recordset* podaci = nullptr;
    if (m_kolone.pdv06) {
        NapraviFilter(false);
        if (m_chkKnjige->isChecked()) {
            auto svi = std::make_unique<ado::Recordset>();
            if (!svi->open(QStringLiteral("SELECT * FROM ura%1 ORDER BY Tip, RedBroj").arg(WhereUra(m_filter)), *m_con,
                           ado::CursorType::Static, ado::LockType::ReadOnly, m_filter.vrednosti)) {
                MojModul::PrijaviGresku(QStringLiteral("URAC.Izvestaj"), 0, m_con->lastErrorText(), true, true);
                // The window is a child of the book and would stay in memory until the book goes,
                // so it is deleted here by hand. The recordset that failed to open is freed by its
                // unique_ptr.
                delete f;
                QApplication::restoreOverrideCursor();
                return;
            }
            podaci = svi.release();
        }
        ime = QStringLiteral("Ura06");
        if (m_tip == 7) {
            ime = QStringLiteral("UraMarkice");
            // The month of the marks: the from-date, else the to-date, else
            // this month.
            QDate mesec = citajDatum(m_txtDatum[0]->text());
            if (!mesec.isValid())
                mesec = citajDatum(m_txtDatum[1]->text());
            if (!mesec.isValid())
                mesec = danas();
            const auto& a = app::appState();
            f->ParametarDodaj(QStringLiteral("hFirma"), a.NazivFirme);
            f->ParametarDodaj(QStringLiteral("PibCtrl"), a.PibFirme);
            f->ParametarDodaj(QStringLiteral("MesecCtl"), mesec.month());
            f->ParametarDodaj(QStringLiteral("GodinaCtl"), mesec.year());
            f->ParametarDodaj(QStringLiteral("DirektorCtrl"), a.DirektorFirme);
            f->ParametarDodaj(QStringLiteral("PIBRadnikaCtl"), a.PibRadnika);
            f->ParametarDodaj(QStringLiteral("AdresaRadnikaCtrl"), a.AdresaFirme);
            f->ParametarDodaj(QStringLiteral("TelefonRadnikaCtrl"), a.TelefonFirme);
        }
    }
    if (!podaci)
        podaci = rs0->clone().release();
    // Both sources were released from their smart pointers, so from here the report window owns
    // the rows and deletes them with itself.
    podaci->setParent(f);
    f->Prikaz(ime, podaci, QString(), QStringLiteral("DudEdoror.xml"));
    f->otpusti();
    if (rs0->eof() || rs0->recordCount() == 0)
        app::statusText(QStringLiteral("Nema podataka za prikaz"));
    QApplication::restoreOverrideCursor();
}

// Builds the printout from top to bottom: a font set on the document holds for the paragraphs
// added after it, so the font lines and the paragraph calls must keep their order. ZbirKnjige runs
// first so that the footers carry the totals of the current filter when the grid is handed over.
void frmK_URAC::StampaKnjige()
{
    ZbirKnjige();
    auto* f = noviIzvestaj(this);
    f->setAttribute(Qt::WA_DeleteOnClose);
    f->Ekran = true;
    reports::TableDocument& d = f->dokument();
    d.page.landscape = true;
    d.page.marginLeft = 567;
    d.page.marginRight = 0;
    // Hidden just while the grid is copied into the document and shown again after d.end(); an
    // early return put in between would leave the column missing on the screen.
    DataGridColumn* obj = m_grid->column(QStringLiteral("Obj"));
    if (obj)
        obj->setVisible(false);
    const auto& a = app::appState();
    // A fixed-width face keeps the colons of the firm's lines under each other.
    const QString fiksni = QFontDatabase::systemFont(QFontDatabase::FixedFont).family();
    d.font = reports::FontSpec{fiksni, 10, true};
    d.headerFont = reports::FontSpec{QStringLiteral("Tahoma"), 6};
    d.footer = QStringLiteral("|") + a.NaslovAplikacije + QStringLiteral("|");
    d.start();
    d.paragraph(QStringLiteral("Poreski obveznik : ") + a.NazivFirme);
    d.font.bold = false;
    d.paragraph(QStringLiteral("Adresa           : ") + a.MestoFirme + QStringLiteral(", ") + a.AdresaFirme);
    d.paragraph(QStringLiteral("Šifra djelatnosti: ") + a.SifraDelatnosti);
    d.paragraph(QStringLiteral("Matični Broj     : ") + a.MaticniBrojFirme);
    d.paragraph(QString());
    d.font = reports::FontSpec{QStringLiteral("Tahoma"), 14, true};
    d.paragraph(QStringLiteral("KNJIGA PRIMLJENIH (ULAZNIH) RAČUNA"));
    d.font.size = 10;
    d.font.bold = false;
    d.paragraph(NaslovKnjige(m_tip));
    if (!m_txtDatum[0]->text().trimmed().isEmpty())
        d.paragraph(QStringLiteral("period: ") + m_txtDatum[0]->text() + QStringLiteral(" - ") + m_txtDatum[1]->text());
    d.paragraph(QString());
    d.font = reports::FontSpec{QStringLiteral("Arial"), 7};
    f->grid(m_grid, false);
    d.font = reports::FontSpec{QStringLiteral("Arial Narrow"), 8};
    d.paragraph(QStringLiteral(". "));
    d.end();
    if (obj)
        obj->setVisible(true);
    f->show();
    f->prikaziDokument();
}

void frmK_URAC::IzvozUExcel()
{
    if (!rs0 || !rs0->isOpen())
        return;
    // The columns kept out of sight go along to the spreadsheet, and stay
    // shown afterwards.
    for (int i = 7; i < m_grid->columnCount(); ++i) {
        DataGridColumn* c = m_grid->column(i);
        // The caption is looked up as a piece of this one string, not as a list entry, so "Konto"
        // matches in spite of the blank before it.
        if (QStringLiteral("Tip,Protokol,Nalog,Napomena, Konto").contains(c->caption()))
            c->setVisible(true);
    }
    vezaGrida();
    m_cGrid->ExportUExcel(windowTitle());
}

} // namespace vrk::vat
