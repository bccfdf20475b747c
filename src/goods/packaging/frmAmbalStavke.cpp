// The lines of the packaging window: a line per packaging code of the
// document, the code dropped down from the code list, the grid's messages.
#include "goods/packaging/frmAmbal.h"

#include "core/launch/RunControls.h"
#include "db/Vrednosti.h"
#include "platform/ado/Recordset.h"
#include "platform/grid/DataGrid.h"
#include "platform/grid/DataGridColumn.h"
#include "platform/navigator/RecordNavigator.h"

#include <QtWidgets/QTableView>

namespace vrk::goods {

namespace {

// 15 twips to the pixel, as at 96 dpi (1440 / 96); the division cuts off the remainder. 4500 gives
// 300.
int px(int twips)
{
    return twips / 15;
}

} // namespace

void frmAmbal::napraviStavke()
{
    // kSifra to kBroj index these columns below, so the order here has to agree with them.
    const struct
    {
        const char* natpis;
        const char* polje;
        int sirina;
    } kolone[] = {{"Sifra", "Sifra", 1100}, {"Naziv", "Naziv", 2100}, {"Ulaz", "Ulaz", 1100},
                  {"Izlaz", "Izlaz", 1100}, {"Broj", "Broj", 0}};
    for (const auto& k : kolone)
        grdStavke->addColumn(QLatin1String(k.natpis), QLatin1String(k.polje))->setWidth(k.sirina);
    grdStavke->column(kSifra)->setAlignment(0);
    grdStavke->column(kNaziv)->setLocked(true);
    grdStavke->column(kNaziv)->setAllowFocus(false);
    for (int i : {kUlaz, kIzlaz}) {
        grdStavke->column(i)->setAlignment(1);
        grdStavke->column(i)->setNumberFormat(QStringLiteral("0"));
    }
    // Hidden because the user never types it: the header's number is put into the recordset by
    // newRowStarted or by poruka.
    grdStavke->column(kBroj)->setVisible(false);
    grdStavke->column(kBroj)->setAllowFocus(false);
    grdStavke->setColumnFooters(true);
    grdStavke->setHeadLines(2);
    // Lines are entered only while a saved header is browsed.
    grdStavke->setAllowAddNew(false);
    grdStavke->setAllowUpdate(false);
    grdStavke->setAllowDelete(false);
    grdStavke->view()->installEventFilter(this);

    // The code list drops down under the code cell (Alt+Down).
    DropAmbalaza = new DataGrid(this);
    DropAmbalaza->setObjectName(QStringLiteral("DropAmbalaza"));
    // A popup is a window of its own, which is why otvoriPadajucu places it in screen coordinates.
    DropAmbalaza->setWindowFlags(Qt::Popup);
    DropAmbalaza->setAllowAddNew(false);
    DropAmbalaza->setAllowUpdate(false);
    DropAmbalaza->setAllowDelete(false);
    DropAmbalaza->addColumn(QStringLiteral("Sifra"), QStringLiteral("Sifra"));
    DropAmbalaza->addColumn(QStringLiteral("Naziv"), QStringLiteral("Naziv"));
    DropAmbalaza->addColumn(QStringLiteral("Pak"), QStringLiteral("Pakovanje"));
    DropAmbalaza->view()->installEventFilter(this);
    DropAmbalaza->hide();
    connect(DropAmbalaza->view(), &QTableView::doubleClicked, this, &frmAmbal::izaberiSifru);

    // A new line is tied to the current header as soon as it starts. The edit mode is tested so
    // that the number is not written into a row nobody is editing.
    connect(grdStavke, &DataGrid::newRowStarted, this, [this] {
        if (m_rs1->isOpen() && m_rs1->editMode() != ado::EditMode::None)
            m_rs1->setValue(QStringLiteral("Broj"), m_tekuci);
    });
    // Comes back through postEvent as poruka(1), which commits the row.
    connect(grdStavke, &DataGrid::afterUpdate, this, [this] { grdStavke->postMessage(1); });
    connect(grdStavke, &DataGrid::postEvent, this, &frmAmbal::poruka);
    connect(grdStavke, &DataGrid::rowColChanged, this, [this](int, int kolona) {
        if (grdStavke->isNewRowCurrent()) {
            // The new row begins with its code. The test keeps the handler from moving a cursor
            // that is already there, should the move raise the signal again.
            if (grdStavke->currentColumn() != kSifra)
                grdStavke->setCurrentColumn(kSifra);
            app::statusText(QStringLiteral("Unesite šifru ambalaže ili pritisnite Alt + StrelicaDole"));
        } else if (kolona >= kUlaz) {
            app::statusText(QString());
        }
    });
}

// Handles the messages the grid posts: 1 and 11 write the pending line, 27 gives it up.
void frmAmbal::poruka(int broj)
{
    switch (broj) {
    case 1:
    case 11:
        // With no row under the cursor or nothing pending there is nothing to write, so a repeated
        // message does no harm.
        if (m_rs1->isOpen() && !m_rs1->bof() && !m_rs1->eof() && m_rs1->editMode() != ado::EditMode::None) {
            // Covers a line that has not got its header number yet; it has to be in before
            // commitRow writes the row.
            if (m_rs1->value(QStringLiteral("Broj")).isNull())
                m_rs1->setValue(QStringLiteral("Broj"), m_tekuci);
            grdStavke->commitRow();
        }
        break;
    case 27: {
        // Read before cancelEdit, which ends the editing and would make the answer false.
        const bool uredjivao = grdStavke->isEditing();
        grdStavke->cancelEdit();
        if (m_rs1->isOpen() && !m_rs1->bof() && !m_rs1->eof() && m_rs1->editMode() != ado::EditMode::None)
            m_rs1->cancelUpdate();
        // Leaving takes two steps: the first gives up the typed cell and stays in the grid, the
        // next goes on to the navigator.
        if (uredjivao)
            grdStavke->setFocus();
        else
            Navigator->setFocus();
        break;
    }
    default: break;
    }
}

void frmAmbal::otvoriPadajucu()
{
    // No list where lines can neither be changed nor added, as izaberiSifru would write into the
    // grid.
    if (!grdStavke->allowUpdate() && !grdStavke->allowAddNew())
        return;
    const QRect celija = grdStavke->cellRect(grdStavke->currentRow(), kSifra);
    DropAmbalaza->move(grdStavke->view()->viewport()->mapToGlobal(celija.bottomLeft()));
    DropAmbalaza->resize(px(4500), px(3000));
    DropAmbalaza->show();
    // Opens on the first code, whatever code the line already holds.
    DropAmbalaza->setCurrentRow(0);
    DropAmbalaza->view()->setFocus();
}

// Puts the chosen code into the current line. The list closes and the grid gets the focus back
// even when nothing was chosen.
void frmAmbal::izaberiSifru()
{
    const int red = DropAmbalaza->currentRow();
    DropAmbalaza->hide();
    grdStavke->setFocus();
    if (red < 0 || red >= m_sifarnik->recordCount())
        return;
    // The row of the list serves as the row of m_sifarnik, so the list has to show the recordset
    // in its own order.
    const QVariant sifra = m_sifarnik->valueAt(red, m_sifarnik->fields().indexOf(QStringLiteral("Sifra")));
    QAbstractItemModel* m = grdStavke->viewModel();
    // The new row lies one past the last line: with three lines, 0 to 2, the code goes to row 3.
    const int redStavke = grdStavke->isNewRowCurrent() ? grdStavke->rowCount() : grdStavke->currentRow();
    m->setData(m->index(redStavke, kSifra), sifra, Qt::EditRole);
}

} // namespace vrk::goods
