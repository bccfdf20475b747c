#pragma once
// A menu whose actions also live on its window (so that their shortcuts
// work while the menu is closed): while the menu is disabled, so are its
// actions, and their keys go to the control that has the focus as if the
// actions were not there.  Each action's own enabled state (a right, a
// state of the window) comes back when the menu is enabled again.

class QMenu;

namespace vrk {

// Lasts as long as the menu.
void shortcutsFollowMenu(QMenu* menu);

} // namespace vrk
