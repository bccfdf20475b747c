// The goods document form's frame: its starting size, the keys that work
// across the whole form (the form sees each key before the control that has
// the focus), the item-name column that takes what the window leaves, and
// the question that keeps a user from closing it in the middle of an edit.
#include "goods/documents/frmRobno.h"
#include "core/registry/StanjeArtikla.h"

#include "core/launch/RunControls.h"
#include "core/util/FormUtilities.h"
#include "db/ConnectionHelpers.h"
#include "master/doctypes/Promene.h"
#include "master/items/clsArtikal.h"
#include "master/locations/Objekat.h"
#include "platform/widgets/FormKeys.h"
#include "platform/ado/Connection.h"
#include "platform/ado/Recordset.h"
#include "platform/ado/RecordsetModel.h"
#include "platform/dialogs/MessageService.h"
#include "platform/grid/DataGrid.h"
#include "platform/grid/DataGridColumn.h"
#include "platform/navigator/RecordNavigator.h"
#include "platform/widgets/Twips.h"
#include "ui/dialogs/PrikaziPoruku.h"
#include "ui/grid/UnosArtikla.h"
#include "ui/util/MojModulForme.h"

#include <QtGui/QCloseEvent>
#include <QtGui/QKeyEvent>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLineEdit>

namespace vrk::goods {

namespace {

// The name column never gets narrower than this; the grid scrolls instead.
constexpr int kNajuziNaziv = 2400;

} // namespace

void frmRobno::Form_Load()
{
    resize(twipsToPixelsX(8200), twipsToPixelsY(5750));
    if (!master::cArtikal())
        master::napraviCArtikal();
    installFormKeyHandler(this, [this](QWidget* kontrola, QKeyEvent* e) { return Form_KeyDown(kontrola, e); });
}

void frmRobno::resizeEvent(QResizeEvent* e)
{
    QWidget::resizeEvent(e);
    if (isMinimized())
        return;
    // The pages, the list and the header frame follow the window through
    // their layouts; the item name takes the width the other columns leave.
    if (!grdStavke || grdStavke->columnCount() < 2)
        return;
    int ostale = 0;
    for (int i = 0; i < grdStavke->columnCount(); ++i)
        if (i != 1 && grdStavke->column(i)->isVisible())
            ostale += grdStavke->column(i)->width();
    grdStavke->column(1)->setWidth(qMax(kNajuziNaziv, pixelsToTwipsX(grdStavke->width()) - ostale - 720));
}

bool frmRobno::Form_KeyDown(QWidget* kontrola, QKeyEvent* e)
{
    const bool uStavkama = DataGrid::fromWidget(kontrola) == grdStavke;
    // F3 or "*" in the article box opens the article finder, which writes
    // the chosen code into the box.
    if (kontrola && kontrola == poljeArtikla()
        && (e->key() == Qt::Key_F3
            || (e->text() == QLatin1String("*") && !(e->modifiers() & (Qt::ControlModifier | Qt::AltModifier))))) {
        Module1::PrikaziStanjeArtikla(QVariant(), QString(), true);
        return true;
    }
    switch (e->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // Enter moves on as Tab does, in every control, the lines grid included.
        MojModul::PosaljiTab();
        return true;
    case Qt::Key_Escape: {
        if (!QApplication::focusWidget())
            return false;
        if (kontrola->objectName() == QLatin1String("txtArtikal")) {
            Module1::SakrijUnosArtikla(this);
            grdStavke->setFocus();
            return false;
        }
        // The control still gets its Esc: an edit in the lines grid is
        // undone there, and the grid may keep its focus.  A cell in its
        // editor keeps the focus for it: taken away first, the value would
        // be handed over (and a refused one refused again) instead of undone.
        if (uStavkama && grdStavke->isEditing())
            return false;
        if (Navigator->isVisible() && Navigator->isEnabled())
            Navigator->setFocus();
        return false;
    }
    case Qt::Key_PageDown:
        if (!QApplication::focusWidget() || uStavkama)
            return false;
        if (Navigator->isVisible())
            Navigator->setFocus();
        return true;
    case Qt::Key_F3: {
        if (!QApplication::focusWidget() || !uStavkama)
            return false;
        auto* artikal = findChild<QLineEdit*>(QStringLiteral("txtArtikal"));
        if (!(artikal && artikal->isVisible() && artikal->isEnabled()))
            Module1::PrikaziUnosArtikla(this, 0, false);
        artikal = findChild<QLineEdit*>(QStringLiteral("txtArtikal"));
        if (artikal && artikal->isVisible())
            artikal->setFocus();
        return true;
    }
    default: return false;
    }
}

bool frmRobno::Form_QueryUnload()
{
    app::statusText(QString());
    if (Navigator->formMode() == RecordNavigator::BrowseMode || MojModul::ZatvaranjeIzPrograma())
        return true;
    QApplication::beep();
    const int odgovor = MojModul::PrikaziPoruku(
        QStringLiteral("Morate zaključiti dokument pre zatvaranja,  hoćete li ipak da izadjete iz ove maske"),
        MsgYesNo | MsgQuestion | MsgDefaultButton2, windowTitle());
    if (odgovor == MsgNo) {
        Navigator->setFocus();
        return false;
    }
    return true;
}

void frmRobno::closeEvent(QCloseEvent* e)
{
    if (!Form_QueryUnload()) {
        e->ignore();
        return;
    }
    if (Navigator->formMode() == RecordNavigator::LinesMode)
        osveziZaliheNaIzlazu();
    // Released in this order; an unsaved header or line is dropped with its
    // recordset, and a save still open is undone before its connection goes.
    m_upisNovog.reset();
    cObjekat.reset();
    cUObjekat.reset();
    cPromena.reset();
    Navigator->setRecordset(nullptr);
    grdStavke->setModel(nullptr);
    grid->setModel(nullptr);
    m_modelStavke.reset();
    m_modelLista.reset();
    MojModul::ZatvoriRecordset(rs0);
    MojModul::ZatvoriRecordset(rs1);
    MojModul::ZatvoriKonekciju(conRobno);
    e->accept();
}

} // namespace vrk::goods
