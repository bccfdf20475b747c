#pragma once
// The status line of a window of its own.  Such a window may stand over the
// main window and hide its status bar; the main window then writes what is
// said while the window is in front on this line as well.

class QBoxLayout;
class QMainWindow;
class QStatusBar;
class QWidget;

namespace vrk::ui {

// Adds the window's status line ("sbStatus") at the bottom of its layout.
QStatusBar* dodajStatusnuLiniju(QWidget* prozor, QBoxLayout* raspored);
// The same line as a main-window-like window's own status bar.
QStatusBar* dodajStatusnuLiniju(QMainWindow* prozor);

} // namespace vrk::ui
