// The keys that work everywhere in the invoice form: Enter moves on as Tab
// does, "+" starts a new document while browsing, Esc leaves the article
// entry or goes back to the navigator, Page Down goes to the navigator while
// a header is being entered and F3 in the item grid opens the article entry.
#include "invoicing/documents/frmFaktura.h"

#include "platform/grid/DataGrid.h"
#include "platform/navigator/RecordNavigator.h"
#include "platform/widgets/FormKeys.h"
#include "ui/grid/UnosArtikla.h"
#include "ui/util/MojModulForme.h"

#include <QtCore/QTimer>
#include <QtGui/QKeyEvent>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QTableView>

namespace vrk::invoicing {

namespace {

// F3 is also the article menu's shortcut.  In an item grid that takes new
// lines the key belongs to the grid, so the entry box is laid over the
// cell; anywhere else the menu keeps it.
class F3UStavkama : public QObject
{
public:
    explicit F3UStavkama(DataGrid* grid) : QObject(grid), m_grid(grid) {}

protected:
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() == QEvent::ShortcutOverride) {
            auto* k = static_cast<QKeyEvent*>(e);
            if (k->key() == Qt::Key_F3 && k->modifiers() == Qt::NoModifier && m_grid->allowUpdate()
                && m_grid->allowAddNew())
                e->accept();
        }
        return false;
    }

private:
    DataGrid* m_grid;
};

bool enter(const QKeyEvent* e) { return e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter; }

} // namespace

void frmFaktura::poveziTastere()
{
    auto* f3 = new F3UStavkama(grdStavke);
    grdStavke->installEventFilter(f3);
    if (grdStavke->view())
        grdStavke->view()->installEventFilter(f3);
    installFormKeyHandler(this, [this](QWidget* kontrola, QKeyEvent* e) {
        if (Form_KeyDown(kontrola, e))
            return true;
        if (kontrola == txtZagl[12] && txtZagl_KeyDown(12, e))
            return true;
        return Form_KeyPress(kontrola, e);
    });
}

bool frmFaktura::Form_KeyDown(QWidget* kontrola, QKeyEvent* e)
{
    switch (e->key()) {
    case Qt::Key_PageDown:
        if (Navigator->formMode() != RecordNavigator::EntryMode)
            return false;
        Navigator->setFocus();
        return true;
    case Qt::Key_F3: {
        if (DataGrid::fromWidget(kontrola) != grdStavke || kontrola == txtArtikal || kontrola == mskNaziv)
            return false;
        if (!grdStavke->allowUpdate() || !grdStavke->allowAddNew())
            return false;
        if (!(txtArtikal->isEnabled() && txtArtikal->isVisible())) {
            Module1::PrikaziUnosArtikla(this, 0, bUsluge);
            QApplication::processEvents();
        }
        txtArtikal->setFocus();
        QApplication::processEvents();
        return false;
    }
    default:
        return false;
    }
}

bool frmFaktura::Form_KeyPress(QWidget* kontrola, QKeyEvent* e)
{
    if (enter(e)) {
        // In every control Enter moves on as Tab does; leaving the article
        // entry box looks the article up.
        MojModul::PosaljiTab();
        return true;
    }
    if (e->key() == Qt::Key_Escape) {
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
    }
    if (e->text() == QLatin1String("+") && !(e->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
        // While a header is entered "+" is typed; while the lines are open
        // it belongs to them, as the navigator adds no header then.
        if (Navigator->formMode() != RecordNavigator::BrowseMode)
            return false;
        Navigator->doAction(RecordNavigator::AddNew);
        return true;
    }
    return false;
}

} // namespace vrk::invoicing
