#pragma once
// What a click on a menu item of the main window does: the business
// menus hand the index to their dispatcher or open one form through the
// registry of forms; the code lists, counters, searches, retail commands
// and the table menu run here.  The System, help and exit commands that
// have no handler of the window are opened through the registry as
// "frmMain.<item>" (an array element gets its index as the argument), so
// that the administration library can register them.

class QAction;
class frmMain;

namespace vrk::app {

// Runs the command of the item, when the item and every menu above it are
// visible and enabled.  Answers false when nothing ran for that reason.
bool izvrsiStavku(frmMain& glavna, QAction* stavka);

} // namespace vrk::app
