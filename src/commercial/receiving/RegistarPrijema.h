#pragma once
// The receiving windows' names for the menus, and the upgrade that gives an
// older book the terminal documents' tables.

namespace vrk::commercial {

void registrujPrijem();

} // namespace vrk::commercial
