// The line grid of the service-invoice form when a line is refused for a
// key that exists (another workstation took its number, or the item is in
// the document already), and when the user drops an edit (Esc, F11's font,
// F9's totals).
#include "invoicing/service/frmFakturaUsluge.h"

#include "core/launch/RunControls.h"
#include "db/Vrednosti.h"
#include "platform/ado/Connection.h"
#include "platform/ado/Recordset.h"
#include "platform/dialogs/MessageService.h"
#include "platform/grid/DataGrid.h"
#include "platform/navigator/RecordNavigator.h"
#include "ui/dialogs/PrikaziPoruku.h"
#include "ui/grid/MojModulGrid.h"
#include "ui/grid/UnosArtikla.h"

#include <QtCore/QItemSelectionModel>
#include <QtCore/QLocale>
#include <QtGui/QKeyEvent>
#include <QtWidgets/QTableView>

namespace vrk::invoicing {

namespace {

constexpr int kKolicina = 3;

double broj(const QVariant& v)
{
    return v.isNull() ? 0.0 : QString(v.toString()).replace(u',', u'.').toDouble();
}

} // namespace

void frmFakturaUsluge::grdStavke_Error(int broj, bool* poruka, const QString& sqlState)
{
    // A key that exists (the database's integrity state, or the engines'
    // own duplicate-key numbers) is the form's to answer.
    if (sqlState == QLatin1String("23000") || broj == 2601 || broj == 2627 || broj == -1605) {
        *poruka = false;
        grdStavke->postMessage(211);
    } else if (broj == 0) {
        *poruka = false;
    }
}

void frmFakturaUsluge::PonistiIzmeneStavke()
{
    grdStavke->cancelEdit();
    if (rs1 && rs1->isOpen() && rs1->recordCount() > 0 && !rs1->eof() && !rs1->bof()
        && rs1->editMode() != ado::EditMode::None)
        rs1->cancelUpdate();
}

void frmFakturaUsluge::ProveriDupliArtikal()
{
    if (!rs1 || !rs1->isOpen())
        return;
    const int iSifra = rs1->fields().indexOf(QStringLiteral("Sifra"));
    const int iKolicina = rs1->fields().indexOf(QStringLiteral("Kolicina"));
    const int red = grdStavke->currentRow();
    if (iSifra < 0 || iKolicina < 0 || red < 0)
        return;
    const QVariant sifra = rs1->valueAt(red, iSifra);
    // Another line of the document with this item (the refused one is not).
    int nadjen = -1;
    if (rs1->recordCount() > 1 && !sifra.isNull())
        for (int r = 0; r < rs1->recordCount() && nadjen < 0; ++r)
            if (r != red && rs1->valueAt(r, iSifra) == sifra)
                nadjen = r;
    if (nadjen >= 0) {
        const double uneta = broj(rs1->valueAt(red, iKolicina));
        PonistiIzmeneStavke();
        if (nadjen >= rs1->recordCount())
            return;
        grdStavke->setCurrentRow(nadjen);
        const double postojeca = broj(rs1->valueAt(nadjen, iKolicina));
        MojModul::PrikaziPoruku(QStringLiteral("Dupliranje artikala u DOKUMENTU nije dozvoljeno"), MsgInformation);
        grdStavke->view()->setFocus();
        grdStavke->setCurrentColumn(kKolicina);
        if (app::StatusPanel* p = app::statusPanel()) {
            const QLocale l;
            p->setText(p->text() + QStringLiteral(" UNELI STE KOLIČINU: ") + l.toString(uneta)
                       + QStringLiteral(" ako želite da dodate na postojeću količinu (") + l.toString(postojeca)
                       + QStringLiteral(") onda kucajte: ") + l.toString(postojeca + uneta));
        }
        return;
    }
    // The number was taken by another workstation: the line goes under the
    // next free one, never over the other line.
    const int iRedBroj = rs1->fields().indexOf(QStringLiteral("RedBroj"));
    const QVariant max = conn1->scalar(QStringLiteral("SELECT MAX(RedBroj) FROM %1 WHERE Broj = ?").arg(Tabela0), {lBroj});
    if (iRedBroj < 0 || (!max.isValid() && conn1->lastErrorKind() != ado::ErrorKind::None))
        return;
    lRedBroj = MojModul::NzCeo(max) + 1;
    rs1->setValueAt(red, iRedBroj, lRedBroj);
    // The refused line is still pending in the lines: it is written now.
    const bool upisana = rs1->editMode() != ado::EditMode::None ? rs1->update() : grdStavke->commitRow();
    if (upisana)
        grdStavke_AfterUpdate();
}

bool frmFakturaUsluge::grdStavke_KeyDown(QKeyEvent* e)
{
    switch (e->key()) {
    case Qt::Key_F9: ZbirDokumenta(); return true;
    case Qt::Key_F11: MojModulGrid::PostaviFontKontrole(grdStavke, true); return true;
    case Qt::Key_Escape: {
        const bool izmene = grdStavke->isEditing() || grdStavke->isRowChanged()
                            || (rs1 && rs1->isOpen() && rs1->editMode() != ado::EditMode::None);
        PonistiIzmeneStavke();
        Module1::SakrijUnosArtikla(this);
        if (izmene) {
            grdStavke->view()->setFocus();
        } else {
            // The cursor leaves the grid: its cell no longer shows marked,
            // so that nobody types on believing to be in the lines.
            if (QItemSelectionModel* oznake = grdStavke->view()->selectionModel())
                oznake->clearSelection();
            Navigator->setFocus();
        }
        grdStavke->postMessage(27);
        return true;
    }
    default: return false;
    }
}

} // namespace vrk::invoicing
