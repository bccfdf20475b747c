#pragma once
// The windows of their own the user works in beside the main window (a
// goods document, a costing, the SQL console): shown, top level, not the
// main window, not a box that waits for an answer, a menu or a tip.  The
// window list "Prozori" names them after the windows of the main window's
// area, and the status bar follows them as it follows the area's windows.

#include <QtCore/QList>

class QWidget;

namespace vrk::app {

// Whether w is a window of its own beside the main window `glavna`
// (shown or not).
bool jeProzorZaSebe(const QWidget* w, const QWidget* glavna);

// Remembers a window of its own as it is first shown: the list keeps the
// order the user opened them in.
void zapamtiProzorZaSebe(QWidget* w);

// The windows of their own that are open now, in the order they opened.
QList<QWidget*> otvoreniProzoriZaSebe(const QWidget* glavna);

// Keeps a window of its own that has grown or been shown within its
// screen's available area: moved up or left as far as it reaches past the
// edge, and no taller or wider than the area.  A maximised, full-screen or
// minimised window is left as it is.
void drziNaEkranu(QWidget* w);

// Puts a window of its own in front: restored when minimised, raised and
// given the keyboard.
void dovediNapred(QWidget* w);

} // namespace vrk::app
