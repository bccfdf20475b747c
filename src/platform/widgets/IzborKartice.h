#pragma once
// A tab strip's page is chosen by the user with the mouse, with the tab's
// underlined key (Alt+1 for "&1. Tabela") or with the arrow keys while the
// strip holds the focus. The strip itself tells only of the click; every
// form that shows a page per tab gets each of these ways through one
// handler here, so the page shown is always the tab chosen. A tab set by
// the program itself is not the user's choice and calls nothing.

#include <functional>

class QObject;
class QTabBar;

namespace vrk {

// `izbor` gets the index of the tab the user chose: on a click (also of
// the tab already current, as the strip's click always was), and after
// a key moved the strip to another tab. It lives as long as `kontekst`.
void naIzborKartice(QTabBar* kartice, QObject* kontekst, std::function<void(int)> izbor);

} // namespace vrk
