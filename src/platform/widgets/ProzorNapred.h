#pragma once
// A window the user asked for comes to the front and is the active one,
// also when a modal dialog came before it: a window shown while the dialog
// is still open is brought to the front again once the dialog has closed,
// after the window system has given the activation back to the dialog's
// parent.

#include <functional>

class QWidget;

namespace vrk {

// Raises and activates the window of `w`; `aktiviraj`, when given, does it
// instead (a child window of the main window activates its sub-window).
// Runs again once a modal dialog open now, or one that closed a moment
// ago, has given the activation back.
void prozorNapred(QWidget* w, std::function<void()> aktiviraj = {});

// True when a modal dialog is open now that is neither `w`'s window nor
// one of its parents: a window shown then could take no clicks until the
// dialog closed.
bool otvorenModalniDijalog(const QWidget* w);

} // namespace vrk
