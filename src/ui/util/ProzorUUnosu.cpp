/*
 * Searches the application's widgets for a visible window whose navigator is not in browse mode,
 * and brings a given window forward with its former focus. The status message, built from the
 * window title, is written last.
 */
#include "ui/util/ProzorUUnosu.h"

#include "core/launch/RunControls.h"
#include "platform/navigator/RecordNavigator.h"

#include <QtWidgets/QApplication>
#include <QtWidgets/QMdiArea>
#include <QtWidgets/QMdiSubWindow>
#include <QtWidgets/QWidget>

namespace vrk::ui {

QWidget* prozorUUnosu(const char* klasa)
{
    for (QWidget* w : QApplication::allWidgets()) {
        // inherits also accepts classes derived from klasa.
        if (!w->inherits(klasa) || !w->isVisible())
            continue;
        for (auto* n : w->findChildren<RecordNavigator*>())
            if (n->formMode() != RecordNavigator::BrowseMode)
                return w;
    }
    return nullptr;
}

QString porukaProzorUUnosu(const QWidget* prozor)
{
    return QStringLiteral("Prozor \"") + prozor->windowTitle()
           + QStringLiteral("\" je već otvoren i u njemu se unosi dokument. Završite ga ili odustanite od unosa, "
                            "pa otvorite drugi.");
}

void vratiNaProzor(QWidget* prozor)
{
    if (!prozor)
        return;
    // Read before the activation below, which can itself move the focus.
    QWidget* fokus = prozor->focusWidget();
    // Stops at the nearest enclosing sub-window; a window outside an MDI area goes straight to the
    // top-level steps.
    for (QWidget* p = prozor->parentWidget(); p; p = p->parentWidget())
        if (auto* sub = qobject_cast<QMdiSubWindow*>(p)) {
            if (sub->isMinimized())
                sub->showNormal();
            if (QMdiArea* oblast = sub->mdiArea())
                oblast->setActiveSubWindow(sub);
            break;
        }
    QWidget* vrh = prozor->window();
    if (vrh->isMinimized())
        vrh->showNormal();
    vrh->raise();
    vrh->activateWindow();
    if (fokus)
        fokus->setFocus(Qt::OtherFocusReason);
    app::statusText(porukaProzorUUnosu(prozor));
}

} // namespace vrk::ui
