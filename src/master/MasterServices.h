#pragma once
// What the master-data library installs at start: the shared partner and
// item objects behind the main window's hooks, their steps of every
// working-database upgrade, and the partner commands other libraries open
// by name.

namespace vrk::master {

void registerServices();

} // namespace vrk::master
