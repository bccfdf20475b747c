#pragma once
// A window's own look at the keys typed in it: every key pressed in one of
// its controls reaches the handler before the control sees it, once.  Qt
// passes a key the control leaves on to the control's parents; those
// passes are not handed over again, so a handler that moves the focus is
// not run a second time from the parent.  The handler returns true to
// swallow the key.

#include <functional>

class QKeyEvent;
class QWidget;

namespace vrk {

using FormKeyHandler = std::function<bool(QWidget* control, QKeyEvent* event)>;

// Lasts as long as the window.
void installFormKeyHandler(QWidget* window, FormKeyHandler handler);

} // namespace vrk
