#pragma once
// What the master-data library installs at start: the shared partner
// object behind the main window's hook, the partner steps of every
// working-database upgrade, and the partner commands other libraries open
// by name.

namespace vrk::master {

void registerServices();

} // namespace vrk::master
