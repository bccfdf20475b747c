#pragma once
// The finance menus: each entry point takes the index of the chosen item and
// opens a fresh window of the form it names, with the arguments fixed for
// that item.  Forms of other subsystems are reached through the registry of
// forms by their names.  registrujForme() puts the entry points and the
// journal-order form ("frmFin") into the registry at start.

#include <QtCore/QString>

namespace modFinansijsko {

void OtvoriFin(int index);
void OtvoriOsnovnaSredstva(int index);
void OtvoriKontniPlan();
void OtvoriPromeneFin();
void OtvoriIzvestajFin(int index);
void OtvoriFinKarticu();
void OtvoriZatvaranje(int index);
void OtvoriSaKonta();
void OtvoriBlagajnu(int index);
// The previous year's balances or open items as the new year's opening order.
void PrenesiPocetnoStanje();

// The status text when the conversion program to the new chart is not set up.
QString porukaBezPreknjizavanja();

} // namespace modFinansijsko

namespace vrk::ledger {

void registrujForme();

} // namespace vrk::ledger
