#pragma once
// The retail menu's commands, the toolbar's till and the transfer to
// another bookkeeping: each opens the form of its subsystem through the
// registry of forms with the document type or mode the menu item means.

namespace ModStr {

void MeniMaloprodaja(int indeks);
void MeniUlazniDokumenti(int indeks);
void MeniPopisMP(int indeks);
void MeniIzvestajiMP(int indeks);
void MeniKnjigeMP(int indeks);
void MeniSupermarket(int indeks);
void OtvoriKasu();
void PrenosNaDrugoKnjigovodstvo();
// Kept for the callers that signal "nothing to do here".
void PraznaProcedura();

} // namespace ModStr
