#pragma once

#include <QtCore/QString>

class QWidget;

namespace vrk::ui {

// The open window of that class whose document is being typed (its
// navigator out of browsing: a header or lines open), or nullptr. A
// document window opened a second time over such a window would work on
// the same rows the first one still holds unwritten.
QWidget* prozorUUnosu(const char* klasa);

// Brings the window forward (its sub-window in the main area too) and gives
// it the focus it had, and says on the status line why no other opened.
void vratiNaProzor(QWidget* prozor);

// What the status line says then.
QString porukaProzorUUnosu(const QWidget* prozor);

} // namespace vrk::ui
