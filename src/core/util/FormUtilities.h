#pragma once
// Helpers the main window and the forms share: closing every open form,
// selecting an input's whole text when it gets the focus, and showing a
// window maximised.

class QWidget;

namespace MojModul {

// Closes every open form (MDI children and top-level windows).  The main
// window ("frmMain") stays when ostaviGlavnu is set.  A form that refuses
// to close stays open.
void ZatvoriForme(bool ostaviGlavnu);
// True while ZatvoriForme closes the forms: the program, not the user,
// closes them, so a form asks nothing before it goes.
bool ZatvaranjeIzPrograma();
// Selects the control's whole text so that typing replaces it; with boja
// the background turns cyan (&HFFFF00).
void OznaciTekst(QWidget* kontrola, bool boja);

} // namespace MojModul

namespace vrk::app {

// Shows the window maximised, also where no window manager maximises it (a
// bare X server): it then covers its screen's available area.
void prikaziMaksimizovano(QWidget& prozor);

} // namespace vrk::app
