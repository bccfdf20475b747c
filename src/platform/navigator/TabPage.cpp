#include "platform/navigator/TabPage.h"

#include <QtWidgets/QStackedWidget>
#include <QtWidgets/QTabBar>
#include <QtWidgets/QTabWidget>
#include <QtWidgets/QWidget>

#include <algorithm>

namespace vrk {

namespace {

// A tab chosen as the user chooses it: the strip's current tab and its
// click, since the forms show their pages on the one or the other.
void choose(QTabBar* bar, int index)
{
    if (auto* tabs = qobject_cast<QTabWidget*>(bar->parentWidget())) {
        tabs->setCurrentIndex(index);
        return;
    }
    bar->setCurrentIndex(index);
    emit bar->tabBarClicked(index);
}

} // namespace

bool TabPage::hiddenItself(const QWidget* control)
{
    return control->testAttribute(Qt::WA_WState_ExplicitShowHide) && control->testAttribute(Qt::WA_WState_Hidden);
}

bool TabPage::show(QWidget* form, const QList<QWidget*>& controls)
{
    if (!form || !form->isVisible() || controls.isEmpty())
        return false;
    auto shown = [&controls] { return std::ranges::any_of(controls, [](QWidget* c) { return c && c->isVisible(); }); };
    // A control the form hid itself shows on no page.
    if (std::ranges::all_of(controls, [](QWidget* c) { return !c || hiddenItself(c); }))
        return false;
    if (shown())
        return true;
    // A tab widget's page holds the first control that lies on one: that
    // page, at every level, is made current and enabled, the outer first.
    for (QWidget* c : controls) {
        QList<QPair<QTabWidget*, QWidget*>> pages;
        for (QWidget* w = c; w && w != form; w = w->parentWidget())
            if (auto* stack = qobject_cast<QStackedWidget*>(w->parentWidget()))
                if (auto* tabs = qobject_cast<QTabWidget*>(stack->parentWidget()); tabs && tabs->indexOf(w) >= 0)
                    pages.prepend({tabs, w});
        for (const auto& [tabs, page] : pages) {
            const int index = tabs->indexOf(page);
            if (tabs->currentIndex() == index)
                continue;
            m_before.append({tabs->tabBar(), tabs->currentIndex()});
            tabs->setTabEnabled(index, true);
            tabs->setCurrentIndex(index);
        }
        if (!pages.isEmpty())
            break;
    }
    if (shown())
        return true;
    // A strip whose pages the form shows itself says nothing of which
    // page is whose: its tabs are chosen in turn until a control shows,
    // and the one it had is chosen again when none does.
    for (QTabBar* bar : form->findChildren<QTabBar*>()) {
        if (qobject_cast<QTabWidget*>(bar->parentWidget()) || !bar->isVisible() || bar->count() < 2)
            continue;
        const int had = bar->currentIndex();
        for (int i = 0; i < bar->count() && !shown(); ++i)
            if (i != had && bar->isTabEnabled(i))
                choose(bar, i);
        if (shown()) {
            m_before.append({bar, had});
            return true;
        }
        if (bar->currentIndex() != had && had >= 0)
            choose(bar, had);
    }
    return shown();
}

void TabPage::restore()
{
    while (!m_before.isEmpty()) {
        const Choice c = m_before.takeLast();
        if (c.bar && c.index >= 0 && c.bar->currentIndex() != c.index)
            choose(c.bar, c.index);
    }
}

} // namespace vrk
