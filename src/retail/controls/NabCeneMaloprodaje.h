#pragma once
// The recomputation of the shops' average purchase prices: the retail menu
// asks for it, and the routine AzurirajNabCeneuMP2 walks every shop's
// goods up to today, one transaction per shop.

namespace ModStr {

// Asks "Ažuriranje nabavnih cena maloprodaje" and runs the routine on the
// working connection; its error goes to the error report under
// "AzurirajNabCeneuMP" and no completion message follows.
void AzurirajNabCeneuMP();

} // namespace ModStr

namespace vrk::retail {

// The routine and the menu's opener "ModStr.AzurirajNabCeneuMP".
void registrujNabCeneMaloprodaje();

} // namespace vrk::retail
