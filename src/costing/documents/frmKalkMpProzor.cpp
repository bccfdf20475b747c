// The window's own keys, its layout and its closing rule.  The window sees
// every key before the control that has the focus: F9 shows the costing's
// recapitulation while browsing, Enter moves on as Tab, Esc and Page Down
// lead back to the navigator, F3 opens the article entry over the current
// line.  A costing being entered or edited is not closed without the user's
// word, and a closing window lets go of its engine, lists and connection.
#include "costing/documents/frmKalkMp.h"

#include "core/launch/RunControls.h"
#include "core/registry/Forme.h"
#include "core/registry/StanjeArtikla.h"
#include "core/util/FormUtilities.h"
#include "costing/engine/Kalkulacija.h"
#include "costing/engine/KoloneStavki.h"
#include "db/ConnectionHelpers.h"
#include "master/doctypes/Promene.h"
#include "master/partners/Partner.h"
#include "platform/widgets/FormKeys.h"
#include "platform/ado/Connection.h"
#include "platform/ado/Recordset.h"
#include "platform/ado/RecordsetModel.h"
#include "platform/dialogs/MessageService.h"
#include "platform/grid/DataGrid.h"
#include "platform/grid/DataGridColumn.h"
#include "platform/navigator/RecordNavigator.h"
#include "platform/widgets/MaskedLineEdit.h"
#include "platform/widgets/Twips.h"
#include "ui/dialogs/PrikaziPoruku.h"
#include "ui/grid/GridAlat.h"
#include "ui/grid/UnosArtikla.h"
#include "ui/util/MojModulForme.h"

#include <QtCore/QTimer>
#include <QtGui/QCloseEvent>
#include <QtGui/QKeyEvent>
#include <QtGui/QShortcut>
#include <QtWidgets/QApplication>
#include <QtWidgets/QFrame>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTabBar>
#include <QtWidgets/QTreeWidget>

