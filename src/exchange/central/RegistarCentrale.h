#pragma once
// The exchange form of the chain's offices under its name, and the upgrade
// step that gives older books the columns the received costings carry.

namespace vrk::exchange::central {

void registrujRazmenuCentrale();

} // namespace vrk::exchange::central
