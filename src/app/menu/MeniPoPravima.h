#pragma once
// Which menus, items and the till button of the main window the logged-in
// user sees and may click, and the user's right flags.  A superuser gets a
// fixed set whose top menus follow the module switches; every other user
// gets each item from his own right; no security component, or any failure
// on the way, leaves the window restricted.

#include "core/session/PravaKorisnika.h"

class frmMain;

namespace vrk::app {

// The whole decision on one window with the given rights check (empty:
// no security component).
void podesiMeniPoPravima(frmMain& glavna, const ProveraPrava& prava);

} // namespace vrk::app

namespace Module1 {

// The main window by the rights of the security component of the run.
void PodesiMeniPoPravima();

} // namespace Module1