namespace vrk::costing {

namespace {

// The article name never gets narrower than this; the grid scrolls instead.
constexpr int kNajuziNaziv = 2400;

} // namespace

void frmKalkMp::showEvent(QShowEvent* dogadjaj)
{
    QWidget::showEvent(dogadjaj);
    if (findChild<QShortcut*>(QStringLiteral("scF9")))
        return;
    // A shortcut of the window sees the key before the focused control.
    auto* f9 = new QShortcut(QKeySequence(Qt::Key_F9), this);
    f9->setObjectName(QStringLiteral("scF9"));
    f9->setContext(Qt::WidgetWithChildrenShortcut);
    connect(f9, &QShortcut::activated, this, [this] {
        if (!Navigator || Navigator->formMode() != RecordNavigator::BrowseMode || !cKalk)
            return;
        cKalk->Zbir(lBroj, true);
        PrikaziZbir();
    });
    installFormKeyHandler(this, [this](QWidget* kontrola, QKeyEvent* e) { return Form_KeyDown(kontrola, e) || Form_KeyPress(kontrola, e); });
}

bool frmKalkMp::uStavkama(QWidget* kontrola) const
{
    if (!grdStavke || DataGrid::fromWidget(kontrola) != grdStavke)
        return false;
    for (QWidget* w = kontrola; w && w != grdStavke; w = w->parentWidget())
        if (w == txtArtikal || w == mskNaziv)
            return false;
    return true;
}

bool frmKalkMp::Form_KeyDown(QWidget* kontrola, QKeyEvent* e)
{
    // A key typed while no control has the focus reaches the window itself.
    const bool bezFokusa = kontrola == this || !QApplication::focusWidget();
    // The lines' own keys (Ctrl+M, Ctrl+Insert, Ctrl+K and the rest) reach
    // the lines also from the article boxes over the line being typed: the
    // boxes are part of that line, and their editing keys (Ctrl+K deletes
    // to the end, Ctrl+Insert copies) would take the key and cut the code.
    if (grdStavke && txtArtikal && (kontrola == txtArtikal || (mskNaziv && kontrola == mskNaziv))
        && (e->modifiers() & Qt::ControlModifier) && !(e->modifiers() & Qt::AltModifier)) {
        // The pieces and packages dialogs work on the line's article: a
        // code still in the box is taken into the line first, as Enter
        // takes it; one refused keeps the box and opens nothing.
        if (kontrola == txtArtikal && (e->key() == Qt::Key_K || e->key() == Qt::Key_Insert)
            && !Module1::KodUnosaArtikla(txtArtikal).isEmpty() && txtArtikal->isVisible()) {
            if (!txtArtikal_Validate())
                return true;
        }
        bool progutaj = false;
        grdStavke_KeyDown(e, &progutaj);
        if (progutaj)
            return true;
    }
    // F3 or "*" in the article box opens the article finder, which writes
    // the chosen code into the box.
    if (kontrola == txtArtikal && txtArtikal
        && (e->key() == Qt::Key_F3 || (e->text() == QLatin1String("*") && !(e->modifiers() & (Qt::ControlModifier | Qt::AltModifier))))) {
        Module1::PrikaziStanjeArtikla(QVariant(), QString(), true);
        return true;
    }
    switch (e->key()) {
    case Qt::Key_PageDown:
        if (bezFokusa || uStavkama(kontrola))
            return false;
        if (Navigator->isVisible())
            Navigator->setFocus();
        return true;
    case Qt::Key_F3: {
        if (bezFokusa || !uStavkama(kontrola))
            return false;
        if (!(txtArtikal->isVisible() && txtArtikal->isEnabled())) {
            // Only a line the user may change gets the entry over it, as
            // when a code is typed into its cell.
            const bool menja = grdStavke->isNewRowCurrent() ? grdStavke->allowAddNew() : grdStavke->allowUpdate();
            if (!menja)
                return false;
            Module1::PrikaziUnosArtikla(this, 0, false);
        }
        if (txtArtikal->isVisible())
            txtArtikal->setFocus();
        return false;
    }
    case Qt::Key_F4:
        // The window stands apart from the main window, whose F4 does not
        // reach it: the supplier box opens the partner search itself, which
        // writes the chosen code back into the box tagged "Partner".
        if (kontrola && kontrola == txtZagl[3] && e->modifiers() == Qt::NoModifier) {
            app::otvoriFormu(QStringLiteral("Partner.Trazi"), {QString()});
            return true;
        }
        return false;
    case Qt::Key_E: {
        const Qt::KeyboardModifiers mod = Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier;
        if ((e->modifiers() & mod) && (kontrola == Navigator || Navigator->isAncestorOf(kontrola)))
            PrikaziMeni();
        return false;
    }
    default:
        return false;
    }
}

bool frmKalkMp::Form_KeyPress(QWidget* kontrola, QKeyEvent* e)
{
    const bool bezFokusa = kontrola == this || !QApplication::focusWidget();
    switch (e->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // The operations menu runs its option on Enter before the window
        // would move on.
        if (twMeni && (kontrola == twMeni || twMeni->isAncestorOf(kontrola)))
            return false;
        MojModul::PosaljiTab();
        return true;
    case Qt::Key_Escape:
        if (bezFokusa) {
            Navigator->setFocus();
            return false;
        }
        if (kontrola == txtArtikal) {
            Module1::SakrijUnosArtikla(this);
            grdStavke->setFocus();
            return false;
        }
        // The control gets its Esc first (a cell being typed is undone, not
        // written by its editor losing the focus); then the navigator.
        QTimer::singleShot(0, Navigator, [n = Navigator] {
            if (n->isVisible())
                n->setFocus();
        });
        return false;
    default:
        return false;
    }
}

void frmKalkMp::resizeEvent(QResizeEvent* dogadjaj)
{
    QWidget::resizeEvent(dogadjaj);
    Form_Resize();
}

void frmKalkMp::Form_Resize()
{
    if (isMinimized() || !grdStavke)
        return;
    // The tab strip, its pages, the list, the lines below the header and
    // the posted label at the header's right edge follow the window through
    // their layouts; the rest is placed here.
    if (cmdExtra1[1] && picNavig) {
        const int x = width() - cmdExtra1[1]->width() - twipsToPixelsX(30);
        cmdExtra1[1]->move(picNavig->mapFrom(this, QPoint(x, 0)).x(), 0);
    }
    twMeni->hide();
    if (grdStavke->columnCount() < 4)
        PodesiKoloneStavki();
    if (grdStavke->columnCount() > kolona::Naziv) {
        int ostale = 0;
        for (int i = 0; i < grdStavke->columnCount(); ++i)
            if (i != kolona::Naziv && grdStavke->column(i)->isVisible())
                ostale += grdStavke->column(i)->width();
        grdStavke->column(kolona::Naziv)
            ->setWidth(qMax(kNajuziNaziv, pixelsToTwipsX(grdStavke->width()) - (ostale + 1100)));
    }
}

bool frmKalkMp::Form_QueryUnload()
{
    const bool pregled = !Navigator || Navigator->formMode() == RecordNavigator::BrowseMode;
    if (!pregled && !m_zatvaranjeIzPrograma && !MojModul::ZatvaranjeIzPrograma()) {
        QApplication::beep();
        if (MojModul::PrikaziPoruku(QStringLiteral("Morate zaključiti dokument pre zatvaranja,  hoćete li ipak da "
                                                   "izadjete iz ove maske"),
                                    MsgYesNo | MsgQuestion | MsgDefaultButton2, windowTitle())
            == MsgNo) {
            Navigator->setFocus();
            return false;
        }
    }
    oslobodiResurse();
    return true;
}

void frmKalkMp::oslobodiResurse()
{
    bSpreman = false;
    // The shared grid tool goes when it works on this window's grids; one
    // that another window set up stays with that window.
    auto& alat = MojModulGrid::cGrid();
    if (alat
        && ((grid && alat->grdTabela() == grid) || (grdStavke && alat->grdTabela() == grdStavke)
            || (rs1 && alat->rsGrid() == rs1) || (rs0 && alat->rsGrid() == rs0.get())))
        alat.reset();
    // A save still open is undone while its connection is there.
    m_upisBroja.reset();
    // Nothing shows or writes these rows once they are gone.
    if (Navigator)
        Navigator->setRecordset(nullptr);
    grdStavke->setModel(nullptr);
    grid->setModel(nullptr);
    m_modelStavke.reset();
    m_modelLista.reset();
    if (rs0)
        rs0->disconnect(this);
    MojModul::ZatvoriRecordset(rs1);
    MojModul::ZatvoriRecordset(rs0);
    // The line dialog works on the engine's lines: it goes before them.
    delete oKalk1.data();
    oArtikal.clear();
    cObjekat = nullptr;
    cObjekat1 = nullptr;
    cKalk.reset();
    MojModul::ZatvoriKonekciju(conn1);
    // The shared partner list was narrowed to suppliers for the header;
    // left so, every later lookup of a partner who is not one would find
    // nobody.
    if (cPromene && !cPromene->Interni())
        if (master::Partner* p = master::cPartner())
            p->setFilter(1);
    cPromene.reset();
}

void frmKalkMp::Form_Unload()
{
    app::statusText(QString());
}

void frmKalkMp::zatvoriIzPrograma()
{
    m_zatvaranjeIzPrograma = true;
    close();
    m_zatvaranjeIzPrograma = false;
}

void frmKalkMp::closeEvent(QCloseEvent* dogadjaj)
{
    if (!Form_QueryUnload()) {
        dogadjaj->ignore();
        return;
    }
    Form_Unload();
    QWidget::closeEvent(dogadjaj);
}

} // namespace vrk::costing
