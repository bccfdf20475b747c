#pragma once
// The menu tree of the main window as its design gives it: every top menu,
// submenu and item by control name, caption, shortcut and start state.
// An element of a menu array is named "<array>_<index>" ("mnuRobno_6") and
// carries its array name and index for the dispatcher; a submenu's action
// and its QMenu share the name.

class QMainWindow;
class QAction;
class QString;

namespace vrk::app {

// Builds the tree into the window's menu bar.  Actions with a shortcut are
// also added to the window itself, so that the keys work while a child
// form has the focus.
void gradiMeniStablo(QMainWindow* glavna);

// The array an action belongs to and its index; an empty name and -1 for
// an item outside an array.
QString nizStavke(const QAction* a);
int indeksStavke(const QAction* a);

// True when the item and every menu above it are visible and enabled: only
// then may its command run (a shortcut of an item in a hidden menu does not).
bool stavkaDostupna(const QAction* a);

} // namespace vrk::app
