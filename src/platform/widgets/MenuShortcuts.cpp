#include "platform/widgets/MenuShortcuts.h"

#include <QtCore/QEvent>
#include <QtGui/QActionGroup>
#include <QtWidgets/QMenu>

namespace vrk {

namespace {
// A group of the menu's actions that no other group holds: a disabled group
// keeps its actions disabled whatever each of them is set to meanwhile, and
// gives each its own state back when it is enabled again.
class MenuFollower : public QObject
{
public:
    MenuFollower(QMenu* menu) : QObject(menu), m_menu(menu), m_group(new QActionGroup(this))
    {
        m_group->setExclusionPolicy(QActionGroup::ExclusionPolicy::None);
        adopt();
        menu->installEventFilter(this);
        follow();
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == m_menu && (event->type() == QEvent::EnabledChange || event->type() == QEvent::ActionAdded))
            follow();
        return false;
    }

private:
    void adopt()
    {
        for (QAction* a : m_menu->actions())
            if (!a->actionGroup() && !a->isSeparator() && !a->menu())
                m_group->addAction(a);
    }

    void follow()
    {
        adopt();
        m_group->setEnabled(m_menu->isEnabled());
    }

    QMenu* m_menu;
    QActionGroup* m_group;
};
}

void shortcutsFollowMenu(QMenu* menu)
{
    if (!menu || menu->property("vrkShortcutsFollow").toBool())
        return;
    menu->setProperty("vrkShortcutsFollow", true);
    new MenuFollower(menu);
}

} // namespace vrk
