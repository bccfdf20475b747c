#pragma once
// The start and the end of a run: Main takes the program from nothing to
// the shown main window with a logged-in user and an open working
// database; ZavrsiRad releases what the run held and writes the logout.

#include <functional>

class frmMain;

namespace Module1 {

// The whole start sequence.  True when the program goes on in the main
// window's event loop; false when the start ended (its reason shown or
// logged, or a refused login that ends it at once).
bool Main();

// The end of work: the working connection, the logout in the audit log,
// the security objects.  Runs at most once per logged-in user.
void ZavrsiRad();
// The main window's last step: a user the end of work did not log out is
// logged out now.
void OdjaviPreostale();

// The choice of another firm and year (F12): once every child form is
// closed, the choice, the working database, the configuration and the
// options again.
void IzborKnjigovodstva();
// After a new login under a firm the new user may not open: that firm's
// books are closed and he chooses among his own.  False when he may open
// none, gives up the choice, or no database he chose opens: the program
// cannot go on for him.
bool IzborKnjigovodstvaNovogKorisnika();

// The only main window of the run, nullptr before the start made it.
frmMain* GlavnaForma();

} // namespace Module1

namespace MojModul {

// Starts the backup after "Arhiviranje"; the backup form installs itself
// with setArhiviranje (none installed: nothing happens).
void PokreniArhiviranje();
void setArhiviranje(std::function<void()> backup);

} // namespace MojModul
