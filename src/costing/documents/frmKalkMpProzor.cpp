// The window's own keys and its closing rule: F9 shows the costing's
// recapitulation while browsing and is swallowed otherwise; a costing being
// entered or edited is not closed without the user's word.
#include "costing/documents/frmKalkMp.h"

#include "core/launch/RunControls.h"
#include "costing/engine/Kalkulacija.h"
#include "platform/dialogs/MessageService.h"
#include "platform/navigator/RecordNavigator.h"
#include "ui/dialogs/PrikaziPoruku.h"

#include <QtGui/QCloseEvent>
#include <QtGui/QShortcut>
#include <QtWidgets/QApplication>

namespace vrk::costing {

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
}

void frmKalkMp::closeEvent(QCloseEvent* dogadjaj)
{
    if (Navigator && Navigator->formMode() != RecordNavigator::BrowseMode) {
        QApplication::beep();
        if (MojModul::PrikaziPoruku(QStringLiteral("Morate zaključiti dokument pre zatvaranja,  hoćete li ipak da "
                                                   "izadjete iz ove maske"),
                                    MsgYesNo | MsgQuestion | MsgDefaultButton2, windowTitle())
            == MsgNo) {
            dogadjaj->ignore();
            Navigator->setFocus();
            return;
        }
    }
    app::statusText(QString());
    QWidget::closeEvent(dogadjaj);
}

} // namespace vrk::costing
